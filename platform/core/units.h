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

// 1-based screen coordinates, as the screen code counts them.
struct Column {
  uint8_t Value = 1;
  constexpr auto operator<=>(const Column&) const = default;
};
struct Row {
  uint8_t Value = 1;
  constexpr auto operator<=>(const Row&) const = default;
};

constexpr uint32_t ParagraphBytes = 16;
constexpr uint16_t ParagraphsFor(uint32_t Bytes) {
  return uint16_t((Bytes + 15) / 16);
}

}  // namespace platform
