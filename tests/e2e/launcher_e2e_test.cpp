// Run directives in a real terminal. The viewer hands the terminal over as a shell-out:
// "Executing" and the name, the child's output on the normal screen, the return prompt
// under it, and the viewer's screen back whole after a key. Children that change the
// terminal's settings, use the alternate screen, die by a signal or cannot run at all;
// afterwards no descriptor was given to the child, no zombie is left, and the shell gets
// its terminal back as it was. The default book's own directive runs from the real quire.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/pane_cells.h"
#include "tests/e2e/probe_run.h"
#include "tests/e2e/tmux_harness.h"

namespace {

// Only the last test runs this program; the others start the test viewer on a small book of their
// own.
const std::string Quire = std::string(QUIRE_BINARY_DIR) + "/quire";
const std::string Prompt = "Press any key to return to text viewer";

// The processes whose parent is Pid (zombies included).
std::vector<std::string> ChildrenOf(pid_t Pid) {
  std::vector<std::string> Found;
  DIR* D = opendir("/proc");
  if (D == nullptr) return Found;
  while (dirent* E = readdir(D)) {
    // Entries of /proc that begin with a digit are processes; the rest are system files.
    if (E->d_name[0] < '0' || E->d_name[0] > '9') continue;
    std::ifstream Stat(std::string("/proc/") + E->d_name + "/stat");
    std::string Line;
    std::getline(Stat, Line);
    // The second field of stat is the command's name in brackets, and it may itself hold spaces
    // and brackets. Searching from the end finds the true close: in "42 (a) b) Z 7" the state is Z
    // and the parent 7. A process that ended since readdir gives an empty line and is passed over.
    const size_t Close = Line.rfind(')');
    if (Close == std::string::npos) continue;
    std::istringstream Rest(Line.substr(Close + 2));
    std::string State;
    pid_t Parent = 0;
    Rest >> State >> Parent;
    if (Parent == Pid) Found.push_back(std::string(E->d_name) + " " + State);
  }
  closedir(D);
  return Found;
}

int LocalYear() {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  return Local.tm_year + 1900;
}

// The descriptors Pid holds open.
std::vector<std::string> DescriptorsOf(pid_t Pid) {
  std::vector<std::string> Found;
  // With an error code given, a directory that cannot be opened yields an empty list and no
  // exception, so a caller has to check that the list is not empty.
  std::error_code Ec;
  for (const auto& E :
       std::filesystem::directory_iterator("/proc/" + std::to_string(Pid) + "/fd", Ec)) {
    Found.push_back(E.path().filename().string());
  }
  // Directory order is not fixed, and two lists can be compared only once both are sorted. The
  // order is that of strings, with 10 before 2, which is enough for that.
  std::sort(Found.begin(), Found.end());
  return Found;
}

class LauncherSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    // The link puts the child program into the directory that serves as drive C:, where the
    // directive finds it as QCHILD.
    std::filesystem::create_symlink(QUIRE_TEST_CHILD, Tmux.Path("qchild"));
  }

  // Runs Program (a copy in the scratch directory, which is also drive C:) on the book
  // Source, with the environment assignments Env; records the terminal's modes before and
  // after, the viewer's pid and its exit status.
  bool Start(const std::string& Source, const std::string& Env = "", int Height = 25,
             const std::string& Program = QUIRE_TEST_VIEWER) {
    std::ofstream(Tmux.Path("book.txt")) << Source;
    std::filesystem::copy_file(Program, Tmux.Path("viewer"));
    std::ostringstream S;
    S << "#!/bin/sh\nulimit -c 0\nexport LC_ALL=C.UTF-8\n";
    S << "cd " << e2e::ShellQuote(Tmux.Path("")) << "\n";
    S << "export QUIRE_DRIVE_C=" << e2e::ShellQuote(Tmux.Path("")) << " QUIRE_TEST_BOOK=book.txt\n";
    S << "stty -g > stty.before\necho shell before\n";
    S << Env << " sh -c 'echo $$ > pid; exec ./viewer'\ncode=$?\n";
    S << "stty -g > stty.after\necho $code > status.part\nmv status.part status\n";
    S << "exec sleep 600\n";
    std::ofstream(Tmux.Path("run.sh")) << S.str();
    return Tmux.Start(80, Height, "sh " + e2e::ShellQuote(Tmux.Path("run.sh"))) &&
           e2e::WaitFor([&] { return Tmux.Query("#{alternate_on}") == "1" && Shows("Run it"); });
  }
  bool Shows(const std::string& Text) { return Tmux.Capture().find(Text) != std::string::npos; }
  bool WaitToShow(const std::string& Text) {
    return e2e::WaitFor([&] { return Shows(Text); });
  }
  bool AlternateScreen() { return Tmux.Query("#{alternate_on}") == "1"; }
  pid_t ViewerPid() { return pid_t(std::atoi(e2e::ReadFile(Tmux.Path("pid")).c_str())); }
  // The child's output and the prompt on the normal screen, then the viewer back as it was.
  void ExpectShellOutAndReturn(const std::string& Before, const std::string& ChildSays) {
    ASSERT_TRUE(e2e::WaitFor([&] { return !AlternateScreen() && Shows(Prompt); }))
        << Tmux.Capture();
    const std::vector<std::string> Lines = Tmux.CaptureLines();
    size_t Executing = Lines.size(), Said = Lines.size(), Waits = Lines.size();
    for (size_t I = 0; I < Lines.size(); ++I) {
      if (Lines[I].starts_with("Executing QCHILD") && Executing == Lines.size()) Executing = I;
      if (!ChildSays.empty() && Lines[I].find(ChildSays) != std::string::npos) Said = I;
      if (Lines[I].find(Prompt) != std::string::npos) Waits = I;
    }
    EXPECT_LT(Executing, Waits) << Tmux.Capture();
    if (!ChildSays.empty()) {
      EXPECT_LT(Executing, Said) << Tmux.Capture();
      EXPECT_LT(Said, Waits) << Tmux.Capture();
    }
    EXPECT_TRUE(ChildrenOf(ViewerPid()).empty())
        << "a child is left: " << ChildrenOf(ViewerPid())[0];
    Tmux.SendKeys({"Space"});
    ASSERT_TRUE(e2e::WaitFor([&] {
      return AlternateScreen() && e2e::ShownText(Tmux.Capture()) == e2e::ShownText(Before);
    })) << Tmux.Capture();
  }
  void QuitAndExpectTerminalBack() {
    Tmux.SendKeys({"q"});
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::FileExists(Tmux.Path("status")); }))
        << Tmux.Capture();
    EXPECT_EQ(e2e::ReadFile(Tmux.Path("status")), "0\n");
    EXPECT_FALSE(e2e::ReadFile(Tmux.Path("stty.before")).empty());
    EXPECT_EQ(e2e::ReadFile(Tmux.Path("stty.after")), e2e::ReadFile(Tmux.Path("stty.before")));
    EXPECT_EQ(Tmux.Query("#{alternate_on} #{cursor_flag}"), "0 1");
  }
  std::string Book(const std::string& Directive) {
    return "@title Launcher trial\nThe first line.\n" + Directive + "Run it\nThe last line.\n";
  }

  e2e::TmuxSession Tmux;
};

