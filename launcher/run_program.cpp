// One child program run: the program search, the swap file choice (made on every call
// that gets past the search, also for a run without swapping), and the run, swapped when
// the engine can hold the image, else directly in the memory DOS has left.
#include "launcher/run_program.h"

#include "launcher/program.h"

namespace launcher {
namespace {

// The run-time's program execution with its vector exchange around it; the viewer stays
// whole in memory.
void RunWithoutSwap(launcher::Program& P, const std::string& ProgName, const std::string& Params) {
  platform::Runtime& Rt = P.Pc.Rt;
  Rt.SwapVectors();
  const uint16_t Code = Rt.Exec(ProgName, Params);
  Rt.SwapVectors();
  P.Launcher.ExecResult = Code;
}

}  // namespace

void RunProgram(launcher::Program& P, std::string ProgName, std::string Params, bool NoSwap) {
  LauncherState& L = P.Launcher;
  bool Found = false;
  ProgName = FindProgram(P, ProgName, Found);
  if (!Found) L.ExecResult = 2;
  if (ProgName.empty()) return;

  const std::string SwapFile = ChooseSwapFile(P);
  if (NoSwap) return RunWithoutSwap(P, ProgName, Params);
  const uint32_t ImageTop = P.Pc.Program.ImageTop().Linear();
  if (L.PrepareSwapProc == nullptr || !L.PrepareSwapProc(P, ImageTop, SwapFile))
    return RunWithoutSwap(P, ProgName, Params);
  // DOS's own vectors stand while the image is away; the run-time's handlers lie in it.
  platform::Runtime& Rt = P.Pc.Rt;
  Rt.SwapVectors();
  L.ExecResult = L.RunSwappedProc(P, ProgName, Params);
  Rt.SwapVectors();
  L.ReleaseSwapProc(P);
}

}  // namespace launcher
