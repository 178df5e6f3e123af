// The real quire in a real terminal (tmux) shows, cell for cell, the text the simulated
// screen holds after the same keys: the terminal writer's scrolls, erases, saved cursor and
// cheap moves leave nothing stale, for terminal descriptions with and without back colour
// erase and multi-line scrolls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/tmux_harness.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_snapshot.h"

namespace {

const std::string Quire = std::string(QUIRE_BINARY_DIR) + "/quire";

std::string DefaultBook() {
  std::ifstream In(std::string(QUIRE_SOURCE_DIR) + "/book/default/quire-guide.book");
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

struct Key {
  const char* Tmux;
  const char* Script;
};

// Reading keys that move the text; Down and Up most, as a reader uses them.
const Key Keys[] = {{"Down", "<Down>"}, {"Down", "<Down>"},   {"Down", "<Down>"},  {"Up", "<Up>"},
                    {"Up", "<Up>"},     {"NPage", "<PgDn>"},  {"PPage", "<PgUp>"}, {"+", "+"},
                    {"-", "-"},         {"Right", "<Right>"}, {"Left", "<Left>"},  {"End", "<End>"},
                    {"Home", "<Home>"}};

// The simulated screen's rows after Script, as the terminal's text shows them.
std::string Expected(const std::string& Book, const std::string& Script) {
  support::ProgramRun Run(Book);
  Run.Run(Script);
  std::string Out;
  std::istringstream In(support::Snapshot(Run.Pc()));
  std::string Line;
  while (std::getline(In, Line)) {
    if (Line.size() < 2 || Line.front() != '|') continue;  // the cursor line
    Line = Line.substr(1, Line.size() - 2);
    Out += Line + "\n";
  }
  return e2e::ShownText(Out);
}

class TerminalAgrees : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(e2e::FileExists(Quire)) << Quire << " is not built";
  }
  e2e::TmuxSession Tmux;
};

TEST_P(TerminalAgrees, WithTheSimulatedScreenAfterEveryFewKeys) {
  std::filesystem::copy_file(Quire, Tmux.Path("quire"));
  std::ostringstream S;
  S << "#!/bin/sh\nexport LC_ALL=C.UTF-8 TERM=" << GetParam() << "\n";
  S << "cd " << e2e::ShellQuote(Tmux.Path("")) << "\nexec ./quire\n";
  std::ofstream(Tmux.Path("run.sh")) << S.str();
  ASSERT_TRUE(Tmux.Start(80, 25, "sh " + e2e::ShellQuote(Tmux.Path("run.sh"))));
  const std::string Book = DefaultBook();

  // Keys typed before the program has the terminal would meet the shell's modes.
  const std::string First = Expected(Book, "");
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ShownText(Tmux.Capture()) == First; }))
      << Tmux.Capture();
  std::string Script = "<Enter>";  // from the section menu into the text
  Tmux.SendKeys({"Enter"});
  std::mt19937 Rng(2026);
  for (int Batch = 0; Batch < 8; ++Batch) {
    for (int I = 0; I < 8; ++I) {
      const Key& K = Keys[Rng() % (sizeof Keys / sizeof *Keys)];
      Tmux.SendKeys({K.Tmux});
      Script += K.Script;
    }
    const std::string Want = Expected(Book, Script);
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ShownText(Tmux.Capture()) == Want; }))
        << "after " << Script << "\nthe terminal shows\n"
        << e2e::ShownText(Tmux.Capture()) << "\nthe screen holds\n"
        << Want;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalAgrees,
                         ::testing::Values("xterm-256color", "screen", "linux"));

// What the pane held before the start, and whether it was left on the alternate screen (as
// a program that crashed there leaves it).
struct LeftBehind {
  const char* Term;
  bool OnAlternate;
};

void PrintTo(const LeftBehind& L, std::ostream* Out) {
  *Out << L.Term << (L.OnAlternate ? " on the alternate screen" : "");
}

class FirstScreen : public ::testing::TestWithParam<LeftBehind> {
 protected:
  void SetUp() override {
    if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  e2e::TmuxSession Tmux;
};

// A plain book's first screen, its blanks the terminal's own, over a pane full of coloured
// lines with the colour left on: the first screen is all there is, whether entering the
// alternate screen cleared it or not.
TEST_P(FirstScreen, HidesWhatThePaneHeldBefore) {
  const std::string Book = support::NumberedBook(60);
  std::ofstream(Tmux.Path("book.txt")) << Book;
  std::filesystem::copy_file(QUIRE_TEST_VIEWER, Tmux.Path("viewer"));
  std::ostringstream S;
  S << "#!/bin/sh\nexport LC_ALL=C.UTF-8 TERM=" << GetParam().Term << "\n";
  S << "cd " << e2e::ShellQuote(Tmux.Path("")) << "\n";
  S << "export QUIRE_DRIVE_C=" << e2e::ShellQuote(Tmux.Path("")) << " QUIRE_TEST_BOOK=book.txt\n";
  if (GetParam().OnAlternate) S << "printf '\\033[?1049h'\n";
  S << "for i in $(seq 30); do printf '\\033[44m%080d\\n' $i; done\nexec ./viewer\n";
  std::ofstream(Tmux.Path("run.sh")) << S.str();
  ASSERT_TRUE(Tmux.Start(80, 25, "sh " + e2e::ShellQuote(Tmux.Path("run.sh"))));
  const std::string First = Expected(Book, "");
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ShownText(Tmux.Capture()) == First; }))
      << "the terminal shows\n"
      << e2e::ShownText(Tmux.Capture()) << "\nthe screen holds\n"
      << First;
}

INSTANTIATE_TEST_SUITE_P(Terminals, FirstScreen,
                         ::testing::Values(LeftBehind{"xterm-256color", false},
                                           LeftBehind{"xterm-256color", true},
                                           LeftBehind{"tmux-256color", true},
                                           LeftBehind{"linux", false}, LeftBehind{"vt220", false}),
                         [](const auto& Info) {
                           std::string Name = Info.param.Term;
                           for (char& C : Name)
                             if (C == '-') C = '_';
                           return Name + (Info.param.OnAlternate ? "_OnAlternate" : "");
                         });

}  // namespace
