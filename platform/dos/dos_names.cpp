/*
 * Turns DOS names into parts and matches single parts to devices or host directory entries.
 * ParseDosName only splits text; JoinParts then applies the dot parts to a base directory, and
 * DeviceNamed and FindHostEntry each look at one part. Only FindHostEntry touches the host file
 * system; the others work on their arguments alone and keep no state between calls.
 */
#include "platform/dos/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/text/ascii.h"

namespace platform {
namespace {

bool IsSeparator(char C) {
  return C == '\\' || C == '/';
}

// DOS pads names with blanks and writes "NAME." for a name without extension.
std::string WithoutPadding(std::string Part) {
  // Kept apart because the trimming below would reduce both to nothing.
  if (Part == "." || Part == "..") return Part;
  while (!Part.empty() && (Part.back() == ' ' || Part.back() == '.')) Part.pop_back();
  return Part;
}

}  // namespace

// Splits without checking that anything exists. "A:\DOS\\X." gives drive 0, Absolute set and the
// parts "DOS" and "X".
ParsedDosName ParseDosName(std::string_view Name) {
  ParsedDosName P;
  if (Name.size() >= 2 && Name[1] == ':') {
    char Letter = UpperAscii(Name[0]);
    // A drive "letter" outside A-Z names no drive; 0xFF is never valid.
    P.Drive = (Letter >= 'A' && Letter <= 'Z') ? uint8_t(Letter - 'A') : uint8_t(0xFF);
    Name.remove_prefix(2);
  }
  // Tested after the drive is removed, so "C:\X" is absolute while "C:X" is relative to that
  // drive's current directory.
  P.Absolute = !Name.empty() && IsSeparator(Name.front());
  P.EndsWithSeparator = !Name.empty() && IsSeparator(Name.back());
  size_t Start = 0;
  while (Start <= Name.size()) {
    size_t End = Start;
    while (End < Name.size() && !IsSeparator(Name[End])) ++End;
    // Doubled, leading and trailing separators produce empty stretches, which are skipped.
    if (End > Start) {
      std::string Part = WithoutPadding(std::string(Name.substr(Start, End - Start)));
      // A part made only of blanks or three or more dots is empty after trimming and is dropped
      // too.
      if (!Part.empty()) P.Parts.push_back(std::move(Part));
    }
    Start = End + 1;
  }
  return P;
}

// Base is taken by value and serves as the working stack, so the caller's list is unchanged. Base
// {"A"} with Parts {"..", "..", "B"} gives {"B"}: the second step back finds nothing to remove.
std::vector<std::string> JoinParts(std::vector<std::string> Base,
                                   const std::vector<std::string>& Parts) {
  for (const std::string& Part : Parts) {
    if (Part == ".") continue;
    if (Part == "..") {
      if (!Base.empty()) Base.pop_back();
      continue;
    }
    Base.push_back(Part);
  }
  return Base;
}

bool HasWildcard(std::string_view Part) {
  return Part.find_first_of("*?") != std::string_view::npos;
}

bool EqualIgnoringAsciiCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (UpperAscii(A[I]) != UpperAscii(B[I])) return false;
  return true;
}

// Compares only what precedes the first dot, less trailing blanks and then one colon, so
// "lpt1.txt" and "CON .X" both name devices. The whole base must match: "CONFIG.SYS" is no device.
std::optional<DosDevice> DeviceNamed(std::string_view Part, bool ExpandedMemoryPresent) {
  std::string_view Base = Part.substr(0, Part.find('.'));
  while (!Base.empty() && Base.back() == ' ') Base.remove_suffix(1);
  // "LPT1:" names the device as "LPT1" does.
  if (Base.size() > 1 && Base.back() == ':') Base.remove_suffix(1);
  struct Entry {
    std::string_view Name;
    DosDevice Device;
  };
  static constexpr std::array<Entry, 13> Devices{{{"CON", DosDevice::Console},
                                                  {"NUL", DosDevice::Null},
                                                  {"AUX", DosDevice::Aux},
                                                  {"COM1", DosDevice::Aux},
                                                  {"COM2", DosDevice::Aux},
                                                  {"COM3", DosDevice::Aux},
                                                  {"COM4", DosDevice::Aux},
                                                  {"PRN", DosDevice::Printer},
                                                  {"LPT1", DosDevice::Printer},
                                                  {"LPT2", DosDevice::NoPrinter},
                                                  {"LPT3", DosDevice::NoPrinter},
                                                  {"CLOCK$", DosDevice::Clock},
                                                  {"EMMXXXX0", DosDevice::ExpandedMemory}}};
  for (const Entry& E : Devices) {
    if (!EqualIgnoringAsciiCase(Base, E.Name)) continue;
    // Without expanded memory the driver's name is an ordinary file name.
    if (E.Device == DosDevice::ExpandedMemory && !ExpandedMemoryPresent) return std::nullopt;
    return E.Device;
  }
  return std::nullopt;
}

// Name must be a single part, since it is appended to HostDir as it stands. Actual is written only
// on success and holds the host's spelling, which later path building needs on a case-sensitive
// file system.
bool FindHostEntry(const std::string& HostDir, std::string_view Name, std::string& Actual) {
  if (Name.empty()) return false;
  struct stat St;
  std::string Exact = HostDir + "/" + std::string(Name);
  // lstat does not follow links, so a link whose target is gone still counts as an entry.
  if (lstat(Exact.c_str(), &St) == 0) {
    Actual = std::string(Name);
    return true;
  }
  // DOS names come in capitals and host names are mostly small letters: trying those
  // first spares a listing of the directory.
  std::string Lower(Name);
  // The cast matters for bytes above 7Fh: tolower is undefined for negative values other than EOF.
  for (char& C : Lower) C = char(std::tolower(static_cast<unsigned char>(C)));
  // When the name has no capitals this would repeat the lookup that just failed.
  if (Lower != Name && lstat((HostDir + "/" + Lower).c_str(), &St) == 0) {
    Actual = Lower;
    return true;
  }
  DIR* D = opendir(HostDir.c_str());
  if (D == nullptr) return false;
  std::vector<std::string> Matches;
  while (dirent* E = readdir(D)) {
    std::string_view Entry = E->d_name;
    if (Entry == "." || Entry == "..") continue;
    if (EqualIgnoringAsciiCase(Entry, Name)) Matches.emplace_back(Entry);
  }
  closedir(D);
  // Reached with no match, or with entries in mixed case such as "ReadMe.txt" for "README.TXT".
  if (Matches.empty()) return false;
  // Several names that differ only in case: the same one every time.
  Actual = *std::min_element(Matches.begin(), Matches.end());
  return true;
}

}  // namespace platform
