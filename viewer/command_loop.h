// The command loop and the scrolling primitives: automatic scrolling, the two key tables,
// one-line scrolls through the console driver's insert and delete line, sideways moves.
#pragma once

#include <cstdint>

namespace viewer {

struct Program;

struct AutoScrollState {
  bool AutoScroll = false;
  bool AutoScrollDown = true;
  uint16_t AutoScrollDelay = 66;
  uint8_t CommandKey = 0;
};

void CommandLoop(Program& P);
void StopAutoScroll(Program& P);
uint16_t LastVisibleLine(const Program& P);
void ScrollTextWindow(Program& P, bool InsertAtTop);
void ScrollUpLine(Program& P);
void ScrollDownLine(Program& P);
void ScrollLeftTab(Program& P);
void ScrollRightTab(Program& P);

}  // namespace viewer
