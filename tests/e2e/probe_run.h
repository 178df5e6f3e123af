// One run of the e2e probe in a tmux pane, through a shell script that records the
// terminal's modes (stty -g) before and after it and its exit status, and the probe's
// own log of key words and events, its pid and its screen.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/tmux_harness.h"

namespace e2e {

struct ProbeOptions {
  std::vector<std::string> Args = {};  // probe arguments besides its log and pid files
  std::string Term = {};               // TERM for the probe; empty: tmux's own
  std::vector<std::string> Env = {};   // NAME=VALUE exported for the probe
  bool IgnoreHangup = false;           // run it as under nohup
  int Width = 80;
  int Height = 25;
};

class ProbeRun {
 public:
  explicit ProbeRun(TmuxSession& Tmux) : T_(Tmux) {}

  // Starts the probe and waits until its screen shows.
  bool Start(const ProbeOptions& Options = {});

  std::vector<std::string> Log();
  std::vector<uint16_t> KeyWords();
  // Waits until the log has at least Count key words.
  bool WaitForKeys(size_t Count, double Seconds = 10);
  bool WaitForLog(const std::string& Line, double Seconds = 10);
  bool ScreenShows(const std::string& Text);
  bool WaitForScreen(const std::string& Text, double Seconds = 10);

  pid_t Pid();
  // The script has ended and written the probe's exit status (128 + n after signal n).
  bool WaitForEnd(double Seconds = 10);
  int Status();
  std::string SttyBefore();
  std::string SttyAfter();

 private:
  TmuxSession& T_;
};

// Whether a process has ended (gone or a zombie), and whether it is stopped.
bool ProcessGone(pid_t Pid);
bool ProcessStopped(pid_t Pid);

}  // namespace e2e
