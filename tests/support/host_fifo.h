// A named pipe in a temporary directory for printer tests, with a reader end the test
// holds without ever blocking, and a watchdog that rescues a test whose program would
// otherwise wait on the pipe for ever: past its deadline it opens and drains the pipe, so
// the program goes on and the test fails on Fired() instead of hanging.
//
//   support::HostFifo Pipe;            // no reader yet
//   Pipe.OpenReader();                 // a reader that reads only when asked
//   support::Watchdog Dog(Pipe, 10);
//   ... the job ...
//   EXPECT_FALSE(Dog.Stop());          // true when it had to step in
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/temp_drive.h"

namespace support {

class HostFifo {
 public:
  HostFifo();
  ~HostFifo();
  HostFifo(const HostFifo&) = delete;
  HostFifo& operator=(const HostFifo&) = delete;

  const std::string& Path() const { return Path_; }
  void OpenReader();
  void CloseReader();
  // Everything the pipe holds now (never waits); End set when every writer has gone.
  std::string ReadAvailable(bool* End = nullptr);

 private:
  TempDrive Dir_;
  std::string Path_;
  int Reader_ = -1;
};

class Watchdog {
 public:
  Watchdog(HostFifo& Pipe, double Seconds);
  ~Watchdog() { Stop(); }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  // Ends the watch; true when the deadline passed and the watchdog stepped in.
  bool Stop();

 private:
  std::mutex Lock_;
  std::condition_variable Done_;
  bool Stopping_ = false;
  std::atomic<bool> Fired_{false};
  std::thread Thread_;
};

}  // namespace support