TEST_F(LauncherSession, TheChildWritesUnderExecutingAndThePromptUnderIt) {
  ASSERT_TRUE(Start(Book("[X:QCHILD record out.txt]")));
  const std::string Before = Tmux.Capture();
  const std::vector<std::string> Open = DescriptorsOf(ViewerPid());
  ASSERT_FALSE(Open.empty());
  Tmux.SendKeys({"x"});
  ExpectShellOutAndReturn(Before, "");
  EXPECT_EQ(DescriptorsOf(ViewerPid()), Open) << "the run left nothing open";
  EXPECT_NE(Tmux.Capture().find("Run it"), std::string::npos);
  std::string Recorded = e2e::ReadFile(Tmux.Path("out.txt"));
  EXPECT_NE(Recorded.find("\nfds 0 1 2\n"), std::string::npos) << Recorded;
  // The viewer ignores these two for itself only.
  const size_t Ignored = Recorded.find("\nignored");
  ASSERT_NE(Ignored, std::string::npos) << Recorded;
  const std::string IgnoredLine =
      Recorded.substr(Ignored, Recorded.find('\n', Ignored + 1) - Ignored) + " ";
  EXPECT_EQ(IgnoredLine.find(" " + std::to_string(SIGPIPE) + " "), std::string::npos)
      << IgnoredLine;
  EXPECT_EQ(IgnoredLine.find(" " + std::to_string(SIGXFSZ) + " "), std::string::npos)
      << IgnoredLine;
  QuitAndExpectTerminalBack();
  EXPECT_TRUE(Shows("shell before")) << "the shell's own screen was kept";
  EXPECT_FALSE(e2e::FileExists(Tmux.Path("svswap1.$$$")));
}

