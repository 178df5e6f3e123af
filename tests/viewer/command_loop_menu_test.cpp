// The loop's keys for a book with a section menu: M, F10 and Ctrl+F7 push the position and
// open the menu, Esc opens it without a push; the menu stops automatic scrolling and turns
// it downwards; and every way out of a menu book ends with exit code 0.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

// Two sections of 60 lines; the menu opens first. Enter takes its first entry.
std::string MenuBook() {
  std::string S = "@title Menu book\n";
  for (const char* Name : {"First", "Second"}) {
    S += std::string("@section ") + Name + "\n";
    for (int I = 1; I <= 60; ++I) S += std::string(Name) + " " + std::to_string(I) + "\n";
  }
  return S;
}

struct MenuKey {
  const char* Key;
  uint8_t HistoryCount;  // after a move and the quit, which pushes once more
};

class LoopMenuKeys : public ::testing::TestWithParam<MenuKey> {};

TEST_P(LoopMenuKeys, OpenTheMenuWithOrWithoutAPush) {
  support::ProgramRun Run(MenuBook());
  // Into the text, a page on, the key, C to cancel the menu, a line on, Q.
  const support::RunOutcome End =
      Run.Run(std::string("<Enter><PgDn>") + GetParam().Key + "c<Down>q");
  EXPECT_EQ(End.ExitCode, 0);
  EXPECT_TRUE(Run.Front().ScriptDone());
  EXPECT_EQ(Run.Program().Reading.TopLine, 24);
  EXPECT_EQ(Run.Program().History.HistoryCount, GetParam().HistoryCount) << GetParam().Key;
}

INSTANTIATE_TEST_SUITE_P(Keys, LoopMenuKeys,
                         ::testing::Values(MenuKey{"m", 2}, MenuKey{"M", 2}, MenuKey{"<F10>", 2},
                                           MenuKey{"<Ctrl+F7>", 2}, MenuKey{"<Esc>", 1}));

TEST(LoopMenuKeys, TheMenuStopsAutomaticScrollingAndTurnsItDownwards) {
  support::ProgramRun Run(MenuBook());
  Run.Run("<Enter><End><Space>mcq");
  EXPECT_FALSE(Run.Program().Auto.AutoScroll);
  EXPECT_TRUE(Run.Program().Auto.AutoScrollDown);
}

TEST(LoopMenuKeys, EveryEndOfAMenuBookHasExitCodeZero) {
  for (const char* Keys :
       {"q", "<Esc>y", "<Esc>q", "<Enter>q", "<Enter><Esc>q", "<Enter>m<Esc>y"}) {
    support::ProgramRun Run(MenuBook());
    const support::RunOutcome End = Run.Run(Keys);
    EXPECT_TRUE(End.Ended) << Keys;
    EXPECT_EQ(End.Reason, platform::EndReason::Normal) << Keys;
    EXPECT_EQ(End.ExitCode, 0) << Keys;
    EXPECT_TRUE(Run.Front().ScriptDone()) << Keys;
  }
}

}  // namespace
