// The temporary drive: a mkdtemp directory under the system's temporary directory.
#include "tests/support/temp_drive.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace support {

// Makes a fresh host directory, maps DOS-style and relative paths into it, and deletes the tree on
// destruction. Reads, writes and existence checks all resolve their path through HostPath.
TempDrive::TempDrive() {
  std::string Pattern = (std::filesystem::temp_directory_path() / "quire-c-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so Pattern must be writable and holds the real
  // name afterwards.
  if (::mkdtemp(Pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  Root_ = Pattern;
}

TempDrive::~TempDrive() {
  std::error_code Ignored;
  // With an error_code, file system errors are not thrown out of the destructor.
  std::filesystem::remove_all(Root_, Ignored);
}

std::filesystem::path TempDrive::HostPath(std::string_view Path) const {
  if (Path.size() >= 2 && (Path[0] == 'C' || Path[0] == 'c') && Path[1] == ':') {
    Path.remove_prefix(2);
  }
  std::string Relative(Path);
  for (char& C : Relative) {
    if (C == '\\') C = '/';
  }
  while (!Relative.empty() && Relative.front() == '/') Relative.erase(0, 1);
  // Leading slashes must be gone by now, since an absolute right side makes operator/ drop Root_;
  // C:\BOOKS\A.TXT arrives as BOOKS/A.TXT.
  return Root_ / Relative;
}

void TempDrive::WriteFile(std::string_view Path, std::string_view Bytes) const {
  const std::filesystem::path P = HostPath(Path);
  std::filesystem::create_directories(P.parent_path());
  std::ofstream Out(P, std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), std::streamsize(Bytes.size()));
  if (!Out) throw std::runtime_error("cannot write " + P.string());
}

std::optional<std::string> TempDrive::ReadFile(std::string_view Path) const {
  std::ifstream In(HostPath(Path), std::ios::binary);
  if (!In) return std::nullopt;
  std::ostringstream S;
  // An empty file sets failbit on S, but str() still gives an empty string, not nullopt.
  S << In.rdbuf();
  return S.str();
}

bool TempDrive::Exists(std::string_view Path) const {
  return std::filesystem::exists(HostPath(Path));
}

}  // namespace support
