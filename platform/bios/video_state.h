// The video state changes the BIOS makes as a whole: the power-on state from the profile
// and a mode set. Both leave the BIOS data area in step.
#pragma once

#include <cstdint>

namespace platform {

class Pc;

// Power-on: the profile's start mode and rows, video memory blank in attribute 07h.
void ResetVideo(Pc& M);
// A mode set: 25 rows, cursor home on every page, the mode's cursor shape, blink on, and
// (when Clear) the mode's video memory blank in attribute 07h.
void EnterMode(Pc& M, uint8_t Mode, bool Clear);

}  // namespace platform
