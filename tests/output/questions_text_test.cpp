// AskText on the bottom row: the prompt and a 37-cell field over the command bar, the
// answer as edited or the initial text after Esc, the key that ended it in PromptKey, and
// the bars drawn again afterwards with the cursor hidden.
#include <gtest/gtest.h>

#include <string>

#include "output/questions.h"
#include "reading/bars.h"
#include "tests/support/program_fixture.h"

namespace {

// Scheme 4 gives white-on-black prompts, so the prompt, the blue field and the bars differ.
const support::Legend Colours = {{"", 0x07}, {"bar", 0x1E}, {"p", 0x0F}, {"f", 0x1F}};

class AskText : public ::testing::Test {
 protected:
  AskText() : T("@phrases off\n@scheme 4\n@title Questions\nText\n") {
    T.OpenBook();
    reading::DrawBars(T.P);
    CommandBar = support::Snapshot(T.M(), Colours, 25, 25);
  }
  // Asks with Keys typed; false when the script ran dry before the question ended.
  bool Ask(std::string_view Keys, std::string_view Initial = "old") {
    T.Front().Script(Keys);
    support::RunOutcome R =
        T.Run([&](viewer::Program& P) { Answer = output::AskText(P, "Text to find: ", Initial); });
    return !R.Ended;
  }

  support::ProgramUnderTest T;
  std::string CommandBar;
  std::string Answer;
};

TEST_F(AskText, AsksOnTheBottomRowOverTheCommandBar) {
  ASSERT_FALSE(Ask("abc"));  // still asking when the keys run out
  support::ExpectRows(T.M(), 25, R"(
    |{p: Text to find: }{f:abc                                  }{bar: <P>rint             <Q>uit }|
                              ^
  )",
                      Colours);
}

struct Ending {
  const char* Name;
  const char* Keys;
  const char* Answer;
  uint8_t PromptKey;
};

class AskTextEndings : public AskText, public ::testing::WithParamInterface<Ending> {};

TEST_P(AskTextEndings, GiveTheAnswerAndTheEndingKey) {
  const Ending& E = GetParam();
  ASSERT_TRUE(Ask(E.Keys));
  EXPECT_EQ(Answer, E.Answer);
  EXPECT_EQ(T.P.Questions.PromptKey, E.PromptKey);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AskTextEndings,
    ::testing::Values(Ending{"EnterAtOnceKeepsTheInitialText", "<Enter>", "old", 13},
                      Ending{"TypingReplacesIt", "new<Enter>", "new", 13},
                      Ending{"EditingKeepsIt", "<End>er<Enter>", "older", 13},
                      Ending{"EscGivesTheInitialTextBack", "new<Esc>", "old", 27},
                      Ending{"UpEndsLikeEnter", "up<Up>", "up", 72},
                      Ending{"DownEndsLikeEnter", "down<Down>", "down", 80},
                      Ending{"TypingStopsAt37", "abcdefghijklmnopqrstuvwxyz0123456789ABCDEF<Enter>",
                             "abcdefghijklmnopqrstuvwxyz0123456789A", 13}),
    [](const ::testing::TestParamInfo<Ending>& I) { return std::string(I.param.Name); });

TEST_F(AskText, AfterTheAnswerTheBarsAreBackAndTheCursorIsHidden) {
  ASSERT_TRUE(Ask("word<Enter>"));
  EXPECT_EQ(support::Snapshot(T.M(), Colours, 25, 25), CommandBar);
  EXPECT_FALSE(T.M().Screen().CursorVisible);
  EXPECT_EQ(T.M().Console.TextAttr, T.P.Colours.TextColour);
  EXPECT_EQ(T.M().Console.WhereX(), 1);
  EXPECT_EQ(T.M().Console.WhereY(), 1);
}

TEST_F(AskText, AnEscapedQuestionEndsTheSameWay) {
  ASSERT_TRUE(Ask("x<Esc>"));
  EXPECT_EQ(support::Snapshot(T.M(), Colours, 25, 25), CommandBar);
  EXPECT_FALSE(T.M().Screen().CursorVisible);
}

TEST(ClearBottomRow, BlanksTheRowInTheTextColour) {
  support::ProgramUnderTest T(
      "@phrases off\n@scheme 12\nText\n",
      {.Profile = support::Display(platform::DisplayProfile::VgaColour, 50)});
  T.OpenBook();
  reading::DrawBars(T.P);
  output::ClearBottomRow(T.P);
  support::ExpectRows(T.M(), 50, "|" + std::string(80, ' ') + "|", {{"", 0x1F}});
  EXPECT_EQ(support::AttrAt(T.M(), 1, 49), 0x07) << "row 49 is left as it was";
}

}  // namespace
