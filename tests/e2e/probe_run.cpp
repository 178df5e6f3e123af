// The probe's script and files live in the harness's scratch directory: keys.log, pid,
// stty.before, stty.after and status (written last, so its presence means the end).
#include "tests/e2e/probe_run.h"

#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e {

// Runs the probe through a generated shell script and reads the results back from files in the
// session's scratch directory. Start writes the script, launches it in the pane and waits for the
// pid file; the waiting methods then poll, reading the file or the screen afresh at each try.
// Status and SttyAfter are complete only after WaitForEnd has returned true. ProcessGone and
// ProcessStopped ask the system about the process itself and need nothing from the script.
bool ProbeRun::Start(const ProbeOptions& O) {
  std::ostringstream S;
  S << "#!/bin/sh\n";
  // An ignored signal stays ignored in the programs a shell starts, so the probe begins with
  // SIGHUP ignored.
  if (O.IgnoreHangup) S << "trap '' HUP\n";
  S << "ulimit -c 0\n";
  S << "export LC_ALL=C.UTF-8\n";
  if (!O.Term.empty()) S << "export TERM=" << ShellQuote(O.Term) << "\n";
  for (const std::string& E : O.Env) S << "export " << ShellQuote(E) << "\n";
  S << "stty -g > " << ShellQuote(T_.Path("stty.before")) << "\n";
  S << ShellQuote(QUIRE_E2E_PROBE) << " --log " << ShellQuote(T_.Path("keys.log")) << " --pid "
    << ShellQuote(T_.Path("pid"));
  for (const std::string& A : O.Args) S << " " << ShellQuote(A);
  // Taken at once, since the stty that follows replaces $? with its own status.
  S << "\ncode=$?\n";
  S << "stty -g > " << ShellQuote(T_.Path("stty.after")) << "\n";
  // Written under another name and renamed, so a waiter that sees the status file never finds it
  // still empty.
  S << "echo $code > " << ShellQuote(T_.Path("status.part")) << "\n";
  S << "mv " << ShellQuote(T_.Path("status.part")) << " " << ShellQuote(T_.Path("status")) << "\n";
  S << "exec sleep 600\n";  // a live pane keeps reporting its cursor
  std::ofstream(T_.Path("run.sh")) << S.str();
  if (!T_.Start(O.Width, O.Height, "sh " + ShellQuote(T_.Path("run.sh")))) return false;
  // In a pane smaller than 80 x 25 the pid file alone counts as started; the title text is not
  // waited for.
  return WaitFor([&] { return FileExists(T_.Path("pid")); }) &&
         (O.Width < 80 || O.Height < 25 || WaitForScreen("quire terminal probe"));
}

std::vector<std::string> ProbeRun::Log() {
  std::vector<std::string> Lines;
  std::istringstream In(ReadFile(T_.Path("keys.log")));
  std::string Line;
  while (std::getline(In, Line)) Lines.push_back(Line);
  return Lines;
}

std::vector<uint16_t> ProbeRun::KeyWords() {
  std::vector<uint16_t> Words;
  for (const std::string& L : Log()) {
    // "K 2D78" gives 0x2D78; event lines, which begin with E, are passed over.
    if (L.starts_with("K ")) Words.push_back(uint16_t(std::stoul(L.substr(2), nullptr, 16)));
  }
  return Words;
}

bool ProbeRun::WaitForKeys(size_t Count, double Seconds) {
  return WaitFor([&] { return KeyWords().size() >= Count; }, Seconds);
}

bool ProbeRun::WaitForLog(const std::string& Line, double Seconds) {
  return WaitFor(
      [&] {
        for (const std::string& L : Log()) {
          if (L == Line) return true;
        }
        return false;
      },
      Seconds);
}

bool ProbeRun::ScreenShows(const std::string& Text) {
  return T_.Capture().find(Text) != std::string::npos;
}

bool ProbeRun::WaitForScreen(const std::string& Text, double Seconds) {
  return WaitFor([&] { return ScreenShows(Text); }, Seconds);
}

pid_t ProbeRun::Pid() {
  return pid_t(std::atoi(ReadFile(T_.Path("pid")).c_str()));
}

bool ProbeRun::WaitForEnd(double Seconds) {
  return WaitFor([&] { return FileExists(T_.Path("status")); }, Seconds);
}

int ProbeRun::Status() {
  return std::atoi(ReadFile(T_.Path("status")).c_str());
}
std::string ProbeRun::SttyBefore() {
  return ReadFile(T_.Path("stty.before"));
}
std::string ProbeRun::SttyAfter() {
  return ReadFile(T_.Path("stty.after"));
}

namespace {

char ProcessState(pid_t Pid) {
  const std::string Stat = ReadFile("/proc/" + std::to_string(Pid) + "/stat");
  // The state letter follows the program name in parentheses. The name may itself hold a ")", so
  // the last one is the right one.
  const size_t Close = Stat.rfind(')');
  if (Close == std::string::npos || Close + 2 >= Stat.size()) return '\0';
  return Stat[Close + 2];
}

}  // namespace

bool ProcessGone(pid_t Pid) {
  // kill takes zero and negative numbers as process groups, so a pid that was not read never
  // counts as gone.
  if (Pid <= 0) return false;
  if (kill(Pid, 0) != 0 && errno == ESRCH) return true;
  const char State = ProcessState(Pid);
  // A zombie still answers kill(Pid, 0), so its state decides; no state at all means the /proc
  // entry has vanished in between.
  return State == '\0' || State == 'Z' || State == 'X';
}

bool ProcessStopped(pid_t Pid) {
  return ProcessState(Pid) == 'T';
}

}  // namespace e2e