TEST_F(LauncherSession, AChildThatChangesTheTerminalsSettings) {
  ASSERT_TRUE(Start(Book("[X:QCHILD stty]"), "QUIRE_EMS_KIB=0"));
  const std::string Before = Tmux.Capture();
  Tmux.SendKeys({"x"});
  ExpectShellOutAndReturn(Before, "child changed the terminal");
  EXPECT_FALSE(e2e::FileExists(Tmux.Path("svswap1.$$$"))) << "the swap file is gone";
  QuitAndExpectTerminalBack();
}

TEST_F(LauncherSession, FiftyRowsComeBackAsFiftyRows) {
  ASSERT_TRUE(Start(Book("[X:QCHILD print fifty]"), "QUIRE_ROWS=50", 50));
  const std::string Before = Tmux.Capture();
  // Makes sure that the terminal really has 50 rows, so the later comparison with Before covers
  // all of them.
  ASSERT_EQ(Tmux.CaptureLines().size(), 50u);
  Tmux.SendKeys({"x"});
  ExpectShellOutAndReturn(Before, "fifty");
  QuitAndExpectTerminalBack();
}

TEST_F(LauncherSession, AChildOnTheAlternateScreen) {
  ASSERT_TRUE(Start(Book("[X:QCHILD altscreen]")));
  const std::string Before = Tmux.Capture();
  Tmux.SendKeys({"x"});
  // The alternate screen is in use by viewer and child alike, so only the child's text shows that
  // it is running. It then waits for Enter, and the prompt can appear only after that.
  ASSERT_TRUE(WaitToShow("child on the alternate screen")) << Tmux.Capture();
  EXPECT_TRUE(AlternateScreen());
  Tmux.SendKeys({"Enter"});
  ExpectShellOutAndReturn(Before, "");
  QuitAndExpectTerminalBack();
}

// Death by a signal counts as a run: the same "Executing", prompt and return are expected as after
// a normal end, and no message that the program cannot be executed.
TEST_F(LauncherSession, AChildKilledByASignalHasRun) {
  ASSERT_TRUE(Start(Book("[X:QCHILD signal 9]")));
  const std::string Before = Tmux.Capture();
  Tmux.SendKeys({"x"});
  ExpectShellOutAndReturn(Before, "");
  QuitAndExpectTerminalBack();
}

