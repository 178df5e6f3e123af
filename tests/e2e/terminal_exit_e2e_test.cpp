// Every way out of the terminal front end gives the terminal back: the shell's modes as
// stty -g reports them, the normal screen, the cursor shown. Also suspension and
// resumption, a hangup, keys typed during a pause and a hand-over to a child.
#include <gtest/gtest.h>
#include <signal.h>

#include "tests/e2e/probe_run.h"

namespace {

// Runs a probe program in a tmux pane, ends or interrupts it by a key, a signal or the loss of the
// pane, and checks the state it leaves behind. A table drives the plain exits through one
// parameterized test; the remaining tests each walk through a single scenario. Probe works through
// the fixture's Tmux, so both see the same pane and scratch files. Keys, signals and the probe run
// asynchronously, so a test waits for a screen text, a log entry or a key count before a step that
// depends on it.
class TerminalWayOut : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  // Call it after WaitForEnd, when both stty records are written. The empty check keeps two empty
  // records from passing as equal; "0 1" is the normal screen with the cursor shown.
  void ExpectTerminalGivenBack() {
    EXPECT_FALSE(Probe.SttyBefore().empty());
    EXPECT_EQ(Probe.SttyAfter(), Probe.SttyBefore());
    EXPECT_EQ(Tmux.Query("#{alternate_on} #{cursor_flag}"), "0 1");
  }

  e2e::TmuxSession Tmux;
  // Declared after Tmux because it is built from it; members are constructed in this order and
  // destroyed in reverse.
  e2e::ProbeRun Probe{Tmux};
};

struct WayOut {
  const char* Name;
  std::vector<std::string> Args;
  std::string Key;  // sent to end it, or empty
  int Signal;       // sent to end it, or 0
  int Status;       // the shell's $? afterwards
};

// GoogleTest finds this by its name and argument type, and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const WayOut& W, std::ostream* Out) {
  *Out << W.Name;
}

// Takes the parameter through WithParamInterface, since the fixture is already a ::testing::Test
// and also serves the TEST_F cases.
class TerminalEnds : public TerminalWayOut, public ::testing::WithParamInterface<WayOut> {};

TEST_P(TerminalEnds, TerminalIsGivenBack) {
  const WayOut& W = GetParam();
  ASSERT_TRUE(Probe.Start({.Args = W.Args}));
  if (!W.Key.empty()) Tmux.SendKeys({W.Key});
  if (W.Signal != 0) kill(Probe.Pid(), W.Signal);
  ASSERT_TRUE(Probe.WaitForEnd()) << Tmux.Capture();
  EXPECT_EQ(Probe.Status(), W.Status);
  ExpectTerminalGivenBack();
}

// Each row sets either Key or Signal. A shell reports death by signal N as 128 + N, so Sigterm
// expects 128 + 15 = 143. In the ExitCode row, q arrives as key word 1071, and the 7 after the
// equals sign is the status expected.
const WayOut WaysOut[] = {
    {"ExitCode", {"--exit", "1071=7"}, "q", 0, 7},
    {"CtrlBreak", {}, "C-c", 0, 255},
    {"ExitWithoutUnwinding", {"--exit-now", "1071=254"}, "q", 0, 254},
    {"Sigterm", {}, "", SIGTERM, 128 + SIGTERM},
    {"Sighup", {}, "", SIGHUP, 128 + SIGHUP},
    {"Sigint", {}, "", SIGINT, 128 + SIGINT},
    {"Segfault", {"--signal", "1F73=11"}, "s", 0, 128 + SIGSEGV},
    {"Abort", {"--signal", "1E61=6"}, "a", 0, 128 + SIGABRT},
    // Every other signal whose default ends the process, sent from outside.
    {"Sigquit", {}, "", SIGQUIT, 128 + SIGQUIT},
    {"Sigusr1", {}, "", SIGUSR1, 128 + SIGUSR1},
    {"Sigusr2", {}, "", SIGUSR2, 128 + SIGUSR2},
    {"Sigalrm", {}, "", SIGALRM, 128 + SIGALRM},
    {"Sigvtalrm", {}, "", SIGVTALRM, 128 + SIGVTALRM},
    {"Sigprof", {}, "", SIGPROF, 128 + SIGPROF},
    {"Sigxcpu", {}, "", SIGXCPU, 128 + SIGXCPU},
    {"Sigtrap", {}, "", SIGTRAP, 128 + SIGTRAP},
    {"Sigsys", {}, "", SIGSYS, 128 + SIGSYS},
    {"Sigio", {}, "", SIGIO, 128 + SIGIO},
    {"Sigpwr", {}, "", SIGPWR, 128 + SIGPWR},
    {"Sigstkflt", {}, "", SIGSTKFLT, 128 + SIGSTKFLT},
    {"Sigrtmin", {}, "", SIGRTMIN, 128 + SIGRTMIN},
    {"Sigrtmax", {}, "", SIGRTMAX, 128 + SIGRTMAX},
};

