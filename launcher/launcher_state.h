// The launcher's state: the result of the last program run and the three procedure
// variables through which it reaches the swap engine; the options of the directive being
// run; the swap file name template; and the swap engine's own state.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/units.h"
#include "platform/runtime/runtime.h"

namespace launcher {
struct Program;
}

namespace launcher {

using PrepareSwapFn = bool (*)(launcher::Program&, uint32_t ImageTopLinear,
                               const std::string& SwapFile);
using RunSwappedFn = uint16_t (*)(launcher::Program&, std::string& ProgramPath,
                                  std::string& CommandTail);
using ReleaseSwapFn = void (*)(launcher::Program&);

// What PrepareSwap holds for a swapped run, and the exit handler it replaced. At most one
// of SwapInEms and SwapInFile is true; both false: nothing is held.
struct SwapEngineState {
  int32_t SwapBytes = 0;
  bool SwapInEms = false;
  bool SwapInFile = false;
  uint16_t SwapEmsHandle = 0;
  uint16_t SwapFrameSegment = 0;
  uint16_t SwapFileHandle = 0;
  // In the data area: the swap file's full name, up to 80 characters, as a counted
  // string followed by a NUL, so that its characters are the name DOS takes.
  platform::FarPtr SwapFileName;
  platform::ExitHandler SavedExitProc = nullptr;
};

struct LauncherState {
  uint16_t ExecResult = 0;
  PrepareSwapFn PrepareSwapProc = nullptr;
  RunSwappedFn RunSwappedProc = nullptr;
  ReleaseSwapFn ReleaseSwapProc = nullptr;
  bool UseEms = false;

  // The directive being run.
  bool NoPauseOption = false;
  bool NoSwapOption = false;
  std::string Params;  // at most 80 characters

  // The swap file's name; its digit only rises during the process.
  std::string SwapFileTemplate = "svswap1.$$$";
  // In the data area: DOS names and the search record the launcher's DOS calls use.
  platform::FarPtr CallArea;

  SwapEngineState Swap;
};

}  // namespace launcher
