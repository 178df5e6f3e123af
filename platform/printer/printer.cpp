// LPT1 over a host file or device through POSIX calls, so character devices and pipes
// work as well as plain files.
#include "platform/printer/printer.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/pc/pc.h"

namespace platform {

namespace {

// A pipe whose reader has gone raises SIGPIPE, which would end the whole program; it is
// held back around the write, so the write just fails, and a pending one is taken away.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&Pipe_);
    sigaddset(&Pipe_, SIGPIPE);
    sigset_t Pending;
    sigpending(&Pending);
    WasPending_ = sigismember(&Pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &Pipe_, &Old_);
  }
  ~SigpipeHeld() {
    if (!WasPending_) {
      timespec Now{};
      while (sigtimedwait(&Pipe_, nullptr, &Now) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &Old_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t Pipe_{}, Old_{};
  bool WasPending_ = false;
};

}  // namespace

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
  SigpipeHeld Held;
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