// The names become part of the test names, as in WaysOut/TerminalEnds.TerminalIsGivenBack/Sigterm,
// so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(WaysOut, TerminalEnds, ::testing::ValuesIn(WaysOut),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A write to a pipe nobody reads, or past the file size limit, fails as a write instead.
TEST_F(TerminalWayOut, PipeAndFileSizeSignalsAreIgnored) {
  ASSERT_TRUE(Probe.Start({.Args = {"--exit", "1071=7"}}));
  kill(Probe.Pid(), SIGPIPE);
  kill(Probe.Pid(), SIGXFSZ);
  // The logged key shows that the probe outlived both signals. Status 7 below then confirms that q
  // ended it; death by SIGPIPE would have given 128 + 13 = 141.
  Tmux.SendKeys({"x"});
  ASSERT_TRUE(Probe.WaitForKeys(1)) << "still running";
  Tmux.SendKeys({"q"});
  ASSERT_TRUE(Probe.WaitForEnd()) << Tmux.Capture();
  EXPECT_EQ(Probe.Status(), 7);
  ExpectTerminalGivenBack();
}

TEST_F(TerminalWayOut, HangupEndsTheProgram) {
  ASSERT_TRUE(Probe.Start());
  // Read before the pane goes. The shell goes with the pane, so this test watches the process
  // itself instead of waiting for a status.
  const pid_t Pid = Probe.Pid();
  Tmux.KillPane();
  // Generous: a sanitizer build's exit checks for leaks, and may share a busy machine.
  EXPECT_TRUE(e2e::WaitFor([&] { return e2e::ProcessGone(Pid); }, 15));
}

TEST_F(TerminalWayOut, HangupWhileIgnoringSighupClosesTheKeyboard) {
  ASSERT_TRUE(Probe.Start({.IgnoreHangup = true}));
  const pid_t Pid = Probe.Pid();
  Tmux.KillPane();
  EXPECT_TRUE(e2e::WaitFor([&] { return e2e::ProcessGone(Pid); }, 15));
  // With SIGHUP ignored, the signal can't be what ends the probe; this entry shows that it noticed
  // the loss of its keyboard.
  EXPECT_TRUE(Probe.WaitForLog("E closed"));
}

