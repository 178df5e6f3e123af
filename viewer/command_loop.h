// The command loop and the scrolling primitives: automatic scrolling, the two key tables,
// one-line scrolls through the console driver's insert and delete line, sideways moves.
// The text window is screen rows 2 to ScreenRows - 1, showing lines TopLine onwards.
#pragma once

#include <cstdint>

namespace viewer {

struct Program;

struct AutoScrollState {
  bool AutoScroll = false;
  bool AutoScrollDown = true;
  uint16_t AutoScrollDelay = 66;  // milliseconds after each automatic step
  uint8_t CommandKey = 0;         // the key being dispatched, upper-cased and mapped
};

void CommandLoop(Program& P);
void StopAutoScroll(Program& P);
uint16_t LastVisibleLine(const Program& P);
void ScrollTextWindow(Program& P, bool InsertAtTop);
void ScrollUpLine(Program& P);
void ScrollDownLine(Program& P);
void ScrollLeftTab(Program& P);
void ScrollRightTab(Program& P);

// The key value as the loop compares it: 61h to 7Ah become 41h to 5Ah, for extended keys'
// scan codes too; every other code stays.
constexpr uint8_t UpperCaseKey(uint8_t Key) {
  return Key >= 0x61 && Key <= 0x7A ? uint8_t(Key - 0x20) : Key;
}

}  // namespace viewer
