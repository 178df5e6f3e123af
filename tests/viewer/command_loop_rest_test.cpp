// A reader at rest waits for its key without a limit: a long quiet spell in the text view,
// the section menu or at a question shows the screen once, not once per timer tick. The
// headless front end's virtual clock lets the spell pass at once.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/screen_snapshot.h"
#include "tests/viewer/menu_test_books.h"

namespace {

struct Rest {
  const char* Name;
  const char* Before;  // keys that bring the reader to the place it rests in
  const char* Shows;   // text on the screen there
};

class AtRest : public ::testing::TestWithParam<Rest> {};

uint32_t PresentsFor(const std::string& Script) {
  support::ProgramRun Run(menutest::MenuBook(12, 30));
  Run.Run(Script);
  return Run.Front().PresentCount();
}

TEST_P(AtRest, AQuietSpellShowsTheScreenOnce) {
  const std::string Before = GetParam().Before;
  {
    support::ProgramRun Run(menutest::MenuBook(12, 30));
    Run.Run(Before);
    std::string Screen;
    for (int Row = 1; Row <= 25; ++Row) Screen += support::RowText(Run.Pc(), Row) + "\n";
    EXPECT_NE(Screen.find(GetParam().Shows), std::string::npos) << Screen;
  }
  const uint32_t Busy = PresentsFor(Before + "<Esc>q");
  const uint32_t Rested = PresentsFor(Before + "<wait 5000><Esc>q");
  EXPECT_LE(Rested, Busy + 1) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(Places, AtRest,
                         ::testing::Values(Rest{"text view", "<Enter>", "Line 1 "},
                                           Rest{"section menu", "<Enter>m", "Entry 12"},
                                           Rest{"question", "<Enter>f", "Text to find:"}),
                         [](const auto& Info) {
                           std::string N = Info.param.Name;
                           for (char& C : N) C = C == ' ' ? '_' : C;
                           return N;
                         });

TEST(AtRest, AutomaticScrollingStillStepsThroughTheSpell) {
  support::ProgramRun Run(menutest::MenuBook(12, 30));
  Run.Run("<Enter>1<wait 220>q");
  EXPECT_TRUE(Run.Program().Auto.AutoScroll);
  EXPECT_GE(Run.Program().Reading.TopLine, 10);
}

}  // namespace
