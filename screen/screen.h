// The text screen and keyboard layer in one include: display detection and video access,
// frames and coloured writes, the bright-background switch, the cursor, screen areas and
// pop-up windows, key reading and the line editor. Every routine takes the Screen record.
#pragma once

#include "screen/areas.h"
#include "screen/bright_background.h"
#include "screen/cursor.h"
#include "screen/display.h"
#include "screen/frames.h"
#include "screen/keys.h"
#include "screen/line_editor.h"
#include "screen/line_input.h"
#include "screen/screen_state.h"
#include "screen/windows.h"
#include "screen/writers.h"
