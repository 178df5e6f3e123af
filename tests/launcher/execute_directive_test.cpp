// A directive's run as the reader sees it: "Executing" and the name on the cleared DOS
// screen while the child runs, the return prompt on the last row (or none with -P), the
// terminal handed over and taken back, the full-screen reports of a program that is not
// found, lacks memory or cannot run, and the rows the screen had before.
#include <gtest/gtest.h>

#include "launcher/run_directives.h"
#include "platform/machine/memory_control_block.h"
#include "reading/bars.h"
#include "reading/line_drawing.h"
#include "tests/launcher/launcher_fixture.h"
#include "tests/support/screen_snapshot.h"

namespace launcher::testing {
namespace {

// Callers pass one directive, so SelectAndRun starts it at once without the selection prompt.
// "Text above." lands on row 2 and the directive line on row 3, where only "Run it" shows.
std::string Book(const std::string& Directive) {
  return "@title Runs\nText above.\n" + Directive + "Run it\n";
}

class RunningADirective : public ::testing::Test {
 protected:
  // Draws the bars and text first, so a row found blank afterwards proves that the run cleared it.
  // The scripted keys answer the waits; a wait after the last key ends the program and sets Ended,
  // so an empty script tells whether a key was asked for.
  support::RunOutcome X(LaunchedProgram& T, std::string_view Keys) {
    T.Front().Script(Keys);
    return T.Run([](viewer::Program& P) {
      reading::DrawBars(P);
      reading::RedrawText(P);
      SelectAndRun(P);
    });
  }
  // Trims both ends, so it tells what a row says but not in which column; a blank row gives an
  // empty string.
  std::string Row(LaunchedProgram& T, int R) {
    std::string Text = support::RowText(T.M(), R);
    while (!Text.empty() && Text.back() == ' ') Text.pop_back();
    size_t Start = Text.find_first_not_of(' ');
    return Start == std::string::npos ? std::string() : Text.substr(Start);
  }
};

TEST_F(RunningADirective, TheChildRunsUnderExecutingAndThePromptWaitsUnderIt) {
  LaunchedProgram T(Book("[X:qchild record out.txt]"));
  std::string During;
  // Row 1 is read from inside the hook, since the screen after the run cannot show what stood
  // there while the child was running.
  T.M().DosServices.WhileChildRuns = [&](platform::Pc&) { During = Row(T, 1); };
  support::RunOutcome R = X(T, "");
  EXPECT_EQ(During, "Executing QCHILD");
  EXPECT_TRUE(T.HostExists("out.txt"));
  ASSERT_TRUE(R.Ended) << "waiting for the key";
  EXPECT_EQ(Row(T, 25), "Press any key to return to text viewer");
  // The prompt has 38 characters, so centring leaves (80 - 38) / 2 = 21 columns before it and its
  // first letter falls on column 22.
  EXPECT_EQ(support::AttrAt(T.M(), 22, 25), 0x0E);
  EXPECT_EQ(Row(T, 1), "Executing QCHILD");
  EXPECT_EQ(T.Front().HandOverCount(), 1u);
  EXPECT_EQ(T.Front().TakeBackCount(), 0u) << "the child's output still shows";
}

TEST_F(RunningADirective, AKeyTakesTheDisplayBackWithTheText) {
  LaunchedProgram T(Book("[X:QCHILD exit 4]"));
  support::RunOutcome R = X(T, " ");
  EXPECT_FALSE(R.Ended);
  EXPECT_EQ(T.P.Launcher.ExecResult, 0) << "its exit code is not looked at";
  EXPECT_EQ(T.Front().TakeBackCount(), 1u);
  EXPECT_EQ(Row(T, 3), "Run it");
  EXPECT_EQ(support::AttrAt(T.M(), 1, 1), T.P.Colours.BarColour) << "the bars are back";
}

TEST_F(RunningADirective, NoPauseAndNoSwapRunDirectlyWithoutTheWait) {
  LaunchedProgram T(Book("[X -p -s:QCHILD exit 0]"));
  // Stays 0 if the child never starts, which the size comparison below then catches.
  uint16_t BlockDuring = 0;
  T.M().DosServices.WhileChildRuns = [&](platform::Pc& M) {
    BlockDuring = platform::MemoryControlBlock(M.Mem, M.Program.ProgramMcbSegment()).Size();
  };
  support::RunOutcome R = X(T, "");
  EXPECT_FALSE(R.Ended) << "no key was waited for";
  EXPECT_EQ(BlockDuring, T.M().Program.BlockParagraphs()) << "the viewer stayed whole";
  EXPECT_EQ(T.M().EmsServices.HandlesInUse(), 0u);
  EXPECT_EQ(T.Front().TakeBackCount(), 1u);
}

TEST_F(RunningADirective, ASwappedRunGivesTheChildTheMemory) {
  LaunchedProgram T(Book("[X -P:QCHILD exit 0]"));
  uint16_t BlockDuring = 0;
  T.M().DosServices.WhileChildRuns = [&](platform::Pc& M) {
    BlockDuring = platform::MemoryControlBlock(M.Mem, M.Program.ProgramMcbSegment()).Size();
  };
  X(T, "");
  EXPECT_EQ(BlockDuring, platform::ResidentHeadParagraphs);
  EXPECT_EQ(T.M().EmsServices.HandlesInUse(), 0u) << "released after the run";
}

struct Report {
  // Doubles as the test's name suffix, so it takes only letters, digits and underscores, and picks
  // the child's size: renaming NotEnoughMemory means changing the comparison in the test body too.
  const char* Name;
  std::string Directive;
  std::vector<std::string> Rows;  // from row 10
};

void PrintTo(const Report& R, std::ostream* Out) {
  *Out << R.Name;
}

class RunningADirectiveReport : public RunningADirective,
                                public ::testing::WithParamInterface<Report> {};

TEST_P(RunningADirectiveReport, IsCentredInYellowOnACleanScreen) {
  LaunchedProgram T(Book(GetParam().Directive));
  T.Machine.Drive.WriteFile("text.com", "not a program\n");
  // With execute permission set, only the contents are left to stop the run, so the file is found
  // but cannot be executed.
  std::filesystem::permissions(T.Machine.Drive.HostPath("text.com"),
                               std::filesystem::perms::owner_all);
  // 0xF000 paragraphs of 16 bytes are 960 KiB, more than the 640 KiB of conventional memory under
  // DOS; 0x1000 are 64 KiB, so the other cases fail for their own reasons.
  T.M().DosServices.ChildParagraphs =
      GetParam().Name == std::string("NotEnoughMemory") ? 0xF000 : 0x1000;
  support::RunOutcome R = X(T, "");
  ASSERT_TRUE(R.Ended) << "waiting for a key";
  for (size_t I = 0; I < GetParam().Rows.size(); ++I)
    EXPECT_EQ(Row(T, int(10 + I)), GetParam().Rows[I]);
  EXPECT_EQ(Row(T, 9), "");
  EXPECT_EQ(Row(T, 1), "") << "the screen was cleared";
  EXPECT_EQ(support::AttrAt(T.M(), 1, 1), 0x07);
  // Column 40 lies inside every centred first row: even the shortest, 26 characters, spans about
  // columns 28 to 53.
  EXPECT_EQ(support::AttrAt(T.M(), 40, 10), 0x0E);
  EXPECT_EQ(T.Front().HandOverCount(), 0u) << "no child got the terminal";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RunningADirectiveReport,
    ::testing::Values(
        Report{"NotFound", "[X:nothing.exe]", {"NOTHING.EXE not found.  Press any key."}},
        Report{"NoName", "[X: x]", {"not found.  Press any key."}},
        Report{"NotEnoughMemory",
               "[X -S:QCHILD]",
               {"Not enough memory to run program.", "Consider increasing the availability of",
                "either EMS memory or disk space on current drive.", "Press any key."}},
        Report{"CannotExecute", "[X:TEXT.COM]", {"Cannot execute TEXT.COM   Press any key."}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(RunningADirective, ASwapThatFailsBeforeTheRunIsReportedAndNothingRuns) {
  LaunchedProgram T(Book("[X:QCHILD record out.txt]"));
  T.M().EmsServices.InjectFailure(0x44, 0x80);
  X(T, "");
  // A failed swap gives 1, apart from the 2 and 3 that the program search tests expect for a
  // missing file and a missing directory.
  EXPECT_EQ(T.P.Launcher.ExecResult, 1);
  EXPECT_EQ(Row(T, 10), "Cannot execute QCHILD   Press any key.");
  EXPECT_FALSE(T.HostExists("out.txt")) << "no direct run follows";
}

TEST_F(RunningADirective, AChildThatLeftAGraphicsModeComesBackInFiftyRows) {
  LaunchedProgram T(Book("[X -P:QCHILD exit 0]"),
                    {.Profile = support::Display(platform::DisplayProfile::VgaColour, 50)});
  // Without 50 rows at the start, the checks after the run would not show that they were restored.
  ASSERT_EQ(T.P.Reading.ScreenRows, 50);
  T.M().DosServices.WhileChildRuns = [](platform::Pc& M) { M.Video.Mode = 0x12; };
  X(T, "");
  EXPECT_EQ(T.P.Reading.ScreenRows, 50);
  // The viewer's row count and the machine's are separate values, so each is checked.
  EXPECT_EQ(T.M().Video.Rows, 50);
  EXPECT_EQ(T.M().Video.Mode, 3);
  EXPECT_EQ(support::AttrAt(T.M(), 1, 50), T.P.Colours.BarColour) << "the command bar on row 50";
}

}  // namespace
}  // namespace launcher::testing
