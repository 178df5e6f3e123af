// LPT1 over a host file or device through POSIX calls, so character devices and pipes
// work as well as plain files. Every target is opened without blocking (a pipe without
// its reader would wait in open for ever) and pipes and devices stay non-blocking, so a
// reader that stops reading costs a write at most the stall limit.
#include "platform/printer/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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

bool IsStream(const std::string& Path) {
  struct stat St;
  return ::stat(Path.c_str(), &St) == 0 && (S_ISFIFO(St.st_mode) || S_ISCHR(St.st_mode));
}

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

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

// Whether an open pipe or device takes bytes now. A pipe says all through poll (no reader
// left is an error there); a device that poll calls writable may still fail its writes.
uint8_t Printer::StreamStatus() const {
  pollfd P{Fd_, POLLOUT, 0};
  if (::poll(&P, 1, 0) < 0) return PrinterStatus::IoError;
  if (P.revents & (POLLERR | POLLHUP | POLLNVAL)) return PrinterStatus::IoError;
  if (!(P.revents & POLLOUT)) return PrinterStatus::Busy;
  if (WriteFailed_ && !Pipe_) return PrinterStatus::IoError;
  return PrinterStatus::Ready;
}

uint8_t Printer::Status() {
  const std::string& Target = M_.Profile.PrinterTarget;
  if (Target.empty()) return PrinterStatus::NotConnected;
  // A pipe or device is asked by opening it, and kept open: closing it again would end
  // the stream for its reader.
  if (Fd_ < 0 && IsStream(Target) && !OpenTarget()) return PrinterStatus::IoError;
  if (Fd_ >= 0 && Stream_) return StreamStatus();
  if (WriteFailed_ || !Openable()) return PrinterStatus::IoError;
  return PrinterStatus::Ready;
}

bool Printer::OpenTarget() {
  const std::string& Target = M_.Profile.PrinterTarget;
  if (Target.empty()) return false;
  const int Flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (Started_ ? O_APPEND : O_TRUNC);
  const int Fd = ::open(Target.c_str(), Flags, 0666);
  if (Fd < 0) return false;
  struct stat St;
  Stream_ = ::fstat(Fd, &St) == 0 && (S_ISFIFO(St.st_mode) || S_ISCHR(St.st_mode));
  Pipe_ = Stream_ && S_ISFIFO(St.st_mode);
  // A plain file is written in full, as before; only streams may say "not now".
  if (!Stream_) ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) & ~O_NONBLOCK);
  Fd_ = Fd;
  Opens_ = 0;
  Started_ = true;
  Stalled_ = false;
  return true;
}

bool Printer::Open() {
  if (Fd_ < 0 && !OpenTarget()) return false;
  ++Opens_;
  return true;
}

bool Printer::Write(const void* Data, size_t Count) {
  if (Fd_ < 0) return false;
  if (Count == 0) return true;
  const auto* Bytes = static_cast<const uint8_t*>(Data);
  SigpipeHeld Held;
  int64_t Since = SteadyMs();
  while (Count > 0) {
    ssize_t Done = ::write(Fd_, Bytes, Count);
    if (Done > 0) {
      Bytes += Done;
      Count -= size_t(Done);
      Stalled_ = false;
      Since = SteadyMs();
      continue;
    }
    if (Done < 0 && errno == EINTR) continue;
    if (Done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Waiting again for a target that took nothing last time would make every
      // character of a job cost the whole limit.
      if (Stalled_) return false;
      const int64_t Left = Since + int64_t(StallLimitMs_) - SteadyMs();
      if (Left <= 0) {
        Stalled_ = true;
        return false;
      }
      pollfd P{Fd_, POLLOUT, 0};
      ::poll(&P, 1, int(Left));
      continue;
    }
    WriteFailed_ = true;
    return false;
  }
  WriteFailed_ = false;
  return true;
}

void Printer::Close() {
  if (Fd_ < 0) return;
  if (Opens_ > 0) --Opens_;
  if (Opens_ > 0 || Stream_) return;
  ::close(Fd_);
  Fd_ = -1;
}

}  // namespace platform
