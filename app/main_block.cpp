// The program's spine: the module initialisations in their fixed order, the launcher's
// wiring to the swap engine and the command loop's to its key tables, the viewer's run and
// the normal end.
#include "app/main_block.h"

#include "app/command_keys.h"
#include "launcher/swap_engine.h"
#include "output/print.h"
#include "viewer/program.h"
#include "viewer/startup.h"

namespace app {

void MainBlock(viewer::Program& P) {
  InitModules(P);
  viewer::RunViewer(P);
  P.Pc.Rt.Halt(0);
}

void InitModules(viewer::Program& P) {
  // The run-time's zeroing of globals is the fresh Program record.
  P.Pc.Console.Init();
  output::PrinterDeviceInit(P);
  screen::ScreenInit(P.Screen);
  screen::WindowInit(P.Screen);
  screen::InputInit(P.Screen);
  viewer::ViewerInit(P);
  launcher::SwapEngineInit(P);

  P.Launcher.RunSwappedProc = launcher::RunSwapped;
  P.Launcher.PrepareSwapProc = launcher::PrepareSwap;
  P.Launcher.ReleaseSwapProc = launcher::ReleaseSwap;
  P.Launcher.UseEms = true;
  P.DispatchCommandKey = DispatchCommandKey;
}

}  // namespace app
