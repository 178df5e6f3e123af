// DOS names as text: drive, separators ("\" and "/" alike), "." and ".." applied lexically
// so that no name climbs above the drive's root, and the lookup of one name in a host
// directory (exact match first, then ignoring the case of ASCII letters).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/open_file.h"

namespace platform {

struct ParsedDosName {
  std::optional<uint8_t> Drive;  // 0 = A:; none: the current drive
  bool Absolute = false;         // starts at the root
  bool EndsWithSeparator = false;
  std::vector<std::string> Parts;  // as written, DOS padding (blanks, a final ".") dropped
};

ParsedDosName ParseDosName(std::string_view Name);

// Base (host names from the root) followed by Parts, with "." dropped and ".." taking one
// step back but never past the root.
std::vector<std::string> JoinParts(std::vector<std::string> Base,
                                   const std::vector<std::string>& Parts);

bool HasWildcard(std::string_view Part);
bool EqualIgnoringAsciiCase(std::string_view A, std::string_view B);

// The device a name's last part names ("NUL", "lpt1.txt"), whatever directory it is in.
std::optional<DosDevice> DeviceNamed(std::string_view Part, bool ExpandedMemoryPresent);

// The host entry of HostDir that Name stands for; false when there is none.
bool FindHostEntry(const std::string& HostDir, std::string_view Name, std::string& Actual);

// A DOS name resolved on a drive.
struct ResolvedName {
  uint8_t Drive = 0;
  std::optional<DosDevice> Device;
  std::vector<std::string> Dirs;  // host names of the directories from the root
  std::string Leaf;               // host name when it exists, else as written; empty: the
                                  // directory itself
  bool LeafExists = false;
  bool LeafWildcard = false;
  std::string HostDir;   // host path of Dirs
  std::string HostPath;  // host path of the leaf (HostDir when there is none)
};

}  // namespace platform
