// The stack of pop-up windows. Opening one saves the area it will cover, with the cursor's
// position and shape, on the program's heap, then draws a framed panel and, for styles 5
// to 9, a shadow one column left and one row down; closing the last one puts all of it
// back exactly. Windows close in the reverse order of opening.
#pragma once

#include <cstdint>

#include "platform/core/units.h"
#include "screen/screen_state.h"

namespace screen {

// Start-up step of the window module: shadow colours, empty stack, cursor start line.
void WindowInit(Screen& S);

// Pushes the save record of the area the window will cover (widened for a shadow). False,
// with nothing changed, when the stack is full or the heap cannot hold the save.
bool SaveUnder(Screen& S, platform::Column X1, platform::Row Y1, platform::Column X2,
               platform::Row Y2, int Fg, int Bg, int Style);
// SaveUnder, then the panel, then the shadow. False, with nothing drawn, when the area
// cannot be saved.
bool OpenWindow(Screen& S, platform::Column X1, platform::Row Y1, platform::Column X2,
                platform::Row Y2, int Fg, int Bg, int Style);
// Closes the window opened last; nothing when none is open.
void CloseWindow(Screen& S);

}  // namespace screen
