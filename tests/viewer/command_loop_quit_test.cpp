// The quit question of a book without a section menu, and the ends of a run: its text and
// cursor on the command bar, the answers that end the program, give the text back, or are
// ignored, and exit code 0 on every normal end.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/screen_snapshot.h"

namespace {

using platform::EndReason;

TEST(QuitQuestion, StandsOnTheCommandBarWithTheCursorOnTheDefault) {
  support::ProgramRun Run(support::NumberedBook(100));
  const support::RunOutcome End = Run.Run("<Esc>");
  EXPECT_EQ(End.Reason, EndReason::ScriptExhausted);  // still waiting for the answer
  support::ExpectRows(Run.Pc(), 25, R"(
    |{q:  Quit? (Y/N) Y  }{bar:, PgUp/Dn,Hm,End, <F>ind, <R>epeat, <P>rint             <Q>uit }|
                      ^
  )",  // the cursor under the "Y", column 15 (the legend shifts the marker)
                      {{"q", 0x07}, {"bar", 0x70}});
  EXPECT_EQ(Run.Pc().Screen().CursorColumn, 14);
  EXPECT_TRUE(Run.Pc().Screen().CursorVisible);
}

TEST(QuitQuestion, TheAnswersThatEndTheProgram) {
  for (const char* Answer : {"<Enter>", "y", "Y"}) {
    support::ProgramRun Run(support::NumberedBook(100));
    const support::RunOutcome End = Run.Run(std::string("<PgDn><Esc>") + Answer);
    EXPECT_TRUE(End.Ended) << Answer;
    EXPECT_EQ(End.Reason, EndReason::Normal) << Answer;
    EXPECT_EQ(End.ExitCode, 0) << Answer;
    // The screen is given back: cleared in the start-up colour, the cursor shown at the top.
    EXPECT_EQ(support::RowText(Run.Pc(), 1), std::string(80, ' ')) << Answer;
    EXPECT_EQ(support::AttrAt(Run.Pc(), 1, 1), 0x07);
    EXPECT_TRUE(Run.Pc().Screen().CursorVisible);
    EXPECT_EQ(Run.Pc().Screen().CursorRow, 0);
  }
}

TEST(QuitQuestion, NoAndEscGiveTheTextBack) {
  for (const char* Answer : {"n", "N", "<Esc>"}) {
    support::ProgramRun Run(support::NumberedBook(100));
    const support::RunOutcome End = Run.Run(std::string("<Esc>") + Answer + "<Down>");
    EXPECT_EQ(End.Reason, EndReason::ScriptExhausted) << Answer;
    EXPECT_EQ(Run.Program().Reading.TopLine, 2) << Answer;  // the loop goes on
    EXPECT_EQ(support::RowText(Run.Pc(), 25, 1, 17), " L:   24  24% \u2191/\u2193") << Answer;
    EXPECT_FALSE(Run.Pc().Screen().CursorVisible);
  }
}

// Extended keys, even those whose scan codes are "Y" and "N" (Shift+F6, Alt+F7), and every
// other character leave the question waiting.
TEST(QuitQuestion, OtherKeysAreIgnored) {
  support::ProgramRun Run(support::NumberedBook(100));
  const support::RunOutcome End = Run.Run("<Esc><Shift+F6><Alt+F7><Down><Enter>");
  EXPECT_EQ(End.Reason, EndReason::Normal);
  EXPECT_EQ(End.ExitCode, 0);
  EXPECT_EQ(Run.Program().Reading.TopLine, 1);

  // The first run's quit left a resume file: "n" answers its question.
  const support::RunOutcome Waiting = Run.Run("n<Esc><Shift+F6><Alt+F7><Down>xq ");
  EXPECT_EQ(Waiting.Reason, EndReason::ScriptExhausted);
  EXPECT_EQ(support::RowText(Run.Pc(), 25, 1, 17), "  Quit? (Y/N) Y  ");
}

TEST(QuitQuestion, LeavesAutomaticScrollingAsItWas) {
  support::ProgramRun Run(support::NumberedBook(200));
  Run.Run("<Space><Esc>nq");
  EXPECT_TRUE(Run.Program().Auto.AutoScroll);
}

TEST(ProgramEnds, QGivesTheScreenBackWithExitCodeZero) {
  support::ProgramRun Run(support::NumberedBook(100));
  const support::RunOutcome End = Run.Run("<PgDn>q");
  EXPECT_TRUE(End.Ended);
  EXPECT_EQ(End.Reason, EndReason::Normal);
  EXPECT_EQ(End.ExitCode, 0);
  EXPECT_EQ(support::RowText(Run.Pc(), 25), std::string(80, ' '));
  EXPECT_TRUE(Run.Pc().Screen().CursorVisible);
}

}  // namespace
