// The save record of one open pop-up window, kept on the program's heap in simulated
// memory: a far pointer to the saved area (offset, then segment), the saved rectangle's
// corners, and the cursor's position and scan lines when the window opened.
#pragma once

#include <cstdint>

#include "platform/core/memory.h"

namespace screen {

class WindowSave {
 public:
  static constexpr uint16_t Bytes = 12;

  WindowSave(platform::Memory& Mem, platform::FarPtr At) : Mem_(Mem), At_(At) {}

  platform::FarPtr Buffer() const {
    return platform::FarPtr(platform::Segment(Mem_.Word(At_ + BufferSegment)),
                            platform::Offset(Mem_.Word(At_ + BufferOffset)));
  }
  void SetBuffer(platform::FarPtr P) {
    Mem_.SetWord(At_ + BufferOffset, P.Off.Value);
    Mem_.SetWord(At_ + BufferSegment, P.Seg.Value);
  }

  platform::Column X1() const { return platform::Column(Get(FieldX1)); }
  platform::Row Y1() const { return platform::Row(Get(FieldY1)); }
  platform::Column X2() const { return platform::Column(Get(FieldX2)); }
  platform::Row Y2() const { return platform::Row(Get(FieldY2)); }
  platform::Column CursorX() const { return platform::Column(Get(FieldCursorX)); }
  platform::Row CursorY() const { return platform::Row(Get(FieldCursorY)); }
  uint8_t CursorStart() const { return Get(FieldCursorStart); }
  uint8_t CursorEnd() const { return Get(FieldCursorEnd); }

  void SetCorners(platform::Column X1, platform::Row Y1, platform::Column X2, platform::Row Y2) {
    Set(FieldX1, X1.Value);
    Set(FieldY1, Y1.Value);
    Set(FieldX2, X2.Value);
    Set(FieldY2, Y2.Value);
  }
  void SetCursor(platform::Column X, platform::Row Y, uint8_t Start, uint8_t End) {
    Set(FieldCursorX, X.Value);
    Set(FieldCursorY, Y.Value);
    Set(FieldCursorStart, Start);
    Set(FieldCursorEnd, End);
  }

  // Bytes of the saved area: two per cell of the rectangle.
  uint16_t AreaBytes() const { return uint16_t(2 * (X2() - X1() + 1) * (Y2() - Y1() + 1)); }

 private:
  enum Field : uint16_t {
    BufferOffset = 0,
    BufferSegment = 2,
    FieldX1 = 4,
    FieldY1,
    FieldX2,
    FieldY2,
    FieldCursorX,
    FieldCursorY,
    FieldCursorStart,
    FieldCursorEnd,
  };

  uint8_t Get(Field F) const { return Mem_.Byte(At_ + F); }
  void Set(Field F, uint8_t V) { Mem_.SetByte(At_ + F, V); }

  platform::Memory& Mem_;
  platform::FarPtr At_;
};

}  // namespace screen
