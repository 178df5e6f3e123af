// The quire executable: the settings from the environment, the terminal front end, the
// simulated PC with the program loaded into it (the embedded book, the program's DOS path,
// the arguments and the environment), the program's entry point run until the process
// ends, and the terminal given back. What the program wrote on the DOS screen after the
// reader last saw it (the message of a wrong command line, the ^C of Ctrl+Break) is then
// written to standard output, where DOS would have left it above its prompt.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/host_names.h"
#include "app/last_screen.h"
#include "app/main_block.h"
#include "book/bound_book.h"
#include "platform/bios/adapter.h"
#include "platform/frontend/terminal_front_end.h"
#include "platform/frontend/terminal_glyphs.h"
#include "platform/machine/program_block.h"
#include "platform/pc/pc.h"
#include "platform/pc/process.h"
#include "platform/settings/host_paths.h"
#include "platform/settings/settings.h"
#include "viewer/program.h"

extern char** environ;

namespace {

constexpr int BadSettingsExit = 2;
constexpr int NoTerminalExit = 1;

// The rows the setting gives, else the most that fit the terminal and the display.
uint8_t StartRows(const platform::Settings& S) {
  if (S.RowsGiven) return S.Profile.StartRows;
  uint8_t Rows = platform::TerminalFrontEnd::FittingRows();
  const platform::AdapterTraits& Traits = platform::TraitsOf(S.Profile.Display);
  for (uint8_t Candidate : {uint8_t(50), uint8_t(43), uint8_t(25)}) {
    if (Candidate <= Rows && Traits.SupportsStartRows(Candidate)) return Candidate;
  }
  return 25;
}

// The host environment, with PATH in DOS form so the program's searches along it work.
std::vector<std::string> DosEnvironment(const std::string& DriveCRoot) {
  std::vector<std::string> Strings;
  for (char** E = environ; E != nullptr && *E != nullptr; ++E) {
    std::string S = *E;
    if (S.starts_with("PATH=")) S = "PATH=" + viewer::DosSearchList(S.substr(5), DriveCRoot);
    Strings.push_back(std::move(S));
  }
  return Strings;
}

}  // namespace

int main(int argc, char** argv) {
  platform::Settings Settings;
  std::string Error;
  if (!platform::ParseSettings([](const char* Name) { return std::getenv(Name); }, Settings,
                               Error)) {
    std::fprintf(stderr, "quire: %s\n", Error.c_str());
    return BadSettingsExit;
  }
  Settings.Profile.StartRows = StartRows(Settings);

  const std::string HostProgram = platform::ExecutableHostPath(argv[0]);
  const std::string DriveCRoot = Settings.Profile.DriveCRoot;
  const std::string ProgramPath = viewer::DosProgramPath(HostProgram, DriveCRoot);

  std::unique_ptr<platform::TerminalFrontEnd> Front = platform::TerminalFrontEnd::Open(Error);
  if (!Front) {
    std::fprintf(stderr, "quire: %s\n", Error.c_str());
    return NoTerminalExit;
  }

  const book::BoundBook& Book = book::EmbeddedBook();
  viewer::WatchedFrontEnd Watched(*Front);
  auto Machine = std::make_unique<platform::Pc>(Watched, Settings.Profile);
  Watched.Remember(Machine->Screen());
  // The program starts in the shell's directory, as under DOS (it stays at the root when
  // that directory has no DOS name).
  const std::string HostCwd = platform::LexicallyNormal(platform::CurrentHostDirectory());
  if (const auto Cwd = viewer::DosPathOnDriveC(HostCwd, DriveCRoot)) {
    Machine->DosServices.ChangeDirectory(*Cwd);
  }
  platform::ProgramImage Image;
  Image.Book = Book.Image;
  Image.BookBytes = Book.ImageBytes;
  Image.ProgramPath = ProgramPath;
  Image.Args.assign(argv + 1, argv + argc);
  Image.Environment = DosEnvironment(DriveCRoot);
  Image.ReleaseBookPages = true;
  Image.BookFile = platform::LoadedFileRange(Book.Image, Book.ImageBytes);
  Machine->Program.Load(Image);

  auto Program = std::make_unique<viewer::Program>(*Machine, Book);
  const platform::ProcessEnd End = platform::RunProcess([&] { app::MainBlock(*Program); });

  // Plain text in the locale's character set: the terminal may no longer be ours to switch.
  const auto Glyphs = platform::terminal::LocaleGlyphs("", "", "");
  const std::string Left = Watched.WrittenSince(
      Machine->Screen(), [&](std::string_view Codes) { return Glyphs->PlainText(Codes); });
  Front->Shutdown();
  if (!Left.empty()) {
    std::fputs(Left.c_str(), stdout);
    std::fflush(stdout);
  }
  return End.ExitCode;
}
