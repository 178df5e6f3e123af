// Running one child program: the program found under the name a directive gives or along
// PATH, the swap file chosen, and the run with the image swapped out through the engine's
// procedure variables, or directly. The outcome is left in ExecResult: 0 the program ran,
// 1 a swapped run failed to put the image away, 2 not found, 8 not enough memory, any
// other value the DOS error code of the execution.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace launcher {
struct Program;
}

namespace launcher {

void RunProgram(launcher::Program& P, std::string ProgName, std::string Params, bool NoSwap);

// The name as written when a directory entry of any kind has it; else the full path of the
// file that the search of the current directory and PATH finds, trying ".com" and then
// ".exe" after a name without a "."; else the name as written with Found false.
std::string FindProgram(launcher::Program& P, const std::string& Name, bool& Found);

// The media descriptor byte of the current drive is F8h.
bool CurrentDriveIsHardDisk(launcher::Program& P);
// A file dated at least two days of the month before today, or at least two months before
// this month; the year is not looked at.
bool SwapFileIsStale(launcher::Program& P, uint32_t FileTime);
// The swap file's full name: in the root of the current drive when it is a hard disk, else
// of C: when that is one, else of the current drive, and the template's name, its digit
// raised past the names that are taken and old swap files erased on the way.
std::string ChooseSwapFile(launcher::Program& P);

}  // namespace launcher
