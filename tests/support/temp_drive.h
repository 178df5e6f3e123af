// A fresh temporary host directory to serve as drive C: for one test, removed with
// everything in it when the object goes. DOS-style paths ("C:\BOOKS\A.TXT", "BOOKS\A.TXT")
// and host-style relative paths ("BOOKS/A.TXT") both name files under its root; the case
// of names is kept as given.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace support {

class TempDrive {
 public:
  TempDrive();
  ~TempDrive();
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;

  const std::filesystem::path& Root() const { return Root_; }
  std::filesystem::path HostPath(std::string_view Path) const;

  // Writes Bytes to the file, creating the directories on its way.
  void WriteFile(std::string_view Path, std::string_view Bytes) const;
  // The file's bytes; nothing when it does not exist.
  std::optional<std::string> ReadFile(std::string_view Path) const;
  bool Exists(std::string_view Path) const;

 private:
  std::filesystem::path Root_;
};

}  // namespace support
