// The viewer's spine: its run (start-up, the command loop, the resume file, the screen given
// back) and start-up in two steps.
#pragma once

#include <cstdint>

namespace viewer {

struct Program;

void ViewerInit(Program& P);
void RunViewer(Program& P);
void StartUp(Program& P);
// The host's request to end (a hang-up, a terminate signal): the program ends as its own
// quit does from where the reader stands, the text view or the menu, with ExitCode.
// Taken from when the resume file has been read at start-up.
void EndOnHostRequest(Program& P, uint8_t ExitCode);
// Start-up short of the help file search, the menu entries, the resume file and the first
// screen: video taken over (ScreenRows, adapter kind), the search defaults, the book open,
// the colour scheme chosen with the start-up colour rules, the screen cleared, TopLine 1,
// MarginText. Draws nothing. False when the store could not open the loaded book. An
// invalid colour parameter ends the process here.
bool OpenForReading(Program& P);

}  // namespace viewer
