// Line drawing: the only way a line of the book reaches the screen. DrawLine leaves a
// complete 80-column row; RedrawText draws the whole text window with it.
#pragma once

#include <cstdint>

namespace viewer {

struct Program;

struct DrawState {
  uint8_t DrawColour = 0x07;
  uint8_t ColourRunAttr = 0x07;
  uint8_t ColourRunChar = ' ';
  bool DrawBeyondEnd = false;  // set while the section menu draws the menu screen
};

void DrawLine(Program& P, uint16_t Line, uint8_t Row);
void RedrawText(Program& P);

}  // namespace viewer
