// Cursor placement and shape. MoveCursorTo, CursorColumn and CursorRow go through the
// console driver (relative to its window, which is the whole screen for every caller but
// the text window's scroll); the others ask the BIOS for the active display page. All
// positions are 1-based; the BIOS's 0-based counts are converted here and nowhere else.
#pragma once

#include <cstdint>

#include "platform/core/units.h"
#include "screen/screen_state.h"

namespace screen {

// A position outside the console window leaves the cursor where it was.
void MoveCursorTo(Screen& S, platform::Column X, platform::Row Y);
platform::Column CursorColumn(Screen& S);
platform::Row CursorRow(Screen& S);

// Position and scan lines (masked to 0-15, so a hidden cursor reads back as 0, 0).
void GetCursor(Screen& S, platform::Column& X, platform::Row& Y, uint8_t& StartLine,
               uint8_t& EndLine);
void SetCursorPos(Screen& S, platform::Column X, platform::Row Y);
// Scan lines StartLine to EndLine; (0, 0) switches the cursor off.
void SetCursorShape(Screen& S, uint8_t StartLine, uint8_t EndLine);
// The underline from CursorStartLine to 13 on B000h, to 7 otherwise.
void ShowCursor(Screen& S);
void HideCursor(Screen& S);

}  // namespace screen
