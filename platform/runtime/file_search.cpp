// File search along a directory list, and path expansion, on the DOS services' view of the
// drives and their current directories.
#include "platform/dos/dos_names.h"
#include "platform/pc/pc.h"
#include "platform/runtime/runtime.h"
#include "platform/text/ascii.h"

namespace platform {
namespace {

bool IsSeparator(char C) {
  return C == '\\' || C == '/';
}

// Runs of separators, also leading and trailing ones, make no empty parts: "\A\\B\" gives "A" and
// "B".
std::vector<std::string> SplitPath(std::string_view Path) {
  std::vector<std::string> Parts;
  size_t I = 0;
  while (I < Path.size()) {
    while (I < Path.size() && IsSeparator(Path[I])) ++I;
    size_t Start = I;
    while (I < Path.size() && !IsSeparator(Path[I])) ++I;
    if (I > Start) Parts.emplace_back(Path.substr(Start, I - Start));
  }
  return Parts;
}

}  // namespace

// Tries Name as given before the directories, and returns the path in the form that matched, not
// expanded. Directories and volume labels do not count as files.
std::string Runtime::FSearch(std::string_view Name, std::string_view DirList) {
  auto IsFile = [this](const std::string& Candidate) {
    uint16_t Attributes = 0;
    return M_.DosServices.GetAttributes(Candidate, Attributes) == 0 &&
           (Attributes & (DosAttr::Directory | DosAttr::VolumeLabel)) == 0;
  };
  if (Name.empty()) return {};
  if (IsFile(std::string(Name))) return std::string(Name);
  size_t Start = 0;
  // Start may equal the size after a trailing ';', which yields an empty entry that is skipped.
  // The last entry sets Start to size + 1 and so ends the loop.
  while (Start <= DirList.size()) {
    size_t End = DirList.find(';', Start);
    if (End == std::string_view::npos) End = DirList.size();
    std::string Dir(DirList.substr(Start, End - Start));
    Start = End + 1;
    if (Dir.empty()) continue;
    std::string Candidate = Dir;
    // "C:" gets no backslash, so the candidate stays relative to that drive's current directory.
    if (Candidate.back() != ':' && !IsSeparator(Candidate.back())) Candidate += '\\';
    Candidate += Name;
    if (IsFile(Candidate)) return Candidate;
  }
  return {};
}

std::string Runtime::FExpand(std::string_view Path) {
  Dos& D = M_.DosServices;
  uint8_t Drive = D.CurrentDrive();
  if (Path.size() >= 2 && Path[1] == ':') {
    char Letter = Path[0];
    Letter = UpperAscii(Letter);
    if (Letter >= 'A' && Letter <= 'Z') Drive = uint8_t(Letter - 'A');
    Path.remove_prefix(2);
  }
  std::vector<std::string> Base;
  std::string Current;
  // A path with a leading separator starts at the root. So does one whose drive reports no current
  // directory, since Base then stays empty.
  if (!(!Path.empty() && IsSeparator(Path.front())) && D.CurrentDirectory(Drive, Current) == 0)
    Base = SplitPath(Current);
  std::vector<std::string> Parts = JoinParts(std::move(Base), SplitPath(Path));
  // The root keeps its backslash and separators go only between parts, so no parts at all give
  // "C:\" for drive 2.
  std::string Full = std::string(1, char('A' + Drive)) + ":\\";
  for (size_t I = 0; I < Parts.size(); ++I) {
    if (I > 0) Full += '\\';
    Full += Parts[I];
  }
  return Full;
}

}  // namespace platform
