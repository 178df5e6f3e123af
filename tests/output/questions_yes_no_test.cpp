// AskYesNo on the bottom row: the question with the current answer's letter under the
// cursor, only Y, N and Enter (which takes the letter shown) answering, every other key,
// Esc and every extended key included, ignored; the bars drawn again afterwards.
#include <gtest/gtest.h>

#include <string>

#include "output/questions.h"
#include "reading/bars.h"
#include "tests/support/program_fixture.h"

namespace {

const support::Legend Colours = {{"", 0x07}, {"bar", 0x1E}, {"p", 0x0F}};

class AskYesNo : public ::testing::Test {
 protected:
  AskYesNo() : T("@phrases off\n@scheme 4\n@title Questions\nText\n") {
    T.OpenBook();
    reading::DrawBars(T.P);
    CommandBar = support::Snapshot(T.M(), Colours, 25, 25);
  }
  // Asks with Answer as the current answer; false when the keys ran out first.
  bool Ask(std::string_view Keys) {
    T.Front().Script(Keys);
    support::RunOutcome R =
        T.Run([&](viewer::Program& P) { output::AskYesNo(P, "Pause after each page", Answer); });
    return !R.Ended;
  }

  support::ProgramUnderTest T;
  std::string CommandBar;
  bool Answer = false;
};

TEST_F(AskYesNo, ShowsTheCurrentAnswerUnderTheCursor) {
  ASSERT_FALSE(Ask(""));
  support::ExpectRows(T.M(), 25, R"(
    |{p: Pause after each page ? (Y/N) N }{bar:, <F>ind, <R>epeat, <P>rint             <Q>uit }|
                                       ^
  )",
                      Colours);
  Answer = true;
  ASSERT_FALSE(Ask(""));
  EXPECT_EQ(support::RowText(T.M(), 25, 1, 33), " Pause after each page ? (Y/N) Y ");
}

struct Answering {
  const char* Name;
  bool Before;
  const char* Keys;
  bool After;
  uint8_t DialogKey;
};

class AskYesNoKeys : public AskYesNo, public ::testing::WithParamInterface<Answering> {};

TEST_P(AskYesNoKeys, OnlyYNAndEnterAnswer) {
  const Answering& C = GetParam();
  Answer = C.Before;
  ASSERT_TRUE(Ask(C.Keys)) << "the question did not end";
  EXPECT_EQ(Answer, C.After);
  EXPECT_EQ(T.P.Questions.DialogKey, C.DialogKey);
  EXPECT_TRUE(T.Front().ScriptDone());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AskYesNoKeys,
    ::testing::Values(Answering{"EnterKeepsNo", false, "<Enter>", false, 13},
                      Answering{"EnterKeepsYes", true, "<Enter>", true, 13},
                      Answering{"YSetsYes", false, "Y", true, 'Y'},
                      Answering{"LowerYSetsYes", false, "y", true, 'Y'},
                      Answering{"LowerNSetsNo", true, "n", false, 'N'},
                      Answering{"IgnoredKeysFirst", true, "<Esc><F1><Up><Down>xq <Tab>n", false,
                                'N'},
                      // Shift+F6 reports the scan code 59h, the code of "Y".
                      Answering{"ExtendedKeysNeverAnswer", false, "<Shift+F6><Enter>", false, 13}),
    [](const ::testing::TestParamInfo<Answering>& I) { return std::string(I.param.Name); });

TEST_F(AskYesNo, AfterTheAnswerTheBarsAreBackAndTheCursorIsHidden) {
  ASSERT_TRUE(Ask("y"));
  EXPECT_EQ(support::Snapshot(T.M(), Colours, 25, 25), CommandBar);
  EXPECT_FALSE(T.M().Screen().CursorVisible);
  EXPECT_EQ(T.M().Console.TextAttr, T.P.Colours.TextColour);
}

}  // namespace
