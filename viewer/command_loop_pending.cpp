// Placeholder bodies until this module is built; its owner replaces this file.
#include "viewer/command_loop.h"

namespace viewer {

void CommandLoop(Program&) {}
void StopAutoScroll(Program&) {}
uint16_t LastVisibleLine(const Program&) { return 0; }
void ScrollTextWindow(Program&, bool) {}
void ScrollUpLine(Program&) {}
void ScrollDownLine(Program&) {}
void ScrollLeftTab(Program&) {}
void ScrollRightTab(Program&) {}

}  // namespace viewer
