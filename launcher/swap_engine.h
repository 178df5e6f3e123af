// The swap engine: swap space for the program image in expanded memory or a hidden swap
// file, its release, the exit handler that gives it up at the end, and the swapped run.
#pragma once

#include <cstdint>
#include <string>

namespace viewer {
struct Program;
}

namespace launcher {

// Start-up step: puts the engine's exit handler at the head of the exit-handler chain.
void SwapEngineInit(viewer::Program& P);
bool PrepareSwap(viewer::Program& P, uint32_t ImageTopLinear, const std::string& SwapFile);
uint16_t RunSwapped(viewer::Program& P, std::string& ProgramPath, std::string& CommandTail);
void ReleaseSwap(viewer::Program& P);

}  // namespace launcher
