// A small host program that the launcher tests run as a child, doing what its first word
// says:
//   record FILE [WORDS...]  writes its arguments, directory, open descriptors, ignored
//                           signals and the QUIRE_CHILD_MARK variable to FILE, one item
//                           a line
//   print WORDS...          writes the words on one line to standard output
//   exit N                  ends with exit code N
//   signal N                ends by signal N
//   damage FILE             cuts FILE to half its length
//   stty                    leaves the terminal without echo and line editing
//   altscreen               shows a line on the alternate screen until a key comes, then
//                           leaves it
//   wait                    writes "child waits" and reads one line
//   modes                   leaves mouse reports on, the keypad keys normal, bracketed
//                           paste off, the cursor hidden and bold red on
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Say(const std::string& Text) {
  [[maybe_unused]] ssize_t N = write(STDOUT_FILENO, Text.data(), Text.size());
}

int Record(int Argc, char** Argv) {
  FILE* Out = std::fopen(Argv[2], "w");
  if (Out == nullptr) return 3;
  std::fprintf(Out, "words %d\n", Argc - 3);
  for (int I = 3; I < Argc; ++I) std::fprintf(Out, "word %s\n", Argv[I]);
  char Cwd[4096];
  if (getcwd(Cwd, sizeof Cwd) != nullptr) std::fprintf(Out, "cwd %s\n", Cwd);
  const char* Mark = std::getenv("QUIRE_CHILD_MARK");
  std::fprintf(Out, "mark %s\n", Mark ? Mark : "(none)");
  const int OutFd = fileno(Out);
  if (DIR* D = opendir("/proc/self/fd")) {
    const int Listing = dirfd(D);
    std::string Fds;
    while (dirent* E = readdir(D)) {
      if (E->d_name[0] == '.') continue;
      int Fd = std::atoi(E->d_name);
      if (Fd == Listing || Fd == OutFd) continue;
      Fds += " " + std::to_string(Fd);
    }
    closedir(D);
    std::fprintf(Out, "fds%s\n", Fds.c_str());
  }
  std::string Ignored;
  for (int S = 1; S < NSIG; ++S) {
    struct sigaction A {};
    if (sigaction(S, nullptr, &A) == 0 && A.sa_handler == SIG_IGN)
      Ignored += " " + std::to_string(S);
  }
  std::fprintf(Out, "ignored%s\n", Ignored.c_str());
  std::fclose(Out);
  return 0;
}

int Damage(const char* Path) {
  struct stat St;
  if (stat(Path, &St) != 0) return 3;
  return truncate(Path, St.st_size / 2) == 0 ? 0 : 4;
}

int Stty() {
  termios T{};
  if (tcgetattr(STDIN_FILENO, &T) != 0) return 3;
  T.c_lflag &= ~tcflag_t(ECHO | ICANON);
  tcsetattr(STDIN_FILENO, TCSANOW, &T);
  Say("child changed the terminal\n");
  return 0;
}

int AltScreen() {
  Say("\x1b[?1049h\x1b[H\x1b[2Jchild on the alternate screen\n");
  char C;
  [[maybe_unused]] ssize_t N = read(STDIN_FILENO, &C, 1);
  Say("\x1b[?1049l");
  return 0;
}

}  // namespace

int main(int Argc, char** Argv) {
  if (Argc < 2) return 2;
  const std::string What = Argv[1];
  if (What == "record" && Argc >= 3) return Record(Argc, Argv);
  if (What == "print") {
    std::string Line;
    for (int I = 2; I < Argc; ++I) Line += (I > 2 ? " " : "") + std::string(Argv[I]);
    Say(Line + "\n");
    return 0;
  }
  if (What == "exit" && Argc >= 3) return std::atoi(Argv[2]);
  if (What == "signal" && Argc >= 3) {
    const int Signal = std::atoi(Argv[2]);
    signal(Signal, SIG_DFL);
    raise(Signal);
    return 5;
  }
  if (What == "damage" && Argc >= 3) return Damage(Argv[2]);
  if (What == "stty") return Stty();
  if (What == "altscreen") return AltScreen();
  if (What == "modes") {
    Say("\x1b[?1000h\x1b[?1006h\x1b[?1l\x1b>\x1b[?2004l\x1b[?25l\x1b[1;31mchild left its modes\n");
    return 0;
  }
  if (What == "wait") {
    Say("child waits\n");
    char Line[256];
    [[maybe_unused]] ssize_t N = read(STDIN_FILENO, Line, sizeof Line);
    return 0;
  }
  return 2;
}
