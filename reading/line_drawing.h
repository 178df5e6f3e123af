// Line drawing: the only way a line of the book reaches the screen. DrawLine leaves a
// complete 80-column row, columns 1 to 80 of one screen row; with ColumnOffset N > 0,
// screen column k (2 to 80) shows the line's column N + k and column 1 shows the "«" sign.
// RedrawText draws the whole text window, rows 2 to ScreenRows - 1, with it.
#pragma once

#include <cstdint>

#include "platform/core/units.h"

namespace reading {

struct Session;

struct DrawState {
  uint8_t DrawColour = 0x07;     // attribute of the next text cell; keeps the line's last
  uint8_t ColourRunAttr = 0x07;  // the run last read, or the fill at the left edge
  uint8_t ColourRunChar = ' ';
  bool DrawBeyondEnd = false;  // set while the section menu draws the menu screen
};

constexpr uint8_t LeftScrollSign = 0xAE;   // "«"
constexpr uint8_t RightScrollSign = 0xAF;  // "»"

void DrawLine(Session& P, uint16_t Line, platform::Row Row);
void RedrawText(Session& P);

}  // namespace reading
