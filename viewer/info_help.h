// The Info window over the text and the external help page.
#pragma once

namespace viewer {

struct Program;

// Start-up step: looks for the help file in the current directory and along PATH.
void FindHelpFile(Program& P);
void ShowInfo(Program& P);
void ShowHelp(Program& P);

}  // namespace viewer
