// The output range question on the bottom row: its defaults, the answers W, S, C and M and
// the ranges they give, the keys it ignores, a book without sections, M without a marked
// block, and the end of a following mark whatever the answer.
#include <gtest/gtest.h>

#include <string>

#include "output/output_range.h"
#include "tests/output/fixtures/scenario.h"

namespace {

using outputtest::Viewer;

// The view spans the whole literal, 69 characters with the closing blank, so the letter of the
// default answer stands in column 70. Tests take that column from size(), and a change of wording
// moves it.
constexpr std::string_view Question =
    " <W>hole manuscript, <S>ection, s<C>reen, or <M>arked text? (or Esc) ";

std::string TwoSections() {
  std::string S = "@title Range\n@phrases off\n@section One\n";
  for (int I = 1; I <= 60; ++I) {
    if (I == 31) S += "@section Two\n";
    S += "Line " + std::to_string(I) + "\n";
  }
  return S;
}

// True when the question ended, false when it still waited after the last of Keys.
bool Choose(Viewer& V, std::string_view Keys) {
  return V.Command(Keys, [](viewer::Program& P) { output::ChooseOutputRange(P); });
}

TEST(OutputRange, AsksOverTheWholeBottomRowWithTheCursorOnTheDefault) {
  Viewer V(TwoSections());
  ASSERT_FALSE(Choose(V, ""));
  // data() is read up to the terminating zero, which works because the view covers a complete
  // literal.
  const std::string Shown = Question.data() + std::string("S ");
  EXPECT_EQ(V.BottomRow(), Shown + std::string(80 - Shown.size(), ' '));
  for (int Column = 1; Column <= 80; ++Column) {
    ASSERT_EQ(support::AttrAt(V.M(), Column, 25), V.P().Colours.PromptColour) << Column;
  }
  const platform::PresentedScreen& S = V.T.Front().LastPresented();
  EXPECT_TRUE(S.CursorVisible);
  // The presented position counts from 0, screen columns from 1.
  EXPECT_EQ(S.CursorColumn + 1, int(Question.size()) + 1);
  EXPECT_EQ(S.CursorRow + 1, 25);
}

TEST(OutputRange, OffersTheMarkedTextWhileABlockIsMarked) {
  Viewer V(TwoSections());
  V.P().Mark.Marking = true;
  ASSERT_FALSE(Choose(V, ""));
  EXPECT_EQ(V.BottomRow().substr(Question.size(), 2), "M ");
}

struct RangeCase {
  const char* Name;
  const char* Keys;
  uint16_t TopLine;
  bool Marked;  // a fixed block of lines 5 to 9
  // Both ends are inclusive.
  uint16_t From, To;
  bool MarkedJob;
  // 27 after a cancel, 0 after a choice.
  uint8_t PromptKey;
};

class Answers : public ::testing::TestWithParam<RangeCase> {};

TEST_P(Answers, GiveTheirRange) {
  const RangeCase& C = GetParam();
  Viewer V(TwoSections());
  viewer::Program& P = V.P();
  P.Reading.TopLine = C.TopLine;
  // The index counts from 0, the line number from 1.
  P.Reading.TopIndex = uint16_t(C.TopLine - 1);
  // The bounds 5 to 9 are filled in even when nothing is marked, so Enter must go by the flag and
  // not by the bounds.
  P.Mark = {C.Marked, false, 5, 5, 9, 0};
  // Starting with the job flag true also shows that W, S and C clear it.
  P.Range = {7, 8, true};  // what a cancel must leave
  ASSERT_TRUE(Choose(V, C.Keys));
  EXPECT_EQ(P.Range.RangeFrom, C.From);
  EXPECT_EQ(P.Range.RangeTo, C.To);
  EXPECT_EQ(P.Range.MarkedRangeJob, C.MarkedJob);
  EXPECT_EQ(P.Questions.PromptKey, C.PromptKey);
}

INSTANTIATE_TEST_SUITE_P(
    Range, Answers,
    ::testing::Values(
        RangeCase{"WholeBook", "w", 1, false, 1, 60, false, 0},
        RangeCase{"CapitalW", "W", 40, true, 1, 60, false, 0},
        RangeCase{"FirstSection", "s", 1, false, 1, 30, false, 0},
        RangeCase{"SecondSection", "s", 40, false, 31, 60, false, 0},
        RangeCase{"EnterWithoutABlockIsTheSection", "<Enter>", 12, false, 1, 30, false, 0},
        RangeCase{"EnterWithABlockIsTheBlock", "<Enter>", 12, true, 5, 9, true, 0},
        RangeCase{"MarkedText", "m", 40, true, 5, 9, true, 0},
        RangeCase{"Screen", "c", 3, false, 3, 25, false, 0},
        RangeCase{"ScreenAtTheEndStopsAtTheLastLine", "C", 50, false, 50, 60, false, 0},
        RangeCase{"EscLeavesTheRange", "<Esc>", 1, true, 7, 8, true, 27},
        RangeCase{"FunctionKeysArrowsAndOtherLettersAreIgnored", "<F1><Up>x9<Del>w", 1, false, 1,
                  60, false, 0},
        RangeCase{"AltWIsNoW", "<Alt+W>s", 1, false, 1, 30, false, 0}),
    [](const ::testing::TestParamInfo<RangeCase>& I) { return std::string(I.param.Name); });

TEST(OutputRange, WithoutSectionsTheSectionIsTheWholeBook) {
  Viewer V(outputtest::NumberedLines(40));
  ASSERT_TRUE(Choose(V, "s"));
  EXPECT_EQ(V.P().Range.RangeFrom, 1);
  EXPECT_EQ(V.P().Range.RangeTo, 40);
}

TEST(OutputRange, MarkedTextWithoutABlockShowsTheNoticeAndCancels) {
  Viewer V(TwoSections());
  V.P().Range = {3, 4, false};
  ASSERT_FALSE(Choose(V, "m"));  // the notice waits for a key
  EXPECT_TRUE(V.BottomRow().starts_with(
      "  No text has been marked.  Press \"B\" to mark a block.  Press any key.  "))
      << V.BottomRow();

  // A second viewer supplies the key the notice waits for; the command then ends like Esc, with
  // key 27 and the old range kept.
  Viewer W(TwoSections());
  W.P().Range = {3, 4, false};
  ASSERT_TRUE(Choose(W, "m "));
  EXPECT_EQ(W.P().Questions.PromptKey, 27);
  EXPECT_EQ(W.P().Range.RangeFrom, 3);
  EXPECT_EQ(W.P().Range.RangeTo, 4);
  EXPECT_TRUE(W.BottomRow().starts_with(" L: "));  // the command bar is back
}

TEST(OutputRange, OpeningTheQuestionStopsAFollowingMarkEvenOnEsc) {
  Viewer V(TwoSections());
  // Marking and following are both on; only following may end, so the block itself stays marked.
  V.P().Mark = {true, true, 23, 23, 23, 0};
  ASSERT_TRUE(Choose(V, "<Esc>"));
  EXPECT_FALSE(V.P().Mark.MarkFollows);
  EXPECT_TRUE(V.P().Mark.Marking);
}

TEST(OutputRange, TheBarsComeBackWithTheCursorHiddenAndTheTextColour) {
  Viewer V(TwoSections());
  // Taken before the question covers the row, as the picture to compare with afterwards.
  const std::string Bar = V.BottomRow();
  ASSERT_TRUE(Choose(V, "w"));
  EXPECT_EQ(V.BottomRow(), Bar);
  EXPECT_FALSE(V.M().Screen().CursorVisible);
  EXPECT_EQ(V.M().Console.TextAttr, V.P().Colours.TextColour);
}

}  // namespace
