/*
 * Gives a test a named pipe whose reading end it can open, drain and close, and a timer thread for
 * a writer stuck on that pipe. Reads do not block, so draining takes what is there and returns.
 * Once its time is up, the Watchdog becomes a second reader and discards data until stopped. The
 * pipe must outlive that thread, which holds a reference to it.
 */
#include "tests/support/host_fifo.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace support {

HostFifo::HostFifo() : Path_((Dir_.Root() / "lpt").string()) {
  if (::mkfifo(Path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
}

HostFifo::~HostFifo() {
  CloseReader();
}

void HostFifo::OpenReader() {
  if (Reader_ < 0) Reader_ = ::open(Path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (Reader_ < 0) throw std::runtime_error("cannot open the pipe for reading");
}

void HostFifo::CloseReader() {
  if (Reader_ >= 0) ::close(Reader_);
  Reader_ = -1;
}

std::string HostFifo::ReadAvailable(bool* End) {
  std::string Out;
  if (End != nullptr) *End = false;
  if (Reader_ < 0) return Out;
  char Buffer[4096];
  for (;;) {
    const ssize_t Got = ::read(Reader_, Buffer, sizeof Buffer);
    if (Got > 0) {
      Out.append(Buffer, size_t(Got));
      continue;
    }
    // Zero means no writer has the pipe open. An empty pipe with a writer gives -1 instead, and
    // End stays false.
    if (Got == 0 && End != nullptr) *End = true;
    return Out;
  }
}

Watchdog::Watchdog(HostFifo& Pipe, double Seconds) {
  Thread_ = std::thread([this, &Pipe, Seconds] {
    std::unique_lock<std::mutex> L(Lock_);
    if (Done_.wait_for(L, std::chrono::duration<double>(Seconds), [this] { return Stopping_; }))
      return;
    Fired_ = true;
    // A reader of its own that takes everything until the test stops the watch.
    const int Fd = ::open(Pipe.Path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (!Stopping_) {
      // The lock is let go while polling and reading, so that Stop can take it and set Stopping_.
      L.unlock();
      char Buffer[4096];
      pollfd P{Fd, POLLIN, 0};
      ::poll(&P, 1, 20);
      while (Fd >= 0 && ::read(Fd, Buffer, sizeof Buffer) > 0) {
      }
      L.lock();
    }
    if (Fd >= 0) ::close(Fd);
  });
}

bool Watchdog::Stop() {
  if (Thread_.joinable()) {
    {
      std::lock_guard<std::mutex> L(Lock_);
      Stopping_ = true;
    }
    Done_.notify_all();
    Thread_.join();
  }
  return Fired_;
}

}  // namespace support