TEST_F(TerminalWayOut, SuspendAndResumeRepaint) {
  // An interactive shell, since stopping the probe and resuming it with fg need job control.
  // Skipping the startup files keeps the prompt at the "$ " awaited below.
  ASSERT_TRUE(Tmux.Start(80, 25, "env LC_ALL=C.UTF-8 PS1='$ ' bash --norc --noprofile -i"));
  ASSERT_TRUE(e2e::WaitFor([&] { return Tmux.Capture().find("$ ") != std::string::npos; }));
  // Probe.Start is not used here, so the test types the script's part itself, under the file names
  // that Probe's helpers read.
  Tmux.SendLiteral("stty -g > " + e2e::ShellQuote(Tmux.Path("stty.before")));
  Tmux.SendKeys({"Enter"});
  Tmux.SendLiteral(e2e::ShellQuote(QUIRE_E2E_PROBE) + " --log " +
                   e2e::ShellQuote(Tmux.Path("keys.log")) + " --pid " +
                   e2e::ShellQuote(Tmux.Path("pid")));
  Tmux.SendKeys({"Enter"});
  ASSERT_TRUE(Probe.WaitForScreen("quire terminal probe")) << Tmux.Capture();
  const pid_t Pid = Probe.Pid();

  kill(Pid, SIGTSTP);
  EXPECT_TRUE(e2e::WaitFor([&] { return e2e::ProcessStopped(Pid); }));
  // Stopping must give back the normal screen too, or the shell would be typing over the probe's.
  EXPECT_TRUE(e2e::WaitFor([&] { return Tmux.Query("#{alternate_on}") == "0"; }));
  EXPECT_TRUE(Probe.WaitForScreen("Stopped")) << Tmux.Capture();

  Tmux.SendLiteral("fg");
  Tmux.SendKeys({"Enter"});
  EXPECT_TRUE(Probe.WaitForScreen("quire terminal probe")) << Tmux.Capture();
  EXPECT_EQ(Tmux.Query("#{alternate_on} #{cursor_flag}"), "1 0");
  Tmux.SendKeys({"x"});  // raw again: the key comes without Enter
  ASSERT_TRUE(Probe.WaitForKeys(1));
  EXPECT_EQ(Probe.KeyWords().back(), 0x2D78);
  EXPECT_TRUE(Probe.WaitForScreen("Last key: 2D78"));

  Tmux.SendKeys({"C-c"});
  ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ProcessGone(Pid); }));
  // $? is saved first, before another command replaces it. The rename to status comes last, so
  // WaitForEnd can't return before stty.after is written.
  Tmux.SendLiteral("echo $? > " + e2e::ShellQuote(Tmux.Path("status.part")) + "; stty -g > " +
                   e2e::ShellQuote(Tmux.Path("stty.after")) + "; mv " +
                   e2e::ShellQuote(Tmux.Path("status.part")) + " " +
                   e2e::ShellQuote(Tmux.Path("status")));
  Tmux.SendKeys({"Enter"});
  ASSERT_TRUE(Probe.WaitForEnd());
  EXPECT_EQ(Probe.Status(), 255);
  ExpectTerminalGivenBack();
}

TEST_F(TerminalWayOut, KeysTypedDuringAPauseAreTakenAfterIt) {
  ASSERT_TRUE(Probe.Start({.Args = {"--pause", "1970=300"}}));
  Tmux.SendKeys({"p"});
  // Without this wait, x and y could arrive before the pause and the test would prove nothing
  // about it.
  ASSERT_TRUE(Probe.WaitForLog("E pause-begin"));
  Tmux.SendKeys({"x", "y"});
  // Three keys: p, which began the pause, then x and y.
  ASSERT_TRUE(Probe.WaitForKeys(3));
  // The order is the point: both later keys are logged after pause-end, in the order typed, with
  // none lost or doubled.
  const std::vector<std::string> Want = {"E started",   "K 1970", "E pause-begin",
                                         "E pause-end", "K 2D78", "K 1579"};
  EXPECT_EQ(Probe.Log(), Want);
}

TEST_F(TerminalWayOut, HandOverGivesTheNormalScreenAndTakeBackRepaints) {
  ASSERT_TRUE(Probe.Start({.Args = {"--handover", "2368"}}));
  Tmux.SendKeys({"h"});
  ASSERT_TRUE(Probe.WaitForLog("E handed-over"));
  EXPECT_TRUE(Probe.WaitForScreen("child was here")) << Tmux.Capture();
  // While the child has the terminal, the normal screen is up and the cursor shown, as after an
  // exit.
  EXPECT_EQ(Tmux.Query("#{alternate_on} #{cursor_flag}"), "0 1");
  Tmux.SendLiteral("ok");
  Tmux.SendKeys({"Enter"});  // the child's line, in the shell's modes
  ASSERT_TRUE(Probe.WaitForLog("E taken-back"));
  EXPECT_TRUE(Probe.WaitForScreen("quire terminal probe")) << Tmux.Capture();
  EXPECT_EQ(Tmux.Query("#{alternate_on}"), "1");
  Tmux.SendKeys({"x"});
  // The two keys are h and x; "ok" went to the child and is not among the probe's keys.
  ASSERT_TRUE(Probe.WaitForKeys(2));
  EXPECT_EQ(Probe.KeyWords().back(), 0x2D78);
}

}  // namespace
