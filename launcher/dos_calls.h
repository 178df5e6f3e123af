// The DOS calls of the program search and the swap file choice, made through INT 21h the
// way the run-time's directory routines make them: names and the search record in the
// launcher's call area in the data area, drives numbered from 0 for A:.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/units.h"

namespace launcher {
struct Program;
}

namespace launcher {

// Function 4Eh for Name with every attribute (hidden, system, directories and volume
// labels included); the packed date and time of the entry found.
bool FindAnyEntry(launcher::Program& P, std::string_view Name, uint32_t& DateTime);
// Function 1Bh: the media descriptor byte of the current drive.
uint8_t CurrentMediaByte(launcher::Program& P);
// Function 19h.
uint8_t CurrentDriveNumber(launcher::Program& P);
// The current directory of the current drive in full: "C:\" and the path (19h, 47h).
std::string CurrentDirectoryPath(launcher::Program& P);
// Makes Path's drive current (0Eh, then 19h to see that it took) and, when more than the
// drive is given, its directory (3Bh). False when either fails.
bool ChangeDirectoryPath(launcher::Program& P, std::string_view Path);
// Function 2Ah: today's month and day.
void Today(launcher::Program& P, uint8_t& Month, uint8_t& Day);
// Writes Text and a NUL into the call area; the pointer to it.
platform::FarPtr PutName(launcher::Program& P, std::string_view Text);

}  // namespace launcher
