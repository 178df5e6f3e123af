// The program's spine: the entry point with the module initialisations in their order,
// start-up, taking the display over and giving it back.
#pragma once

namespace viewer {

struct Program;

void MainBlock(Program& P);
void ViewerInit(Program& P);
void RunViewer(Program& P);
void StartUp(Program& P);
void InitVideo(Program& P);
void DetectAdapterKind(Program& P);
void RestoreDosScreen(Program& P);

}  // namespace viewer
