// The temporary file is made with mkstemp in the target's directory, so the rename stays on
// one file system and is atomic; the directory is synced after it so the new name lasts.
#include "book/tools/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace book {

namespace {

// Replaces a file in one step: WriteWholeFile fills a temporary file through WriteAll, sets its
// mode, syncs it, renames it and syncs the directory found here. That directory is "." for "a",
// "/" for "/a" and "x" for "x/a".
std::string DirectoryOf(const std::string& Name) {
  const size_t Slash = Name.find_last_of('/');
  if (Slash == std::string::npos) return ".";
  return Slash == 0 ? "/" : Name.substr(0, Slash);
}

// A write may take only part of the bytes, so the rest is tried again.
bool WriteAll(int Fd, std::string_view Bytes) {
  while (!Bytes.empty()) {
    const ssize_t N = write(Fd, Bytes.data(), Bytes.size());
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) {
      if (N == 0) errno = EIO;
      return false;
    }
    Bytes.remove_prefix(size_t(N));
  }
  return true;
}

mode_t ModeFor(FileKind Kind) {
  // The umask can only be read by setting it, so it is put back at once. With 022, a Program gets
  // 0755 and Data 0644.
  const mode_t Mask = umask(0);
  umask(Mask);
  return (Kind == FileKind::Program ? 0777 : 0666) & ~Mask;
}

void SyncDirectory(const std::string& Directory) {
  const int Fd = open(Directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0) return;
  fsync(Fd);
  close(Fd);
}

}  // namespace

bool WriteWholeFile(const std::string& Name, std::string_view Bytes, FileKind Kind,
                    std::string& Error) {
  std::string Pattern = Name + ".XXXXXX";
  std::vector<char> Temp(Pattern.begin(), Pattern.end());
  Temp.push_back('\0');
  const int Fd = mkostemp(Temp.data(), O_CLOEXEC);
  if (Fd < 0) {
    Error = std::strerror(errno);
    return false;
  }
  bool Ok = WriteAll(Fd, Bytes) && fchmod(Fd, ModeFor(Kind)) == 0 && fsync(Fd) == 0;
  // Saved now because close and unlink may change errno.
  int Failure = errno;
  if (close(Fd) != 0 && Ok) {
    Ok = false;
    Failure = errno;
  }
  if (Ok && std::rename(Temp.data(), Name.c_str()) != 0) {
    Ok = false;
    Failure = errno;
  }
  if (!Ok) {
    unlink(Temp.data());
    Error = std::strerror(Failure);
    return false;
  }
  SyncDirectory(DirectoryOf(Name));
  return true;
}

// stat follows symbolic links, so links to one file match.
bool SameFile(const std::string& A, const std::string& B) {
  struct stat SA, SB;
  return stat(A.c_str(), &SA) == 0 && stat(B.c_str(), &SB) == 0 && SA.st_dev == SB.st_dev &&
         SA.st_ino == SB.st_ino;
}

}  // namespace book
