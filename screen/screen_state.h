// The state of the text screen and keyboard layer: the video module's segment and retrace
// decision, the cursor start line, the window stack and the input flags. One record per
// running program (a test makes a fresh one per case); every routine of screen/ takes it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/units.h"

namespace platform {
class Pc;
}

namespace screen {

constexpr int MaxWindows = 10;

struct Screen {
  explicit Screen(platform::Pc& M) : Machine(&M) {}

  platform::Pc* Machine;

  // Video access, decided once by DetectVideoSegment.
  platform::Segment VideoSegment{};
  platform::Segment TargetSegment{};  // always VideoSegment
  platform::Offset TargetOffset{};    // cell (1, 1); always 0
  bool RetraceWait = false;           // wait for the retrace before each video access

  // First scan line of the normal cursor, set by WindowInit.
  uint8_t CursorStartLine = 0;

  // Pop-up windows: far pointers to their save records on the heap, slot 0 the first.
  std::array<platform::FarPtr, MaxWindows> WindowStack{};
  uint8_t WindowDepth = 0;
  uint8_t ShadowBg = 0;
  uint8_t ShadowFg = 0;

  // Keys and line input.
  bool ExtendedKey = false;  // the last key AwaitKey returned was a scan code
  bool MonoScreen = false;   // the BIOS video mode was 7 at start-up
  bool InsertMode = true;    // the line editor inserts; Ins toggles it for the whole run
};

}  // namespace screen
