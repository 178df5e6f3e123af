// The real quire in a terminal: it takes the terminal over, pages and scrolls the default
// book, changes the colour scheme with Alt+C, quits with Q and gives the terminal back as
// it found it. A wrong command line leaves its message on the shell's screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/pane_cells.h"
#include "tests/e2e/tmux_harness.h"

namespace {

const std::string Quire = std::string(QUIRE_BINARY_DIR) + "/quire";

class QuireSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(e2e::FileExists(Quire)) << Quire << " is not built";
  }

  // Runs a copy of quire in the scratch directory (so its resume file lands there) with Args
  // (shell words, redirections too) and the environment assignments Env, recording the
  // terminal's modes before and after it and its exit status; the pane stays open after.
  bool Start(const std::string& Args = "", const std::string& Env = "") {
    std::filesystem::copy_file(Quire, Tmux.Path("quire"));
    std::ostringstream S;
    S << "#!/bin/sh\nulimit -c 0\nexport LC_ALL=C.UTF-8\n";
    S << "cd " << e2e::ShellQuote(Tmux.Path("")) << "\n";
    S << "stty -g > stty.before\n";
    S << Env << " ./quire " << Args << "\ncode=$?\n";
    S << "stty -g > stty.after\necho $code > status.part\nmv status.part status\n";
    S << "exec sleep 600\n";
    std::ofstream(Tmux.Path("run.sh")) << S.str();
    return Tmux.Start(80, 25, "sh " + e2e::ShellQuote(Tmux.Path("run.sh")));
  }
  bool WaitForEnd() {
    return e2e::WaitFor([&] { return e2e::FileExists(Tmux.Path("status")); });
  }
  int Status() { return std::atoi(e2e::ReadFile(Tmux.Path("status")).c_str()); }
  std::string Row(size_t R) {
    const std::vector<std::string> Lines = Tmux.CaptureLines();
    return R < Lines.size() ? Lines[R] : std::string();
  }
  // Waits until the command bar's position display (columns 4 to 8) shows Line as the last
  // line in view.
  bool WaitForLastLine(int Line) {
    std::string Shown = std::to_string(Line);
    Shown.insert(0, 5 - Shown.size(), ' ');
    return e2e::WaitFor([&] {
      std::string Bar = Row(24);
      Bar.resize(80, ' ');  // the terminal keeps no erased cells
      return Bar.substr(3, 5) == Shown;
    });
  }
  e2e::PaneCell TitleCell() {
    const std::vector<e2e::PaneRow> Rows = e2e::ParsePane(Tmux.Capture(true));
    return Rows.empty() || Rows[0].empty() ? e2e::PaneCell{} : e2e::Folded(Rows[0][0]);
  }

  e2e::TmuxSession Tmux;
};

TEST_F(QuireSession, PagesScrollsChangesColoursAndQuits) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(e2e::WaitFor([&] { return Tmux.Query("#{alternate_on}") == "1"; }));
  // From the section menu Enter opens the first section; Home is the top of the book.
  Tmux.SendKeys({"Enter"});
  Tmux.SendKeys({"Home"});
  Tmux.SendKeys({"NPage"});
  ASSERT_TRUE(WaitForLastLine(45)) << Tmux.Capture();
  Tmux.SendKeys({"Down"});
  ASSERT_TRUE(WaitForLastLine(46)) << Tmux.Capture();
  EXPECT_TRUE(Row(0).starts_with("The quire guide")) << Tmux.Capture();

  // Scheme 0's bars are black on light grey, the terminal's own colours reversed; the
  // book's own scheme 1 has them white on blue.
  EXPECT_TRUE(TitleCell().Reverse);
  EXPECT_EQ(TitleCell().Bg, -1);
  Tmux.SendKeys({"M-c"});
  ASSERT_TRUE(e2e::WaitFor([&] { return TitleCell().Bg == 4; })) << Tmux.Capture(true);
  EXPECT_EQ(TitleCell().Fg, 15);
  EXPECT_TRUE(Row(0).starts_with("The quire guide"));

  Tmux.SendKeys({"q"});
  ASSERT_TRUE(WaitForEnd()) << Tmux.Capture();
  EXPECT_EQ(Status(), 0);
  EXPECT_FALSE(e2e::ReadFile(Tmux.Path("stty.before")).empty());
  EXPECT_EQ(e2e::ReadFile(Tmux.Path("stty.after")), e2e::ReadFile(Tmux.Path("stty.before")));
  EXPECT_EQ(Tmux.Query("#{alternate_on} #{cursor_flag}"), "0 1");
  EXPECT_EQ(Tmux.Capture().find("The quire guide"), std::string::npos) << Tmux.Capture();
  // The resume file beside the program: C:\...\QUIRE.EXE keeps it as QUIRE.|||.
  EXPECT_EQ(e2e::ReadFile(Tmux.Path("QUIRE.|||")).size(), 69u);
}

TEST_F(QuireSession, AWrongColourLeavesItsMessageOnTheShellScreen) {
  ASSERT_TRUE(Start("19"));
  ASSERT_TRUE(WaitForEnd()) << Tmux.Capture();
  EXPECT_EQ(Status(), 0);
  EXPECT_EQ(Row(0), "Valid colours 0..18") << Tmux.Capture();
  EXPECT_EQ(e2e::ReadFile(Tmux.Path("stty.after")), e2e::ReadFile(Tmux.Path("stty.before")));
  EXPECT_EQ(Tmux.Query("#{alternate_on} #{cursor_flag}"), "0 1");
  EXPECT_FALSE(e2e::FileExists(Tmux.Path("QUIRE.|||")));
}

// Ctrl+Break ends the program with exit code 255; the ^C it echoes stays on the shell's
// screen, and no resume file is written.
TEST_F(QuireSession, CtrlBreakEndsWithItsCaret) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(e2e::WaitFor([&] { return Tmux.Query("#{alternate_on}") == "1"; }));
  Tmux.SendKeys({"Enter"});
  Tmux.SendKeys({"C-c"});
  ASSERT_TRUE(WaitForEnd()) << Tmux.Capture();
  EXPECT_EQ(Status(), 255);
  EXPECT_EQ(Row(0), "^C") << Tmux.Capture();
  EXPECT_EQ(e2e::ReadFile(Tmux.Path("stty.after")), e2e::ReadFile(Tmux.Path("stty.before")));
  EXPECT_EQ(Tmux.Query("#{alternate_on} #{cursor_flag}"), "0 1");
  EXPECT_FALSE(e2e::FileExists(Tmux.Path("QUIRE.|||")));
}

TEST_F(QuireSession, ABadSettingIsRefusedBeforeTheScreenIsTouched) {
  ASSERT_TRUE(Start("2> bad.err", "QUIRE_ROWS=44"));
  ASSERT_TRUE(WaitForEnd());
  EXPECT_EQ(Status(), 2);
  const std::string Error = e2e::ReadFile(Tmux.Path("bad.err"));
  EXPECT_NE(Error.find("QUIRE_ROWS"), std::string::npos) << Error;
  EXPECT_EQ(std::count(Error.begin(), Error.end(), '\n'), 1) << Error;
  EXPECT_EQ(e2e::ReadFile(Tmux.Path("stty.after")), e2e::ReadFile(Tmux.Path("stty.before")));
}

}  // namespace
