// Automatic scrolling on the headless front end's virtual clock: one step, the position
// display and a pause of AutoScrollDelay milliseconds while no key waits; a key typed in a
// pause is taken when the pause is over; at either end of the book it stops and turns.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/screen_snapshot.h"

namespace {

struct Steps {
  const char* Script;
  uint16_t TopLine;
  uint64_t NowMs;  // the clock when the Q is taken
};

class AutoScrollSteps : public ::testing::TestWithParam<Steps> {};

TEST_P(AutoScrollSteps, OneStepPerPause) {
  support::ProgramRun Run(support::NumberedBook(200));
  Run.Run(std::string(GetParam().Script) + "q");
  EXPECT_EQ(Run.Program().Reading.TopLine, GetParam().TopLine);
  EXPECT_EQ(Run.Front().NowMs(), GetParam().NowMs);
  EXPECT_TRUE(Run.Program().Auto.AutoScroll);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AutoScrollSteps,
                         ::testing::Values(
                             // The first step comes at once, then one every 66 ms.
                             Steps{"<Space><wait 660>", 11, 660},
                             Steps{"<Space><wait 661>", 12, 726},
                             // A key typed 34 ms into the second pause waits for its end.
                             Steps{"<Space><wait 100>", 3, 132},
                             // The digits: 22 ms a step for 1, 198 ms for 9.
                             Steps{"1<wait 220>", 11, 220}, Steps{"9<wait 1980>", 11, 1980},
                             // A digit while scrolling changes the speed at once.
                             Steps{"<Space><wait 132>1<wait 66>", 6, 198}));

TEST(AutoScroll, ADigitKeepsTheDirectionAndSpaceStops) {
  support::ProgramRun Run(support::NumberedBook(200));
  Run.Run("<End><Space><wait 132>3<wait 132> q");
  const viewer::Program& P = Run.Program();
  EXPECT_EQ(P.Reading.TopLine, 174);  // four steps up from 178
  EXPECT_FALSE(P.Auto.AutoScroll);
  EXPECT_FALSE(P.Auto.AutoScrollDown);
  EXPECT_EQ(P.Auto.AutoScrollDelay, 66);
}

// 30 lines in a window of 23: the last window starts at line 8.
TEST(AutoScroll, StopsAtTheEndAndRunsBackUpToLineOne) {
  support::ProgramRun Run(support::NumberedBook(30));
  Run.Run("<Space><wait 5000>q");
  EXPECT_EQ(Run.Program().Reading.TopLine, 8);
  EXPECT_FALSE(Run.Program().Auto.AutoScroll);
  EXPECT_FALSE(Run.Program().Auto.AutoScrollDown);

  Run.Run("<Space><wait 5000><Space><wait 5000>q");
  EXPECT_EQ(Run.Program().Reading.TopLine, 1);
  EXPECT_FALSE(Run.Program().Auto.AutoScroll);
  EXPECT_TRUE(Run.Program().Auto.AutoScrollDown);
}

TEST(AutoScroll, AStepUpwardsOnLineOneStopsAndTurnsDownwards) {
  support::ProgramRun Run(support::NumberedBook(200));
  Run.Run("<Down><Up><Space><wait 300>q");
  const viewer::Program& P = Run.Program();
  EXPECT_EQ(P.Reading.TopLine, 1);
  EXPECT_FALSE(P.Auto.AutoScroll);
  EXPECT_TRUE(P.Auto.AutoScrollDown);
}

// The position display follows every step, not only every key.
TEST(AutoScroll, ThePositionDisplayFollowsEachStep) {
  support::ProgramRun Run(support::NumberedBook(200));
  platform::HeadlessFrontEnd& Front = Run.Fresh();
  // The run ends at the first test for a key after the script: one step after the wait.
  Front.DryLimitMs = 1;
  Front.Script("<Space><wait 660>");
  Run.Run();
  EXPECT_EQ(Run.Program().Reading.TopLine, 12);
  EXPECT_EQ(support::RowText(Run.Pc(), 25, 1, 14), " L:   34  17% ");
}

}  // namespace