// A child that leaves mouse reports on, the keypad keys normal, pastes unbracketed, the
// cursor hidden and bold red on: the prompt after it is plain, the viewer's own modes
// stand again while it waits and after it, and the shell's at the end.
TEST_F(LauncherSession, ModesAChildLeavesAreSetBack) {
  ASSERT_TRUE(Start(Book("[X:QCHILD modes]")));
  const std::string Mouse =
      "#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}#{mouse_sgr_flag}";
  Tmux.SendKeys({"x"});
  ASSERT_TRUE(e2e::WaitFor([&] { return !AlternateScreen() && Shows(Prompt); })) << Tmux.Capture();
  EXPECT_EQ(Tmux.Query(Mouse), "0000") << "no mouse reports while the prompt waits";
  size_t InChildColours = 0;
  for (const e2e::PaneRow& Row : e2e::ParsePane(Tmux.Capture(true))) {
    if (e2e::RowText(Row).find(Prompt) == std::string::npos) continue;
    for (const e2e::PaneCell& C : Row) InChildColours += C.Bold || C.Fg == 1 ? 1 : 0;
  }
  EXPECT_EQ(InChildColours, 0u) << "the prompt is plain";
  Tmux.SendKeys({"Space"});
  ASSERT_TRUE(e2e::WaitFor([&] { return AlternateScreen() && Shows("Run it"); })) << Tmux.Capture();
  EXPECT_EQ(Tmux.Query(Mouse + " #{keypad_cursor_flag} #{cursor_flag}"), "0000 1 0");
  Tmux.Paste("q");  // bracketed again: a pasted letter is no command
  Tmux.SendKeys({"x"});
  ASSERT_TRUE(e2e::WaitFor([&] { return !AlternateScreen() && Shows(Prompt); })) << Tmux.Capture();
  Tmux.SendKeys({"Space"});
  ASSERT_TRUE(e2e::WaitFor([&] { return AlternateScreen() && Shows("Run it"); })) << Tmux.Capture();
  QuitAndExpectTerminalBack();
  EXPECT_EQ(Tmux.Query(Mouse + " #{keypad_cursor_flag}"), "0000 0");
}

// The window closed while a child runs with the viewer swapped out to disk: the child
// goes with it, and the viewer comes back only to end as its own quit does, its resume
// record written and the swap file removed.
TEST_F(LauncherSession, ClosingTheWindowDuringASwappedRunRemovesTheSwapFile) {
  ASSERT_TRUE(Start(Book("[X:QCHILD wait]"), "QUIRE_EMS_KIB=0"));
  Tmux.SendKeys({"x"});
  ASSERT_TRUE(WaitToShow("child waits")) << Tmux.Capture();
  ASSERT_TRUE(e2e::FileExists(Tmux.Path("svswap1.$$$"))) << "the run is swapped to disk";
  const pid_t Pid = ViewerPid();
  Tmux.KillPane();
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ProcessGone(Pid); }));
  EXPECT_FALSE(e2e::FileExists(Tmux.Path("svswap1.$$$")));
  EXPECT_EQ(e2e::ReadFile(Tmux.Path("VIEWER.|||")).size(), 69u);
}

// SIGTERM to the viewer alone while its child runs: the child is left to end, then the
// viewer ends with 128 + 15, its swap file removed and the terminal given back.
TEST_F(LauncherSession, ATerminateSignalDuringASwappedRunEndsTheViewerAfterTheChild) {
  ASSERT_TRUE(Start(Book("[X:QCHILD wait]"), "QUIRE_EMS_KIB=0"));
  Tmux.SendKeys({"x"});
  ASSERT_TRUE(WaitToShow("child waits")) << Tmux.Capture();
  ASSERT_TRUE(e2e::FileExists(Tmux.Path("svswap1.$$$"))) << "the run is swapped to disk";
  kill(ViewerPid(), SIGTERM);
  Tmux.SendLiteral("done");
  Tmux.SendKeys({"Enter"});  // the child's line
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::FileExists(Tmux.Path("status")); })) << Tmux.Capture();
  EXPECT_EQ(e2e::ReadFile(Tmux.Path("status")), "143\n");
  EXPECT_FALSE(e2e::FileExists(Tmux.Path("svswap1.$$$")));
  EXPECT_EQ(e2e::ReadFile(Tmux.Path("VIEWER.|||")).size(), 69u);
  EXPECT_EQ(e2e::ReadFile(Tmux.Path("stty.after")), e2e::ReadFile(Tmux.Path("stty.before")));
  EXPECT_EQ(Tmux.Query("#{alternate_on} #{cursor_flag}"), "0 1");
}

