// The launcher's state: the result of the last program run and the three procedure
// variables through which it reaches the swap engine.
#pragma once

#include <cstdint>
#include <string>

namespace viewer {
struct Program;
}

namespace launcher {

using PrepareSwapFn = bool (*)(viewer::Program&, uint32_t ImageTopLinear, const std::string& SwapFile);
using RunSwappedFn = uint16_t (*)(viewer::Program&, std::string& ProgramPath, std::string& CommandTail);
using ReleaseSwapFn = void (*)(viewer::Program&);

struct LauncherState {
  uint16_t ExecResult = 0;
  PrepareSwapFn PrepareSwapProc = nullptr;
  RunSwappedFn RunSwappedProc = nullptr;
  ReleaseSwapFn ReleaseSwapProc = nullptr;
  bool UseEms = false;
};

}  // namespace launcher
