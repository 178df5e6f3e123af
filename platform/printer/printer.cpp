// LPT1 over a host file or device through POSIX calls, so character devices and pipes
// work as well as plain files.
#include "platform/printer/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/core/pc.h"

namespace platform {

Printer::~Printer() {
  if (Fd_ >= 0) ::close(Fd_);
}

bool Printer::Openable() const {
  const std::string& Target = M_.Profile.PrinterTarget;
  if (Target.empty()) return false;
  if (Fd_ >= 0) return true;
  if (::access(Target.c_str(), W_OK) == 0) return true;
  if (errno != ENOENT) return false;
  // A file not there yet is openable when its directory takes new files.
  size_t Slash = Target.find_last_of('/');
  std::string Dir = Slash == std::string::npos ? "." : Slash == 0 ? "/" : Target.substr(0, Slash);
  return ::access(Dir.c_str(), W_OK | X_OK) == 0;
}

bool Printer::Ready() {
  return Status() == PrinterStatus::Ready;
}

uint8_t Printer::Status() {
  if (M_.Profile.PrinterTarget.empty()) return PrinterStatus::NotConnected;
  if (WriteFailed_ || !Openable()) return PrinterStatus::IoError;
  return PrinterStatus::Ready;
}

bool Printer::Open() {
  if (Fd_ >= 0) {
    ++Opens_;
    return true;
  }
  const std::string& Target = M_.Profile.PrinterTarget;
  if (Target.empty()) return false;
  int Flags = O_WRONLY | O_CREAT | O_CLOEXEC | (Started_ ? O_APPEND : O_TRUNC);
  Fd_ = ::open(Target.c_str(), Flags, 0666);
  if (Fd_ < 0) return false;
  Started_ = true;
  Opens_ = 1;
  return true;
}

bool Printer::Write(const void* Data, size_t Count) {
  if (Fd_ < 0) return false;
  if (Count == 0) return true;
  const auto* Bytes = static_cast<const uint8_t*>(Data);
  while (Count > 0) {
    ssize_t Done = ::write(Fd_, Bytes, Count);
    if (Done < 0 && errno == EINTR) continue;
    if (Done <= 0) {
      WriteFailed_ = true;
      return false;
    }
    Bytes += Done;
    Count -= size_t(Done);
  }
  WriteFailed_ = false;
  return true;
}

void Printer::Close() {
  if (Fd_ < 0 || --Opens_ > 0) return;
  ::close(Fd_);
  Fd_ = -1;
}

}  // namespace platform
