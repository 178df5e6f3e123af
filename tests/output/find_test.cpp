// Find and repeat: the questions, the global and local ranges, the case-blind match, the
// overlapping repeat, where the hit line is placed and which cells show the hit in
// HitColour, the progress display and the Esc test on every 80th line, the failure texts
// and their pause, and the history push of a new search.
#include "output/find.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "output/find_match.h"
#include "output/letter_question.h"
#include "platform/text/ascii.h"
#include "tests/output/fixtures/scenario.h"

namespace {

using outputtest::Viewer;

// 600 numbered lines, a few of them with words to find.
std::string FindBook() {
  const std::map<int, std::string> Special = {
      {3, "The WORD here"},      {7, "Line 7 seven"},           {11, "Line 11 eleven"},
      {12, "Line 12 twelve"},    {20, "Line 20 aaaa"},          {80, "Line 80 eighty eighty"},
      {42, "CAF\u00C9 au lait"}, {500, "Line 500 fivehundred"}, {598, "Line 598 neartheend"},
  };
  std::string S = "@title Find\n@phrases off\n";
  for (int I = 1; I <= 600; ++I) {
    auto It = Special.find(I);
    S += (It != Special.end() ? It->second : "Line " + std::to_string(I)) + "\n";
  }
  return S;
}

bool Find(Viewer& V, std::string_view Keys) {
  return V.Command(Keys, [](viewer::Program& P) { output::FindCommand(P); });
}
bool Repeat(Viewer& V, std::string_view Keys = "") {
  return V.Command(Keys, [](viewer::Program& P) {
    P.Search.RepeatSearch = true;
    output::FindCommand(P);
    P.Search.RepeatSearch = false;
  });
}

// The columns of Row shown in HitColour.
std::vector<int> HitCells(Viewer& V, int Row) {
  std::vector<int> Columns;
  for (int C = 1; C <= 80; ++C) {
    if (support::AttrAt(V.M(), C, Row) == V.P().Colours.HitColour) Columns.push_back(C);
  }
  return Columns;
}
std::vector<int> Span(int From, int To) {
  std::vector<int> Columns;
  for (int C = From; C <= To; ++C) Columns.push_back(C);
  return Columns;
}
// The columns where Row shows Text (its first occurrence, a to z in either case).
std::vector<int> ShownAt(Viewer& V, int Row, std::string_view Text) {
  const size_t At = platform::UpperAscii(V.Row(Row)).find(platform::UpperAscii(Text));
  if (At == std::string::npos) return {};
  return Span(int(At) + 1, int(At + Text.size()));
}

struct Placement {
  const char* Name;
  const char* Text;
  uint16_t Line, TopLine, Row;
  int FirstColumn, LastColumn;
};

class HitPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(HitPlacement, MovesTheWindowAndColoursTheHit) {
  const Placement& C = GetParam();
  Viewer V(FindBook());
  ASSERT_TRUE(Find(V, std::string(C.Text) + "<Enter><Enter>"));
  const viewer::Program& P = V.P();
  EXPECT_EQ(P.Search.LastHitLine, C.Line);
  EXPECT_EQ(P.Reading.TopLine, C.TopLine);
  EXPECT_EQ(P.Reading.TopIndex, C.TopLine - 1);
  EXPECT_EQ(P.Search.SearchLine, C.Row);
  EXPECT_EQ(HitCells(V, C.Row), Span(C.FirstColumn, C.LastColumn));
  EXPECT_EQ(ShownAt(V, C.Row, C.Text), Span(C.FirstColumn, C.LastColumn));
  EXPECT_TRUE(V.BottomRow().starts_with(" L: "));
}

INSTANTIATE_TEST_SUITE_P(
    Find, HitPlacement,
    ::testing::Values(Placement{"Line7OnRow8", "seven", 7, 1, 8, 8, 12},
                      Placement{"Line11OnRow12", "eleven", 11, 1, 12, 9, 14},
                      Placement{"Line12MovesTheWindow", "twelve", 12, 2, 12, 9, 14},
                      Placement{"Line500", "fivehundred", 500, 490, 12, 10, 20},
                      Placement{"CaseBlindForAToZ", "word", 3, 1, 4, 5, 8}),
    [](const ::testing::TestParamInfo<Placement>& I) { return std::string(I.param.Name); });

TEST(Find, AHitNearTheEndLeavesBlankRowsBelowTheLastLine) {
  Viewer V(FindBook());
  ASSERT_TRUE(Find(V, "NEARTHEEND<Enter><Enter>"));
  EXPECT_EQ(V.P().Reading.TopLine, 588);
  EXPECT_EQ(HitCells(V, 12), Span(10, 19));
  EXPECT_TRUE(V.Row(14).starts_with("Line 600 "));
  EXPECT_EQ(V.Row(15), std::string(80, ' '));
  EXPECT_EQ(V.Row(24), std::string(80, ' '));
}

TEST(Find, TheMatchIgnoresCaseForAToZOnly) {
  std::string Work;
  EXPECT_EQ(output::MatchPosition("The WORD here", 0, "WORD", Work), 5);
  EXPECT_EQ(output::MatchPosition("The word here", 0, "WORD", Work), 5);
  EXPECT_EQ(output::MatchPosition("The word here", 5, "WORD", Work), 0);  // counted after Skip
  EXPECT_EQ(output::MatchPosition("aaaa", 1, "AA", Work), 1);
  EXPECT_EQ(output::MatchPosition("aaaa", 3, "AA", Work), 0);
  EXPECT_EQ(output::MatchPosition("anything", 0, "", Work), 0);  // empty never occurs
  // A small letter above 127 does not find its capital: \x82 is e acute, \x90 its capital.
  EXPECT_EQ(output::MatchPosition("CAF\x90 au lait", 0, "CAF\x82", Work), 0);
  EXPECT_EQ(output::MatchPosition("caf\x82 au lait", 0, "CAF\x82", Work), 1);
}

TEST(Find, AStoredTextAbove127IsSearchedAsItIs) {
  // The line editor takes no such characters; a search text holding one is matched as the
  // scan matches every other text.
  Viewer V(FindBook());
  viewer::Program& P = V.P();
  P.Search.SearchText = P.Search.SearchTextUpper = "CAF\x82";
  P.Search.SearchFrom = 1;
  P.Search.SearchTo = 600;
  ASSERT_TRUE(Repeat(V));
  EXPECT_EQ(P.Search.LastHitLine, 0);
  P.Search.SearchText = P.Search.SearchTextUpper = "CAF\x90";
  ASSERT_TRUE(Repeat(V));
  EXPECT_EQ(P.Search.LastHitLine, 42);
}

TEST(Find, ANewSearchStartsAtTheTopOfItsRange) {
  Viewer V(FindBook());
  V.P().Reading.TopLine = 300;
  V.P().Reading.TopIndex = 299;
  ASSERT_TRUE(Find(V, "seven<Enter><Enter>"));
  EXPECT_EQ(V.P().Search.LastHitLine, 7);
}

TEST(Find, ARepeatMayOverlapThePreviousHit) {
  Viewer V(FindBook());
  ASSERT_TRUE(Find(V, "aa<Enter><Enter>"));
  for (int Hit = 0; Hit < 3; ++Hit) {
    if (Hit > 0) {
      ASSERT_TRUE(Repeat(V));
    }
    EXPECT_EQ(V.P().Search.LastHitLine, 20);
    EXPECT_EQ(V.P().Search.LastHitPos, 9 + Hit);
    EXPECT_EQ(HitCells(V, 12), Span(9 + Hit, 10 + Hit)) << Hit;
  }
  ASSERT_TRUE(Repeat(V));  // the rest of the line and of the book hold no more
  EXPECT_EQ(V.P().Search.LastHitLine, 20);
  EXPECT_EQ(V.P().Search.LastHitPos, 11);
  EXPECT_EQ(V.P().Reading.TopLine, 10);
}

TEST(Find, RKeysRepeatThroughTheCommandLoop) {
  Viewer V(FindBook());
  // Waits keep the later keys from the scan's key test on every 80th line.
  ASSERT_TRUE(V.Loop("faa<Enter><Enter>r<wait 1><Enter><wait 1>q"));
  EXPECT_EQ(V.P().Search.LastHitPos, 11);
}

TEST(Find, FailureShowsItsTextFor1500Milliseconds) {
  Viewer V(FindBook());
  ASSERT_TRUE(Find(V, "seven<Enter><Enter>"));
  const uint64_t Before = V.T.Front().NowMs();
  ASSERT_TRUE(Find(V, "absent<Enter><Enter>"));
  EXPECT_EQ(V.T.Front().NowMs() - Before, 1500u);
  // The screen shown during the pause.
  const platform::PresentedScreen& S = V.T.Front().LastPresented();
  std::string Bottom;
  for (int C = 0; C < 80; ++C) Bottom += char(S.Cells[24 * 160 + C * 2]);
  const std::string Text = "- Global search unsuccessful -";
  EXPECT_EQ(Bottom, std::string(25, ' ') + Text + std::string(25, ' '));
  EXPECT_EQ(S.Cells[24 * 160 + 25 * 2 + 1], 0x0E);
  EXPECT_EQ(S.Cells[24 * 160 + 1], V.P().Colours.TextColour);
  // The window, the last hit and the bars as they were.
  EXPECT_EQ(V.P().Reading.TopLine, 1);
  EXPECT_EQ(V.P().Search.LastHitLine, 7);
  EXPECT_TRUE(V.BottomRow().starts_with(" L: "));
}

struct FailureText {
  bool Repeat, Global;
  const char* Text;
};

class FailureTexts : public ::testing::TestWithParam<FailureText> {};

TEST_P(FailureTexts, AreCentredInYellowOnBlack) {
  const FailureText& C = GetParam();
  Viewer V(FindBook());
  V.P().Search.RepeatSearch = C.Repeat;
  V.P().Search.GlobalSearch = C.Global;
  ASSERT_TRUE(V.Command("", [](viewer::Program& P) { output::ShowSearchFailed(P); }));
  const std::string Text = C.Text;
  const size_t At = (80 - Text.size()) / 2;
  EXPECT_EQ(V.BottomRow().substr(At, Text.size()), Text);
  EXPECT_EQ(support::AttrAt(V.M(), int(At) + 1, 25), 0x0E);
  EXPECT_EQ(support::AttrAt(V.M(), int(At + Text.size()), 25), 0x0E);
}

INSTANTIATE_TEST_SUITE_P(
    Find, FailureTexts,
    ::testing::Values(FailureText{false, true, "- Global search unsuccessful -"},
                      FailureText{false, false, "- Local search unsuccessful -"},
                      FailureText{true, true, "- Repeat (global) search unsuccessful -"},
                      FailureText{true, false, "- Repeat (local) search unsuccessful -"}));

TEST(Find, ShowsTheShareSearchedOnEvery80thLine) {
  Viewer V(FindBook());
  // The key waiting at line 80 is dropped; two polls without one end the run at line 240,
  // with the share of line 160 on the screen: 159 of 600 lines, 26.5 rounded up.
  V.T.Front().BusyPollLimit = 2;
  ASSERT_FALSE(Find(V, "absent<Enter><Enter>x"));
  EXPECT_EQ(V.BottomRow().substr(0, 18), " Searching ( 27%) ");
  EXPECT_EQ(support::AttrAt(V.M(), 13, 25), V.P().Colours.PromptColour);
}

TEST(Find, EscOnAn80thLineStopsTheSearch) {
  Viewer V(FindBook());
  const uint64_t Before = V.T.Front().NowMs();
  ASSERT_TRUE(Find(V, "neartheend<Enter><Enter><Esc>"));
  EXPECT_EQ(V.T.Front().NowMs(), Before);  // no failure pause
  EXPECT_EQ(V.P().Search.LastHitLine, 0);
  EXPECT_EQ(V.P().Reading.TopLine, 1);
  EXPECT_TRUE(V.BottomRow().starts_with(" L: "));

  // Other keys, extended keys among them, are dropped and the search goes on.
  ASSERT_TRUE(Find(V, "neartheend<Enter><Enter>x<F1><Left>"));
  EXPECT_EQ(V.P().Search.LastHitLine, 598);
}

TEST(Find, TheFirstLineOfARepeatHasNoKeyTest) {
  Viewer V(FindBook());
  ASSERT_TRUE(Find(V, "eighty<Enter><Enter>"));
  EXPECT_EQ(V.P().Search.LastHitPos, 9);
  ASSERT_TRUE(Repeat(V, "<Esc>"));  // found again on line 80, the Esc still waiting
  EXPECT_EQ(V.P().Search.LastHitPos, 16);
  const uint64_t Before = V.T.Front().NowMs();
  ASSERT_TRUE(Repeat(V));  // from line 80 on; line 160 takes the Esc
  EXPECT_EQ(V.T.Front().NowMs(), Before);
  EXPECT_EQ(V.P().Search.LastHitLine, 80);
  EXPECT_EQ(V.P().Search.LastHitPos, 16);
}

TEST(Find, ALocalSearchKeepsToTheSectionOfTheTopLine) {
  std::string Book = "@phrases off\n@section One\n";
  for (int I = 1; I <= 60; ++I) {
    if (I == 31) Book += "@section Two\n";
    Book += I == 10 || I == 50 ? "Line target\n" : "Line\n";
  }
  Viewer V(Book);
  V.P().Reading.TopLine = 35;
  V.P().Reading.TopIndex = 34;
  ASSERT_TRUE(Find(V, "target<Enter>l"));
  EXPECT_FALSE(V.P().Search.GlobalSearch);
  EXPECT_EQ(V.P().Search.SearchFrom, 31);
  EXPECT_EQ(V.P().Search.SearchTo, 60);
  EXPECT_EQ(V.P().Search.LastHitLine, 50);

  // The repeat keeps the range although the window is now elsewhere; no line of it is a
  // multiple of 80, so the waiting Esc is never read.
  V.P().Reading.TopLine = 1;
  V.P().Reading.TopIndex = 0;
  const uint64_t Before = V.T.Front().NowMs();
  ASSERT_TRUE(Repeat(V, "<Esc>"));
  EXPECT_EQ(V.T.Front().NowMs() - Before, 1500u);
  EXPECT_EQ(V.P().Search.LastHitLine, 50);

  ASSERT_TRUE(Find(V, ""));          // the Esc still waits, and cancels the next question
  ASSERT_FALSE(Find(V, "<Enter>"));  // which offers the remembered answer
  EXPECT_TRUE(V.BottomRow().starts_with(" <G>lobal or <L>ocal search? L ")) << V.BottomRow();
}

TEST(Find, EscAtTheQuestions) {
  Viewer V(FindBook());
  V.P().Search.SearchText = "seven";
  ASSERT_TRUE(Find(V, "other<Esc>"));
  EXPECT_EQ(V.P().Search.SearchText, "seven");
  EXPECT_EQ(V.P().Search.SearchFrom, 0);

  // Esc at Global/Local keeps the new text and sets the range, but does not search.
  ASSERT_TRUE(Find(V, "twelve<Enter><Esc>"));
  EXPECT_EQ(V.P().Search.SearchText, "twelve");
  EXPECT_EQ(V.P().Search.SearchTextUpper, "TWELVE");
  EXPECT_EQ(V.P().Search.SearchTo, 600);
  EXPECT_EQ(V.P().Search.LastHitLine, 0);
  EXPECT_TRUE(V.BottomRow().starts_with(" L: "));
}

TEST(Find, AnEmptyTextScansAndFails) {
  Viewer V(FindBook());
  const uint64_t Before = V.T.Front().NowMs();
  ASSERT_TRUE(Find(V, "<Enter><Enter>"));
  EXPECT_EQ(V.T.Front().NowMs() - Before, 1500u);
  EXPECT_EQ(V.P().Search.LastHitLine, 0);
}

TEST(Find, OneHistoryPushPerSuccessfulNewSearch) {
  Viewer V(FindBook());
  V.P().Reading.TopLine = 100;
  V.P().Reading.TopIndex = 99;
  ASSERT_TRUE(Find(V, "absent<Enter><Enter>"));
  EXPECT_EQ(V.P().History.HistoryCount, 0);
  ASSERT_TRUE(Find(V, "aa<Enter><Enter>"));
  ASSERT_EQ(V.P().History.HistoryCount, 1);
  EXPECT_EQ(V.P().History.History[0].TopLine, 100);
  ASSERT_TRUE(Repeat(V));
  EXPECT_EQ(V.P().History.HistoryCount, 1);
  ASSERT_TRUE(Find(V, "fivehundred<Enter><Enter>"));
  EXPECT_EQ(V.P().History.HistoryCount, 2);
  EXPECT_EQ(V.P().History.History[0].TopLine, 10);
}

TEST(Find, TheHitBringsAFollowingMarkUpToDate) {
  Viewer V(FindBook());
  V.P().Mark = {true, true, 23, 23, 23, 0};
  ASSERT_TRUE(Find(V, "fivehundred<Enter><Enter>"));
  EXPECT_EQ(V.P().Mark.MarkFrom, 23);
  EXPECT_EQ(V.P().Mark.MarkTo, 512);
}

TEST(Find, ARepeatBeforeAnyHitSearchesItsRangeFromTheStart) {
  Viewer V(FindBook());
  ASSERT_TRUE(Find(V, "seven<Enter><Esc>"));  // text and range set, nothing found yet
  ASSERT_TRUE(Repeat(V));
  EXPECT_EQ(V.P().Search.LastHitLine, 7);
  EXPECT_EQ(V.P().Search.LastHitPos, 8);
}

TEST(Find, ARepeatWhoseLastHitLiesAfterTheRangeFailsAtOnce) {
  Viewer V(FindBook());
  ASSERT_TRUE(Find(V, "fivehundred<Enter><Enter>"));
  V.P().Search.SearchTo = 400;
  V.P().Search.LastHitPos = 0;  // the same line would match again
  ASSERT_TRUE(Repeat(V));
  EXPECT_EQ(V.P().Search.LastHitLine, 500);
  EXPECT_EQ(V.P().Search.LastHitPos, 0);
}

// Where the window shows the characters of a hit: behind the margin, without the hidden
// start of a line, without page break characters, and moved by the sideways offset.
class Highlight : public ::testing::Test {
 protected:
  static constexpr std::string_view Book = R"(@phrases off
@margin 2
-C-Screen only hidden word
[X -S Run:cmd]Directive word
Page{page}break word
@plain |Colour word|
{b}Bold{/b} word
)";
  Highlight() : V(Book) {}
  Viewer V;
};

