// Run directives in the text and the program list of the X command.
#pragma once

namespace viewer {
struct Program;
}

namespace launcher {

void SelectAndRun(viewer::Program& P);

}  // namespace launcher