TEST_F(LauncherSession, AProgramThatCannotRunIsReportedOnTheViewersScreen) {
  std::ofstream(Tmux.Path("notrun.com")) << "plain text\n";
  std::filesystem::permissions(Tmux.Path("notrun.com"), std::filesystem::perms::owner_all);
  ASSERT_TRUE(Start(Book("[X:NOTRUN.COM]")));
  const std::string Before = Tmux.Capture();
  Tmux.SendKeys({"x"});
  ASSERT_TRUE(WaitToShow("Cannot execute NOTRUN.COM   Press any key.")) << Tmux.Capture();
  EXPECT_TRUE(AlternateScreen()) << "the terminal was never handed over";
  Tmux.SendKeys({"Space"});
  ASSERT_TRUE(e2e::WaitFor([&] {
    return e2e::ShownText(Tmux.Capture()) == e2e::ShownText(Before);
  })) << Tmux.Capture();
  QuitAndExpectTerminalBack();
  EXPECT_FALSE(Shows("Executing")) << Tmux.Capture();
}

TEST_F(LauncherSession, TheDefaultBooksDirectiveRunsFromTheRealQuire) {
  ASSERT_TRUE(e2e::FileExists(Quire)) << Quire << " is not built";
  std::filesystem::copy_file(Quire, Tmux.Path("quire"));
  std::ostringstream S;
  S << "#!/bin/sh\nexport LC_ALL=C.UTF-8\ncd " << e2e::ShellQuote(Tmux.Path("")) << "\n";
  S << "stty -g > stty.before\nsh -c 'echo $$ > pid; exec ./quire'\ncode=$?\n";
  S << "stty -g > stty.after\necho $code > status.part\nmv status.part status\nexec sleep 600\n";
  std::ofstream(Tmux.Path("run.sh")) << S.str();
  ASSERT_TRUE(Tmux.Start(80, 25, "sh " + e2e::ShellQuote(Tmux.Path("run.sh"))));
  ASSERT_TRUE(e2e::WaitFor([&] { return AlternateScreen(); }));
  Tmux.SendKeys({"Enter"});  // the first section from the menu
  Tmux.SendKeys({"f"});
  ASSERT_TRUE(WaitToShow("Text to find:")) << Tmux.Capture();
  Tmux.SendLiteral("see today's date");
  Tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitToShow("lobal or")) << Tmux.Capture();
  Tmux.SendKeys({"g"});
  ASSERT_TRUE(WaitToShow("Press X now to see today's date.")) << Tmux.Capture();
  const std::string Before = Tmux.Capture();
  // date may run on either side of a new year's midnight: either year is right.
  const int YearBefore = LocalYear();
  Tmux.SendKeys({"x"});
  // The guide itself quotes the prompt: the normal screen is what tells the run.
  ASSERT_TRUE(e2e::WaitFor([&] { return !AlternateScreen() && Shows(Prompt); })) << Tmux.Capture();
  const int YearAfter = LocalYear();
  EXPECT_TRUE(Shows("Executing DATE")) << Tmux.Capture();
  EXPECT_TRUE(Shows(std::to_string(YearBefore)) || Shows(std::to_string(YearAfter)))
      << "date wrote the year\n"
      << Tmux.Capture();
  Tmux.SendKeys({"Space"});
  ASSERT_TRUE(e2e::WaitFor([&] {
    return AlternateScreen() && e2e::ShownText(Tmux.Capture()) == e2e::ShownText(Before);
  })) << Tmux.Capture();
  QuitAndExpectTerminalBack();
}

}  // namespace
