// Strong types where the simulated machine's units meet. A far pointer is a real-mode
// segment:offset pair; its linear address is segment * 16 + offset, wrapped to 20 bits.
#pragma once

#include <compare>
#include <cstdint>

namespace platform {

struct Segment {
  uint16_t Value = 0;
  constexpr Segment() = default;
  constexpr explicit Segment(uint16_t V) : Value(V) {}
  constexpr auto operator<=>(const Segment&) const = default;
};

struct Offset {
  uint16_t Value = 0;
  constexpr Offset() = default;
  constexpr explicit Offset(uint16_t V) : Value(V) {}
  constexpr auto operator<=>(const Offset&) const = default;
};

struct FarPtr {
  Segment Seg;
  Offset Off;
  constexpr FarPtr() = default;
  constexpr FarPtr(Segment S, Offset O) : Seg(S), Off(O) {}
  constexpr uint32_t Linear() const { return ((uint32_t(Seg.Value) << 4) + Off.Value) & 0xFFFFFu; }
  // Offset arithmetic wraps inside the segment, as 16-bit offsets do.
  constexpr FarPtr operator+(uint16_t Bytes) const {
    return FarPtr(Seg, Offset(uint16_t(Off.Value + Bytes)));
  }
  constexpr bool operator==(const FarPtr&) const = default;
  constexpr bool IsNull() const { return Seg.Value == 0 && Off.Value == 0; }
};

// 1-based screen coordinates, as the screen code counts them. Made from a number on
// purpose; a step along the screen wraps to a byte as the screen code's byte arithmetic
// does, and the distance between two coordinates is a plain number.
template <class Coordinate>
struct ScreenCoordinate {
  uint8_t Value = 1;
  constexpr ScreenCoordinate() = default;
  constexpr explicit ScreenCoordinate(int V) : Value(uint8_t(V)) {}
  constexpr auto operator<=>(const ScreenCoordinate&) const = default;
  constexpr Coordinate operator+(int Steps) const { return Coordinate(Value + Steps); }
  constexpr Coordinate operator-(int Steps) const { return Coordinate(Value - Steps); }
  constexpr int operator-(ScreenCoordinate From) const { return int(Value) - int(From.Value); }
};
struct Column : ScreenCoordinate<Column> {
  using ScreenCoordinate::ScreenCoordinate;
};
struct Row : ScreenCoordinate<Row> {
  using ScreenCoordinate::ScreenCoordinate;
};

constexpr uint32_t ParagraphBytes = 16;
constexpr uint16_t ParagraphsFor(uint32_t Bytes) {
  return uint16_t((Bytes + 15) / 16);
}

}  // namespace platform
