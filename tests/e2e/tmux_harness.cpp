// tmux runs with its own socket and an empty configuration of our own (no status line,
// panes kept after their command ends), so neither the user's tmux nor its settings take
// part. Commands are spawned without a shell.
#include "tests/e2e/tmux_harness.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// Every tmux action here becomes one short-lived tmux client process: a session method builds its
// arguments, the private socket and configuration are put in front, and RunCommand spawns the
// client and collects what it prints. A session's directory and configuration exist from
// construction, but there is no pane to act on until Start has succeeded. Nothing here waits for
// the pane's program to react to a key or a resize, so tests poll for the result with WaitFor.
extern char** environ;

namespace e2e {

namespace {

// The environment without the variables that would tie tmux to an outer tmux.
std::vector<std::string> CleanEnvironment() {
  std::vector<std::string> Out;
  for (char** E = environ; *E != nullptr; ++E) {
    const std::string_view V(*E);
    // The equals sign is part of the match, so a variable such as TMUX_TMPDIR is kept.
    if (V.starts_with("TMUX=") || V.starts_with("TMUX_PANE=")) continue;
    Out.emplace_back(V);
  }
  return Out;
}

}  // namespace

std::string RunCommand(const std::vector<std::string>& Argv, int* Status) {
  int Pipe[2];
  // Close-on-exec keeps the pipe's own descriptors out of the child; the copy that adddup2 makes
  // as its standard output stays open.
  if (pipe2(Pipe, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> Args;
  for (const std::string& A : Argv) Args.push_back(const_cast<char*>(A.c_str()));
  Args.push_back(nullptr);
  std::vector<std::string> Env = CleanEnvironment();
  std::vector<char*> EnvP;
  // These pointers lead into Env's strings, so Env must stay unchanged until the spawn has
  // returned.
  for (std::string& E : Env) EnvP.push_back(E.data());
  EnvP.push_back(nullptr);
  pid_t Child = 0;
  const int Spawned = posix_spawnp(&Child, Args[0], &Actions, nullptr, Args.data(), EnvP.data());
  posix_spawn_file_actions_destroy(&Actions);
  // The parent's write end must go before the read loop, or the loop would never see end of file.
  close(Pipe[1]);
  std::string Out;
  if (Spawned == 0) {
    char Buffer[4096];
    ssize_t N;
    // Reading to end of file comes before waitpid: a child with more output than the pipe holds
    // would block, and waiting for it first would never end.
    while ((N = read(Pipe[0], Buffer, sizeof Buffer)) > 0 || (N < 0 && errno == EINTR)) {
      if (N > 0) Out.append(Buffer, size_t(N));
    }
  }
  close(Pipe[0]);
  int WaitStatus = -1;
  if (Spawned == 0) {
    while (waitpid(Child, &WaitStatus, 0) < 0 && errno == EINTR) {
    }
  }
  // A failed spawn and a death by signal both give -1, which no exit status can be.
  if (Status != nullptr) {
    *Status = Spawned == 0 && WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : -1;
  }
  return Out;
}

bool TmuxAvailable() {
  int Status = -1;
  // Status starts at -1, so a command that could not be run counts as no tmux.
  RunCommand({"tmux", "-V"}, &Status);
  return Status == 0;
}

std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

bool FileExists(const std::string& Path) {
  return std::filesystem::exists(Path);
}

bool WaitFor(const std::function<bool()>& Condition, double Seconds) {
  const auto Deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(int64_t(Seconds * 1000));
  for (;;) {
    // The condition is tried before the clock is looked at, so it runs at least once even with
    // Seconds at 0.
    if (Condition()) return true;
    if (std::chrono::steady_clock::now() >= Deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // polling interval
  }
}

std::string ShownText(const std::string& Captured) {
  std::string Out, Line;
  for (char C : Captured) {
    if (C == '\n') {
      // On a line of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole
      // line goes. For "ab  " it gives 1, and the erase starts at 2.
      Line.erase(Line.find_last_not_of(' ') + 1);
      Out += Line + '\n';
      Line.clear();
    } else {
      Line.push_back(C);
    }
  }
  Line.erase(Line.find_last_not_of(' ') + 1);
  return Out + Line;
}

std::string ShellQuote(const std::string& Text) {
  std::string Out = "'";
  for (char C : Text) {
    if (C == '\'') {
      // A quote cannot stand inside single quotes: close them, add an escaped quote, open them
      // again. a'b becomes 'a'\''b'.
      Out += "'\\''";
    } else {
      Out += C;
    }
  }
  return Out + "'";
}

TmuxSession::TmuxSession() {
  const char* Base = std::getenv("TMPDIR");
  std::string Template =
      std::string(Base != nullptr && *Base ? Base : "/tmp") + "/quire-e2e-XXXXXX";
  // mkdtemp writes the chosen name over the X's in Template itself.
  if (mkdtemp(Template.data()) != nullptr) Dir_ = Template;
  Socket_ = Path("tmux.sock");
  std::ofstream(Path("tmux.conf")) << "set -g remain-on-exit on\n"
                                      "set -g status off\n"
                                      "set -g default-terminal tmux-256color\n"
                                      "set -g history-limit 100\n";
}

TmuxSession::~TmuxSession() {
  // The server goes first, while the directory that holds its socket still exists.
  if (Started_) Run({"kill-server"});
  std::error_code Ignored;
  if (!Dir_.empty()) std::filesystem::remove_all(Dir_, Ignored);
}

std::vector<std::string> TmuxSession::Tmux(std::vector<std::string> Args) const {
  std::vector<std::string> Out = {"tmux", "-u", "-S", Socket_, "-f", Path("tmux.conf")};
  Out.insert(Out.end(), Args.begin(), Args.end());
  return Out;
}

std::string TmuxSession::Run(std::vector<std::string> Args, int* Status) const {
  return RunCommand(Tmux(std::move(Args)), Status);
}

bool TmuxSession::Start(int Width, int Height, const std::string& ShellCommand) {
  int Status = -1;
  Run({"new-session", "-d", "-s", "main", "-x", std::to_string(Width), "-y", std::to_string(Height),
       "sh", "-c", ShellCommand},
      &Status);
  Started_ = Status == 0;
  return Started_;
}

void TmuxSession::SendKeys(const std::vector<std::string>& Keys) {
  std::vector<std::string> Args = {"send-keys", "-t", "main"};
  Args.insert(Args.end(), Keys.begin(), Keys.end());
  Run(Args);
}

void TmuxSession::SendLiteral(const std::string& Text) {
  Run({"send-keys", "-t", "main", "-l", Text});
}

void TmuxSession::SendHex(const std::string& HexBytes) {
  std::vector<std::string> Args = {"send-keys", "-t", "main", "-H"};
  std::istringstream In(HexBytes);
  std::string Byte;
  while (In >> Byte) Args.push_back(Byte);
  Run(Args);
}

void TmuxSession::Paste(const std::string& Text) {
  // The -- lets Text begin with a dash without being read as an option.
  Run({"set-buffer", "-b", "pasted", "--", Text});
  Run({"paste-buffer", "-p", "-d", "-b", "pasted", "-t", "main"});
}

std::string TmuxSession::Capture(bool Colours) {
  std::vector<std::string> Args = {"capture-pane", "-p", "-N", "-t", "main"};
  if (Colours) Args.push_back("-e");
  return Run(Args);
}

std::vector<std::string> TmuxSession::CaptureLines(bool Colours) {
  std::vector<std::string> Lines;
  std::istringstream In(Capture(Colours));
  std::string Line;
  while (std::getline(In, Line)) Lines.push_back(Line);
  return Lines;
}

std::string TmuxSession::Query(const std::string& Format) {
  std::string Out = Run({"display-message", "-p", "-t", "main", Format});
  while (!Out.empty() && (Out.back() == '\n' || Out.back() == '\r')) Out.pop_back();
  return Out;
}

void TmuxSession::Resize(int Width, int Height) {
  Run({"resize-window", "-t", "main", "-x", std::to_string(Width), "-y", std::to_string(Height)});
}

void TmuxSession::KillPane() {
  Run({"kill-pane", "-t", "main"});
}

bool TmuxSession::RecordOutput(const std::string& Path) {
  int Status = 0;
  // tmux gives this command to a shell, hence the quoting.
  Run({"pipe-pane", "-o", "-t", "main", "cat >> " + ShellQuote(Path)}, &Status);
  return Status == 0;
}

}  // namespace e2e
