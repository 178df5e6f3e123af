// The switch that makes attribute bit 7 select a bright background instead of blinking.
// The adapter holds the switch itself (the CGA mode-control register, or the EGA or VGA
// attribute controller), so nothing is kept here; the caller's AdapterKind picks the way.
#pragma once

#include <cstdint>

#include "screen/screen_state.h"

namespace screen {

enum class AdapterKind : uint8_t {
  MonoAdapter = 1,
  CgaAdapter = 2,
  EgaVgaAdapter = 3,
};

// Bit 7 of an attribute selects the bright backgrounds 8 to 15. Nothing for a monochrome
// adapter or any unknown kind.
void SetBrightBackground(Screen& S, AdapterKind Kind);
// Bit 7 makes the character blink again.
void RestoreBlink(Screen& S, AdapterKind Kind);

}  // namespace screen
