// The real quire where the host meets the reader: a terminate signal, a hang-up signal and
// a closed window end it as its own quit does and keep the reading position; a file size
// limit makes a send a failed write; a paste is typed text in a prompt and nothing
// elsewhere; keys typed while the too-small notice shows are dropped; a terminal without
// an alternate screen is left cleared with the cursor at the top.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "tests/e2e/probe_run.h"
#include "tests/e2e/quire_run.h"
#include "tests/e2e/tmux_harness.h"

namespace {

constexpr char ExitFromText = 0;
constexpr char ExitFromMenu = 1;

// The bytes the process has read so far, its terminal's among them.
uint64_t BytesRead(pid_t Pid) {
  const std::string Io = e2e::ReadFile("/proc/" + std::to_string(Pid) + "/io");
  const size_t At = Io.find("rchar: ");
  return At == std::string::npos ? 0 : std::stoull(Io.substr(At + 7));
}

class QuireEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  // From the section menu to the first section, a page on: lines 23 to 45 in view.
  void ReadOnAPage() {
    ASSERT_TRUE(Quire.WaitToShow("Contents")) << Tmux.Capture();
    Tmux.SendKeys({"Enter"});
    ASSERT_TRUE(Quire.WaitForLastLine(23)) << Tmux.Capture();
    Tmux.SendKeys({"NPage"});
    ASSERT_TRUE(Quire.WaitForLastLine(45)) << Tmux.Capture();
  }
  void ExpectTerminalGivenBack() {
    EXPECT_TRUE(Quire.SttyKept());
    EXPECT_EQ(Tmux.Query("#{alternate_on} #{cursor_flag}"), "0 1");
  }
  // A second run on the same drive asks to continue and, answered Y, stands where the
  // first ended.
  void ExpectTheNextRunContinuesAtLine45() {
    e2e::TmuxSession Again;
    std::filesystem::copy_file(Tmux.Path("QUIRE.|||"), Again.Path("QUIRE.|||"));
    e2e::QuireRun Next(Again);
    ASSERT_TRUE(Next.Start());
    ASSERT_TRUE(Next.WaitToShow("Continue where you left off last time? (Y/N)")) << Again.Capture();
    Again.SendKeys({"y"});
    EXPECT_TRUE(Next.WaitForLastLine(45)) << Again.Capture();
  }

  e2e::TmuxSession Tmux;
  e2e::QuireRun Quire{Tmux};
};

TEST_F(QuireEdges, TerminateSignalInTheTextViewEndsAsAQuitFromThere) {
  ASSERT_TRUE(Quire.Start());
  ReadOnAPage();
  kill(Quire.Pid(), SIGTERM);
  ASSERT_TRUE(Quire.WaitForEnd()) << Tmux.Capture();
  EXPECT_EQ(Quire.Status(), 128 + SIGTERM);
  ExpectTerminalGivenBack();
  const std::string Record = Quire.ResumeRecord();
  ASSERT_EQ(Record.size(), 69u);
  EXPECT_EQ(Record[0], ExitFromText);
  ExpectTheNextRunContinuesAtLine45();
}

TEST_F(QuireEdges, HangUpSignalInTheMenuEndsAsAQuitFromTheMenu) {
  ASSERT_TRUE(Quire.Start());
  ASSERT_TRUE(Quire.WaitToShow("Contents")) << Tmux.Capture();
  kill(Quire.Pid(), SIGHUP);
  ASSERT_TRUE(Quire.WaitForEnd()) << Tmux.Capture();
  EXPECT_EQ(Quire.Status(), 128 + SIGHUP);
  ExpectTerminalGivenBack();
  const std::string Record = Quire.ResumeRecord();
  ASSERT_EQ(Record.size(), 69u);
  EXPECT_EQ(Record[0], ExitFromMenu);
}

TEST_F(QuireEdges, ClosingTheWindowKeepsTheReadingPosition) {
  ASSERT_TRUE(Quire.Start());
  ReadOnAPage();
  const pid_t Pid = Quire.Pid();
  Tmux.KillPane();
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ProcessGone(Pid); }));
  ASSERT_TRUE(e2e::WaitFor([&] { return Quire.ResumeRecord().size() == 69; }));
  EXPECT_EQ(Quire.ResumeRecord()[0], ExitFromText);
  ExpectTheNextRunContinuesAtLine45();
}

