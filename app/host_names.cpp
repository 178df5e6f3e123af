// DOS names are the host names from drive C:'s root, upper-cased and joined with "\";
// the DOS side finds the host entries again without regard to case.
#include "app/host_names.h"

#include "platform/text/ascii.h"

namespace viewer {

std::optional<std::string> DosPathOnDriveC(std::string_view HostPath, std::string_view DriveCRoot) {
  if (HostPath.empty() || HostPath.front() != '/') return std::nullopt;
  std::string_view Rest;
  if (DriveCRoot == "/") {
    Rest = HostPath.substr(1);
  } else if (HostPath == DriveCRoot) {
    Rest = {};
  } else if (HostPath.starts_with(DriveCRoot) && HostPath[DriveCRoot.size()] == '/') {
    Rest = HostPath.substr(DriveCRoot.size() + 1);
  } else {
    return std::nullopt;
  }
  std::string Dos = "C:\\";
  for (char C : Rest) Dos += C == '/' ? '\\' : C;
  while (Dos.size() > 3 && Dos.back() == '\\') Dos.pop_back();
  return platform::UpperAscii(Dos);
}

std::string DosProgramPath(std::string_view HostPath, std::string_view DriveCRoot) {
  std::string Dos;
  if (const auto OnDrive = DosPathOnDriveC(HostPath, DriveCRoot)) {
    Dos = *OnDrive;
  } else {
    // Outside the drive the program keeps its own name, so readers of different names
    // keep their resume files apart in the root.
    std::string_view Base = HostPath.substr(HostPath.find_last_of('/') + 1);
    Dos = "C:\\" + platform::UpperAscii(Base.empty() ? std::string_view("QUIRE") : Base);
  }
  const size_t Name = Dos.rfind('\\') + 1;
  if (Dos.find('.', Name) == std::string::npos && Name < Dos.size()) Dos += ".EXE";
  return Dos;
}

std::string DosSearchList(std::string_view HostPathList, std::string_view DriveCRoot) {
  std::string List;
  while (true) {
    const size_t Colon = HostPathList.find(':');
    const std::string_view Entry = HostPathList.substr(0, Colon);
    if (const auto Dos = DosPathOnDriveC(Entry, DriveCRoot)) {
      if (!List.empty()) List += ';';
      List += *Dos;
    }
    if (Colon == std::string_view::npos) break;
    HostPathList.remove_prefix(Colon + 1);
  }
  return List;
}

}  // namespace viewer
