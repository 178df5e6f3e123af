// The script and its files: run.sh, pid, stty.before, stty.after and status (written
// last, so its presence means the end), all in the harness's scratch directory.
#include "tests/e2e/quire_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {

// Writes a shell script into the scratch directory, runs it in the pane, then answers a test's
// questions by polling the pane's text and the files the script leaves. Start comes first and
// removes an earlier run's status and pid, so the waits can't be met by old results. Status and
// SttyKept mean something only once WaitForEnd has returned true.
bool QuireRun::Start(const QuireOptions& O) {
  const std::string Quire = std::string(QUIRE_BINARY_DIR) + "/quire";
  std::filesystem::copy_file(Quire, T_.Path("quire"),
                             std::filesystem::copy_options::overwrite_existing);
  std::error_code Ignored;
  std::filesystem::remove(T_.Path("status"), Ignored);
  std::filesystem::remove(T_.Path("pid"), Ignored);
  std::ostringstream S;
  S << "#!/bin/sh\nulimit -c 0\nexport LC_ALL=C.UTF-8\n";
  if (!O.Term.empty()) S << "export TERM=" << ShellQuote(O.Term) << "\n";
  S << "cd " << ShellQuote(T_.Path("")) << "\n";
  S << "stty -g > stty.before\n";
  // The inner shell writes its own pid, then exec turns it into quire, so the file holds quire's
  // pid. Limits bind that shell alone, and the script can still write its files.
  S << O.Env << " sh -c " << ShellQuote(O.Limits + "\necho $$ > pid\nexec ./quire " + O.Args)
    << "\ncode=$?\n";
  // The rename keeps a reader from finding status half written, and comes after stty.after is
  // complete.
  S << "stty -g > stty.after\necho $code > status.part\nmv status.part status\n";
  S << O.After << "\nexec sleep 600\n";
  std::ofstream(T_.Path("run.sh")) << S.str();
  if (!T_.Start(O.Width, O.Height, "sh " + ShellQuote(T_.Path("run.sh")))) return false;
  if (!O.Term.empty() || O.Width < 80 || O.Height < 25) {
    return WaitFor([&] { return Pid() > 0; });
  }
  return WaitFor([&] { return T_.Query("#{alternate_on}") == "1"; });
}

pid_t QuireRun::Pid() {
  return pid_t(std::atoi(ReadFile(T_.Path("pid")).c_str()));
}

bool QuireRun::Shows(const std::string& Text) {
  return T_.Capture().find(Text) != std::string::npos;
}

bool QuireRun::WaitToShow(const std::string& Text, double Seconds) {
  return WaitFor([&] { return Shows(Text); }, Seconds);
}

std::string QuireRun::Row(size_t R) {
  const std::vector<std::string> Lines = T_.CaptureLines();
  return R < Lines.size() ? Lines[R] : std::string();
}

bool QuireRun::WaitForLastLine(int Line, size_t BarRow) {
  std::string Shown = std::to_string(Line);
  // Right-aligned in five columns: 45 becomes "   45". Line may have at most five digits.
  Shown.insert(0, 5 - Shown.size(), ' ');
  return WaitFor([&] {
    std::string Bar = Row(BarRow);
    Bar.resize(80, ' ');  // the terminal keeps no erased cells
    return Bar.substr(3, 5) == Shown;
  });
}

bool QuireRun::WaitForEnd(double Seconds) {
  return WaitFor([&] { return FileExists(T_.Path("status")); }, Seconds);
}

int QuireRun::Status() {
  return std::atoi(ReadFile(T_.Path("status")).c_str());
}

bool QuireRun::SttyKept() {
  const std::string Before = ReadFile(T_.Path("stty.before"));
  // The empty check keeps two empty readings from passing as equal.
  return !Before.empty() && ReadFile(T_.Path("stty.after")) == Before;
}

}  // namespace e2e