TEST_F(Highlight, FollowsTheTextAsTheWindowShowsIt) {
  struct Case {
    const char* Text;
    int Row;
  };
  for (const Case& C : {Case{"hidden word", 2}, Case{"directive word", 3}, Case{"break word", 4},
                        Case{"colour word", 5}, Case{"bold word", 6}}) {
    ASSERT_TRUE(Find(V, std::string(C.Text) + "<Enter><Enter>")) << C.Text;
    ASSERT_EQ(V.P().Search.SearchLine, C.Row) << C.Text;
    const std::string Shown = platform::UpperAscii(V.Row(C.Row));
    const std::string Upper = platform::UpperAscii(C.Text);
    const size_t At = Shown.find(Upper);
    ASSERT_NE(At, std::string::npos) << C.Text;
    EXPECT_EQ(HitCells(V, C.Row), Span(int(At) + 1, int(At + Upper.size()))) << C.Text;
  }
}

TEST_F(Highlight, HiddenCharactersAreNeverColoured) {
  ASSERT_TRUE(Find(V, "[X<Enter><Enter>"));
  EXPECT_EQ(V.P().Search.LastHitLine, 2);
  EXPECT_TRUE(HitCells(V, 3).empty());

  ASSERT_TRUE(Find(V, "cmd]Dir<Enter><Enter>"));  // only the shown part of the hit
  EXPECT_EQ(HitCells(V, 3), Span(3, 5));
  EXPECT_EQ(V.Row(3).substr(2, 3), "Dir");
}

TEST_F(Highlight, FollowsTheSidewaysOffset) {
  V.P().Reading.ColumnOffset = 10;
  ASSERT_TRUE(Find(V, "break word<Enter><Enter>"));
  // Unscrolled, "Pagebreak word" stands from column 3, "break word" in columns 7 to 16;
  // scrolled by 10 that is -3 to 6, and column 1 shows the left-edge sign.
  EXPECT_EQ(V.Row(4).substr(0, 7), "\xAE word ");
  EXPECT_EQ(HitCells(V, 4), Span(2, 6));
}

}  // namespace
