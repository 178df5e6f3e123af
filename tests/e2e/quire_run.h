// One run of the real quire (a copy in the harness's scratch directory, which its resume
// file lands beside) in a tmux pane, through a shell script that records the terminal's
// modes before and after it, its pid and its exit status, then runs what a test gives it
// in the shell's modes before the pane idles.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/e2e/tmux_harness.h"

namespace e2e {

struct QuireOptions {
  std::string Args = {};    // shell words after the program's name
  std::string Env = {};     // NAME=value assignments for it
  std::string Limits = {};  // shell commands run just before it, such as "ulimit -f 4"
  std::string After = {};   // shell commands run after it has ended and its status is kept
  std::string Term = {};    // TERM for it; empty: tmux's own
  int Width = 80;
  int Height = 25;
};

class QuireRun {
 public:
  explicit QuireRun(TmuxSession& Tmux) : T_(Tmux) {}

  // Starts quire and waits until it has taken the terminal (the alternate screen on, or
  // with Term given, its pid written).
  bool Start(const QuireOptions& Options = {});
  pid_t Pid();
  bool Shows(const std::string& Text);
  bool WaitToShow(const std::string& Text, double Seconds = 10);
  // The row's text, blanks kept as the pane has them.
  std::string Row(size_t R);
  // Waits until the command bar's position display shows Line as the last line in view.
  bool WaitForLastLine(int Line, size_t BarRow = 24);
  // The script has written the exit status.
  bool WaitForEnd(double Seconds = 10);
  int Status();
  // The shell's modes are back as they were before quire started.
  bool SttyKept();
  std::string ResumeRecord() { return ReadFile(T_.Path("QUIRE.|||")); }

 private:
  TmuxSession& T_;
};

}  // namespace e2e
