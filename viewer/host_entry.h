// What the executable's entry hands between the host and the simulated PC: the DOS name
// drive C: gives a host path, the host's PATH as a DOS search list, and the text the
// program leaves on the DOS screen for the host terminal once the screen is given back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/front_end.h"

namespace viewer {

// "C:\DIR\NAME" for an absolute host path under DriveCRoot (both lexically normal, the
// root without a trailing "/" unless it is "/"); nothing for a path outside the drive.
std::optional<std::string> DosPathOnDriveC(std::string_view HostPath, std::string_view DriveCRoot);

// A host PATH ("/usr/bin:/bin") as DOS names separated by ";"; entries outside drive C:
// or not absolute are left out.
std::string DosSearchList(std::string_view HostPathList, std::string_view DriveCRoot);

// The rows above the cursor, as DOS leaves them above its next prompt: UTF-8, trailing
// blanks cut, one line end per row. Empty when they are all blank (a cleared screen).
std::string TextAboveCursor(const platform::ScreenImage& Screen);

}  // namespace viewer
