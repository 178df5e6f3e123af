// Drives programs in a private tmux server for the end-to-end tests: a detached session of
// a given size, keys sent by name or as raw bytes, the pane read back as text or with its
// colours, and polling with a deadline for what a test expects. Each harness has its own
// server socket and scratch directory, both gone when it is destroyed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// Runs Argv (no shell) and returns its standard output; Status gets its exit status.
std::string RunCommand(const std::vector<std::string>& Argv, int* Status = nullptr);
bool TmuxAvailable();

std::string ReadFile(const std::string& Path);
bool FileExists(const std::string& Path);
// Polls Condition every few milliseconds until it holds or Seconds have passed.
bool WaitFor(const std::function<bool()>& Condition, double Seconds = 10);

class TmuxSession {
 public:
  TmuxSession();
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // A file in the scratch directory.
  std::string Path(const std::string& Name) const { return Dir_ + "/" + Name; }

  // Starts the session running ShellCommand through sh -c; the pane stays after its
  // command ends, so its last screen and modes can still be read.
  bool Start(int Width, int Height, const std::string& ShellCommand);

  void SendKeys(const std::vector<std::string>& Keys);
  void SendLiteral(const std::string& Text);
  // Bytes written to the pane as they are, given as hex pairs ("1b 5b 41").
  void SendHex(const std::string& HexBytes);
  // Pastes Text as a terminal does: line ends as carriage returns, and between the
  // bracketed-paste markers when the program has asked for them.
  void Paste(const std::string& Text);
  // The pane's visible lines, trailing blanks kept; with escapes when Colours.
  std::string Capture(bool Colours = false);
  std::vector<std::string> CaptureLines(bool Colours = false);
  // A tmux format of the pane, e.g. "#{alternate_on}".
  std::string Query(const std::string& Format);
  void Resize(int Width, int Height);
  // Closes the pane: its program sees a hangup.
  void KillPane();
  // From now on, every byte the pane's program writes is appended to the file Path too.
  bool RecordOutput(const std::string& Path);

 private:
  std::vector<std::string> Tmux(std::vector<std::string> Args) const;
  std::string Run(std::vector<std::string> Args, int* Status = nullptr) const;

  std::string Dir_;
  std::string Socket_;
  bool Started_ = false;
};

// Single-quotes Text for sh.
std::string ShellQuote(const std::string& Text);
// A captured screen's text without the blanks that end its lines: a row written with
// blanks and a row erased show alike.
std::string ShownText(const std::string& Captured);

}  // namespace e2e
