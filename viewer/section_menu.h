// The section menu: the book's table of contents in one, two or three columns, over a
// framed screen or the book's menu screen; it jumps to a section or ends the program.
#pragma once

#include <cstdint>

#include "viewer/menu_layout.h"

namespace viewer {

struct Program;

struct MenuState {
  uint8_t MenuEntryWidth = 0;
  uint8_t MenuSelection = 1;  // kept between openings
  // Working state of one menu call: the colours SectionMenu chose and RunMenu's layout.
  uint8_t MenuFg = 0;
  uint8_t MenuBg = 0;
  uint8_t SelectionColour = 0;
  MenuLayout Layout;
  bool MenuOpen = false;  // the reader stands in the menu (RunMenu runs)
};

// Trims every entry of trailing blanks and pads all to the longest; once, at start-up.
void PadMenuEntries(Program& P);
// Trims every entry of trailing blanks; the greatest length left (0 without entries).
uint8_t LongestMenuEntry(Program& P);
// The whole menu command: colours, the menu, the jump, and the text view drawn again.
// Ends the program when the reader quits from the menu.
void SectionMenu(Program& P);
// Lays out, draws and runs the menu; returns with PromptKey 0 (accepted) or 27 (cancelled).
void RunMenu(Program& P);
// Entry MenuSelection at its place, in the menu colour or in the selection colour.
void DrawMenuEntry(Program& P);
void DrawSelectedEntry(Program& P);

}  // namespace viewer
