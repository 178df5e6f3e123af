// Line input through the console driver: the prompt in front of a one-line field, text
// written at a position in the console's current attribute, the typing cursor, and the
// module's start-up step, which notes a monochrome screen and sets the console driver's
// retrace waiting by the same rule as the screen toolkit's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/units.h"
#include "screen/screen_state.h"

namespace screen {

// Writes Prompt at (X, Y) in bright white on the caller's background, lets the reader edit
// Text in a field of MaxLen cells behind it (70h on a monochrome screen, else 1Fh), stores
// the result in Text and the ending key in LastKey, and leaves prompt and answer on the row
// in the caller's attribute. The field's last cell must be at column 79 or further left.
void PromptLine(Screen& S, platform::Column X, platform::Row Y, uint8_t MaxLen,
                std::string_view Prompt, std::string& Text, uint8_t& LastKey);

// Places the console cursor at (X, Y) and writes Text there; the cursor ends behind it.
void WriteAtPosition(Screen& S, platform::Column X, platform::Row Y, std::string_view Text);
// The typing cursor: scan lines 12 to 13 on a monochrome screen, else 6 to 7.
void SetInputCursor(Screen& S);

// Start-up step of the input module: DetectInputDisplay.
void InputInit(Screen& S);
// MonoScreen := the BIOS video mode is 7; then SetConsoleRetraceWait.
void DetectInputDisplay(Screen& S);
// The console driver waits for the retrace exactly when the screen is colour and no EGA or
// VGA BIOS answers.
void SetConsoleRetraceWait(Screen& S);

}  // namespace screen
