// Which display adapter and monitor the machine has, asked of the BIOS on every call, and
// the start-up decision of where text video memory lies and whether each access to it
// must wait for the retrace (a colour adapter without an EGA or VGA BIOS).
#pragma once

#include <cstdint>

#include "screen/screen_state.h"

namespace screen {

// Adapter and monitor; the odd values are the monochrome ones.
enum class DisplayType : uint8_t {
  NoDisplay = 0,
  MdaDisplay = 1,
  CgaDisplay = 2,  // also every display code without a value of its own
  McgaMonoDisplay = 3,
  McgaColourDisplay = 4,
  EgaMonoDisplay = 5,
  EgaColourDisplay = 6,
  VgaMonoDisplay = 7,
  VgaColourDisplay = 8,
};

// Start-up step of the video module: DetectVideoSegment.
void ScreenInit(Screen& S);
// Sets VideoSegment (B000h in mode 7, else B800h), RetraceWait, TargetSegment and
// TargetOffset.
void DetectVideoSegment(Screen& S);

uint8_t GetVideoMode(Screen& S);
uint8_t QueryVideoMode(Screen& S);
DisplayType GetDisplayType(Screen& S);
// False for the monochrome displays and in video mode 2; NoDisplay counts as colour.
bool IsColourDisplay(Screen& S);
// True when an EGA or VGA BIOS answers one of three probes.
bool HasEgaOrVga(Screen& S);

}  // namespace screen
