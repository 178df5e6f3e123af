// The swap engine: swap space for the program image in expanded memory or a hidden swap
// file, its release, the exit handler that gives it up at the end, and the swapped run.
// The image runs from the first byte after the resident head (ImageStart) up to the top
// of the heap; EMS holds it in pages of 16,384 bytes, the swap file from offset 0.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/units.h"

namespace platform {
class Pc;
}

namespace launcher {
struct Program;
}

namespace launcher {

// Start-up step: puts the engine's exit handler at the head of the exit-handler chain.
void SwapEngineInit(launcher::Program& P);
bool PrepareSwap(launcher::Program& P, uint32_t ImageTopLinear, const std::string& SwapFile);
uint16_t RunSwapped(launcher::Program& P, std::string& ProgramPath, std::string& CommandTail);
void ReleaseSwap(launcher::Program& P);

// The exit handler: puts back the one it replaced, then releases what is held.
void SwapExitHandler(launcher::Program& P);
// Upper minus Lower as linear addresses.
int32_t LinearDistance(platform::FarPtr Upper, platform::FarPtr Lower);

// The engine's small DOS and EMS routines. Drives count from 1 for A: here.
bool EmsPresent(launcher::Program& P);
uint16_t EmsFrameSegment(launcher::Program& P);              // 0 on failure
uint16_t EmsAllocate(launcher::Program& P, uint16_t Pages);  // FFFFh on failure
void EmsFree(launcher::Program& P, uint16_t Handle);
char CurrentDriveLetter(launcher::Program& P);
uint32_t DriveFreeBytes(launcher::Program& P, uint8_t Drive);  // FFFFFFFFh: no such drive
// Creates the file named by SwapFileName, hidden and system, only when no file has that
// name, so that a swap file someone else holds is never overwritten.
bool CreateSwapFile(launcher::Program& P);
void DeleteSwapFile(launcher::Program& P);

}  // namespace launcher
