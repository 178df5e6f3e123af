// Automatic scrolling's state and the scrolling primitives every command may use: one-line
// scrolls through the console driver's insert and delete line, sideways moves. The text
// window is screen rows 2 to ScreenRows - 1, showing lines TopLine onwards.
#pragma once

#include <cstdint>

namespace reading {

struct Session;

struct AutoScrollState {
  bool AutoScroll = false;
  bool AutoScrollDown = true;
  uint16_t AutoScrollDelay = 66;  // milliseconds after each automatic step
  uint8_t CommandKey = 0;         // the key being dispatched, upper-cased and mapped
};

void StopAutoScroll(Session& P);
uint16_t LastVisibleLine(const Session& P);
void ScrollTextWindow(Session& P, bool InsertAtTop);
void ScrollUpLine(Session& P);
void ScrollDownLine(Session& P);
void ScrollLeftTab(Session& P);
void ScrollRightTab(Session& P);

}  // namespace reading
