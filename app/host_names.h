// Host paths as the simulated DOS names them: the DOS name drive C: gives a host path, the
// program file's DOS path, and the host's PATH as a DOS search list. The executable's entry
// hands these to the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace viewer {

// "C:\DIR\NAME" for an absolute host path under DriveCRoot (both lexically normal, the
// root without a trailing "/" unless it is "/"); nothing for a path outside the drive.
std::optional<std::string> DosPathOnDriveC(std::string_view HostPath, std::string_view DriveCRoot);

// The program file as DOS names it: its DOS path with ".EXE" added when the host name has
// no extension, so that the resume file, named after the path up to its first ".", lands
// beside the program. A program outside drive C: is named in the root by its own file
// name (/opt/quire-book is C:\QUIRE-BOOK.EXE).
std::string DosProgramPath(std::string_view HostPath, std::string_view DriveCRoot);

// A host PATH ("/usr/bin:/bin") as DOS names separated by ";"; entries outside drive C:
// or not absolute are left out.
std::string DosSearchList(std::string_view HostPathList, std::string_view DriveCRoot);

}  // namespace viewer