TEST_F(QuireEdges, CtrlBreakStillEndsWithoutAResumeRecord) {
  ASSERT_TRUE(Quire.Start());
  ReadOnAPage();
  Tmux.SendKeys({"C-c"});
  ASSERT_TRUE(Quire.WaitForEnd()) << Tmux.Capture();
  EXPECT_EQ(Quire.Status(), 255);
  EXPECT_FALSE(e2e::FileExists(Tmux.Path("QUIRE.|||")));
}

// Past the limit the write fails (SIGXFSZ is ignored), and the send says so.
TEST_F(QuireEdges, AFileSizeLimitMakesTheSendAFileWriteError) {
  ASSERT_TRUE(Quire.Start({.Limits = "ulimit -f 4"}));
  ReadOnAPage();
  Tmux.SendKeys({"t"});
  ASSERT_TRUE(Quire.WaitToShow("<W>hole manuscript")) << Tmux.Capture();
  Tmux.SendKeys({"w"});
  ASSERT_TRUE(Quire.WaitToShow("Filename to send to:")) << Tmux.Capture();
  Tmux.SendLiteral("book.txt");
  Tmux.SendKeys({"Enter"});
  ASSERT_TRUE(Quire.WaitToShow("File write error")) << Tmux.Capture();
  Tmux.SendKeys({"Space"});
  ASSERT_TRUE(e2e::WaitFor([&] { return !Quire.Shows("File write error"); })) << Tmux.Capture();
  Tmux.SendKeys({"q"});
  ASSERT_TRUE(Quire.WaitForEnd()) << Tmux.Capture();
  EXPECT_EQ(Quire.Status(), 0);
  ExpectTerminalGivenBack();
  EXPECT_GT(e2e::ReadFile(Tmux.Path("book.txt")).size(), 0u);
}

// Three lines pasted into the find prompt: their characters fill its field, their line
// ends answer nothing, and the letters after them open nothing. At the end the shell
// gets its pastes unbracketed again.
TEST_F(QuireEdges, APasteIntoThePromptIsTypedTextOnly) {
  ASSERT_TRUE(Quire.Start({.After = "head -n 1 > after.txt"}));
  ReadOnAPage();
  Tmux.SendKeys({"f"});
  ASSERT_TRUE(Quire.WaitToShow("Text to find:")) << Tmux.Capture();
  Tmux.Paste("alpha\nTout.txt\nbeta\n");
  ASSERT_TRUE(Quire.WaitToShow("Text to find: alphaTout.txtbeta")) << Tmux.Capture();
  Tmux.SendKeys({"x"});  // typed after the paste: the prompt still has it
  ASSERT_TRUE(Quire.WaitToShow("Text to find: alphaTout.txtbetax")) << Tmux.Capture();
  EXPECT_FALSE(Quire.Shows("<G>lobal or <L>ocal")) << Tmux.Capture();
  Tmux.SendKeys({"Escape"});
  ASSERT_TRUE(e2e::WaitFor([&] { return !Quire.Shows("Text to find:"); })) << Tmux.Capture();
  EXPECT_TRUE(Quire.WaitForLastLine(45)) << "no search ran";
  Tmux.SendKeys({"q"});
  ASSERT_TRUE(Quire.WaitForEnd()) << Tmux.Capture();
  EXPECT_EQ(Quire.Status(), 0);
  EXPECT_FALSE(e2e::FileExists(Tmux.Path("out.txt")));
  Tmux.Paste("shell line\n");
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ReadFile(Tmux.Path("after.txt")) == "shell line\n"; }))
      << e2e::ReadFile(Tmux.Path("after.txt"));
}

TEST_F(QuireEdges, APasteInTheTextViewIsDroppedWhole) {
  ASSERT_TRUE(Quire.Start());
  ReadOnAPage();
  Tmux.Paste("q\nT\nf\n  \x1b[6~ M\n");
  Tmux.SendKeys({"Down"});
  ASSERT_TRUE(Quire.WaitForLastLine(46)) << Tmux.Capture();
  EXPECT_EQ(Quire.Pid() > 0 && !e2e::ProcessGone(Quire.Pid()), true) << "still reading";
  EXPECT_FALSE(Quire.Shows("<W>hole manuscript")) << Tmux.Capture();
  EXPECT_FALSE(Quire.Shows("Text to find:")) << Tmux.Capture();
}

