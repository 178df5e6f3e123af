// The section menu: the book's table of contents in one, two or three columns, over a
// framed screen or the book's menu screen; it jumps to a section or ends the program.
#pragma once

#include <cstdint>

namespace viewer {

struct Program;

struct MenuState {
  uint8_t MenuEntryWidth = 0;
  uint8_t MenuSelection = 1;
};

void PadMenuEntries(Program& P);
void SectionMenu(Program& P);

}  // namespace viewer
