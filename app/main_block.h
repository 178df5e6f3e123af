// The program's entry point as the executable runs it on a loaded machine.
#pragma once

namespace viewer {
struct Program;
}

namespace app {

// The entry point: InitModules, viewer::RunViewer, the normal end with exit code 0.
void MainBlock(viewer::Program& P);
// Each module's initialisation step in the fixed order, then the launcher's wiring to the
// swap engine and the command loop's to the key tables.
void InitModules(viewer::Program& P);

}  // namespace app