// While the notice shows the reader sees no screen: Q and PgDn are dropped, not done.
// Ctrl+Break still ends the program, so a terminal that cannot grow is no trap.
TEST_F(QuireEdges, KeysTypedWhileTheNoticeShowsAreDropped) {
  ASSERT_TRUE(Quire.Start());
  ReadOnAPage();
  Tmux.Resize(60, 20);
  ASSERT_TRUE(Quire.WaitToShow("quire needs a terminal of 80 x 25")) << Tmux.Capture();
  const uint64_t Before = BytesRead(Quire.Pid());
  Tmux.SendKeys({"NPage", "q", "f"});
  // Only once quire has read them does the terminal grow again.
  ASSERT_TRUE(e2e::WaitFor([&] { return BytesRead(Quire.Pid()) >= Before + 6; }));
  Tmux.Resize(80, 25);
  ASSERT_TRUE(e2e::WaitFor([&] { return !Quire.Shows("quire needs a terminal"); }))
      << Tmux.Capture();
  EXPECT_TRUE(Quire.WaitForLastLine(45)) << Tmux.Capture();
  EXPECT_FALSE(Quire.Shows("Text to find:")) << Tmux.Capture();
  EXPECT_FALSE(e2e::ProcessGone(Quire.Pid()));
  Tmux.SendKeys({"Down"});
  ASSERT_TRUE(Quire.WaitForLastLine(46)) << "keys act again" << Tmux.Capture();

  Tmux.Resize(60, 20);
  ASSERT_TRUE(Quire.WaitToShow("quire needs a terminal of 80 x 25")) << Tmux.Capture();
  Tmux.SendKeys({"C-c"});
  ASSERT_TRUE(Quire.WaitForEnd()) << Tmux.Capture();
  EXPECT_EQ(Quire.Status(), 255);
}

// A program that ended without turning its mouse reports off leaves them on in the
// terminal. A click's reports, in the first encoding and in SGR's, type nothing into the
// reader and turn the reports off, so the terminal selects with the mouse again. At the
// end every mouse mode is off, the encodings too.
TEST_F(QuireEdges, AMouseReportTypesNothingAndTurnsTheReportsOff) {
  ASSERT_TRUE(Quire.Start({.Limits = "printf '\\033[?1000h\\033[?1003h\\033[?1006h'"}));
  const std::string Reports = "#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}";
  ReadOnAPage();
  EXPECT_NE(Tmux.Query(Reports), "000") << "on until a report comes";
  const std::string Before = Tmux.Capture(true);
  // Press and release at column 21, row 5, each way; typed, "5" would start automatic
  // scrolling.
  Tmux.SendHex("1b 5b 4d 20 35 25 1b 5b 4d 23 35 25");
  Tmux.SendHex("1b 5b 3c 30 3b 32 31 3b 35 4d 1b 5b 3c 30 3b 32 31 3b 35 6d");
  // A line on and back, after the reports: the screen is as it was.
  Tmux.SendKeys({"Down"});
  ASSERT_TRUE(Quire.WaitForLastLine(46)) << Tmux.Capture();
  EXPECT_EQ(Tmux.Query(Reports), "000");
  Tmux.SendKeys({"Up"});
  ASSERT_TRUE(Quire.WaitForLastLine(45)) << Tmux.Capture();
  EXPECT_EQ(Tmux.Capture(true), Before);
  Tmux.SendKeys({"q"});
  ASSERT_TRUE(Quire.WaitForEnd()) << Tmux.Capture();
  EXPECT_EQ(Quire.Status(), 0);
  EXPECT_EQ(Tmux.Query("#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}"
                       "#{mouse_sgr_flag}"),
            "0000");
}

// Without an alternate screen the reader's last screen does not stay behind.
TEST_F(QuireEdges, WithoutAnAlternateScreenTheScreenIsLeftClear) {
  ASSERT_TRUE(Quire.Start({.Term = "vt220"}));
  ASSERT_TRUE(Quire.WaitToShow("Contents")) << Tmux.Capture();
  Tmux.SendKeys({"q"});
  ASSERT_TRUE(Quire.WaitForEnd()) << Tmux.Capture();
  EXPECT_EQ(Quire.Status(), 0);
  EXPECT_TRUE(Quire.SttyKept());
  EXPECT_EQ(e2e::ShownText(Tmux.Capture()).find_first_not_of('\n'), std::string::npos)
      << Tmux.Capture();
  EXPECT_EQ(Tmux.Query("#{cursor_x} #{cursor_y} #{cursor_flag}"), "0 0 1");
}

}  // namespace
