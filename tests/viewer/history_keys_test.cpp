// The bookmark and Back keys: S keeps the position, Ctrl+S returns to it with the old
// position pushed, Backspace steps back; each redraws the window where it moves it, stops
// automatic scrolling only when it does something, and leaves the marked block alone.
#include <gtest/gtest.h>

#include <string>

#include "reading/bars.h"
#include "reading/history.h"
#include "reading/line_drawing.h"
#include "tests/support/program_fixture.h"
#include "viewer/command_loop.h"

namespace {

std::string NumberedBook(int Count) {
  std::string S = "@phrases off\n";
  for (int I = 1; I <= Count; ++I) S += "Line " + std::to_string(I) + " of the book\n";
  return S;
}

class HistoryKeys : public ::testing::Test {
 protected:
  HistoryKeys() : T(NumberedBook(100)) {
    T.OpenBook();
    reading::DrawBars(T.P);
    reading::RedrawText(T.P);
  }
  // Moves the position without drawing. TopIndex counts from 0 and TopLine from 1, so Line must be
  // at least 1.
  void At(uint16_t Line, uint8_t Offset = 0) {
    T.P.Reading.TopLine = Line;
    T.P.Reading.TopIndex = uint16_t(Line - 1);
    T.P.Reading.ColumnOffset = Offset;
  }
  // Runs the command loop over Keys, which end with a plain q.
  void Keys(std::string_view Script) {
    T.Front().Script(Script);
    support::RunOutcome R = T.Run([](viewer::Program& P) { viewer::CommandLoop(P); });
    ASSERT_FALSE(R.Ended);
  }

  support::ProgramUnderTest T;
};

TEST_F(HistoryKeys, TheBookmarkBringsBackLineAndSidewaysOffset) {
  Keys("<PgDn><Right><Right>s<Home>q");
  EXPECT_EQ(T.P.Reading.TopLine, 1);
  Keys("<Ctrl+S>q");
  EXPECT_EQ(T.P.Reading.TopLine, 23);
  EXPECT_EQ(T.P.Reading.ColumnOffset, 2);
  // Offset 2 leaves "ne 23 of the book", and the left scroll sign then covers its first character.
  EXPECT_EQ(support::RowText(T.M(), 2, 1, 20), "«e 23 of the book   ");
  ASSERT_EQ(T.P.History.HistoryCount, 1);
  EXPECT_EQ(T.P.History.History[0].TopLine, 1) << "the position left is pushed";
}

TEST_F(HistoryKeys, BackspaceReturnsToWhereTheBookmarkJumpCameFrom) {
  // The bookmark is set at 23, two pages on is 67, and Ctrl+S pushes 67 on its way back. The first
  // Backspace puts 23 into the history in exchange for 67, so the second one returns to 23.
  Keys("<PgDn>s<PgDn><PgDn><Ctrl+S>q");
  EXPECT_EQ(T.P.Reading.TopLine, 23);
  Keys("<Backspace>q");
  EXPECT_EQ(T.P.Reading.TopLine, 67);
  EXPECT_EQ(support::RowText(T.M(), 2, 1, 7), "Line 67");
  Keys("<Backspace>q");
  EXPECT_EQ(T.P.Reading.TopLine, 23);
}

TEST_F(HistoryKeys, SDoesNotStopAutomaticScrollingOrDrawAnything) {
  At(40);
  T.P.Auto.AutoScroll = true;
  reading::BookmarkCommand(T.P);
  EXPECT_TRUE(T.P.Auto.AutoScroll);
  EXPECT_EQ(T.P.History.Bookmark.TopLine, 40);
  EXPECT_EQ(support::RowText(T.M(), 2, 1, 6), "Line 1") << "nothing redrawn";
}

TEST_F(HistoryKeys, CtrlSWithoutAUsableBookmarkDoesNothing) {
  // Zero names no line, 101 is one past the end of the book and 4000 is far beyond it.
  for (uint16_t Mark : {uint16_t(0), uint16_t(101), uint16_t(4000)}) {
    T.P.History.Bookmark = {Mark, uint16_t(Mark - 1), 0};
    T.P.Auto.AutoScroll = true;
    reading::ReturnToBookmarkCommand(T.P);
    EXPECT_TRUE(T.P.Auto.AutoScroll) << Mark;
    EXPECT_EQ(T.P.Reading.TopLine, 1) << Mark;
    EXPECT_EQ(T.P.History.HistoryCount, 0) << Mark;
  }
}

TEST_F(HistoryKeys, CtrlSOnTheBookmarksOwnLineStillPushesAndRedraws) {
  T.P.History.Bookmark = {40, 39, 0};
  At(40, 8);
  T.P.Auto.AutoScroll = true;
  reading::ReturnToBookmarkCommand(T.P);
  EXPECT_FALSE(T.P.Auto.AutoScroll);
  EXPECT_EQ(T.P.Reading.ColumnOffset, 0);
  ASSERT_EQ(T.P.History.HistoryCount, 1);
  EXPECT_EQ(T.P.History.History[0].ColumnOffset, 8);
  EXPECT_EQ(support::RowText(T.M(), 2, 1, 7), "Line 40");
  reading::ReturnToBookmarkCommand(T.P);
  EXPECT_EQ(T.P.History.HistoryCount, 1) << "slot 1 already holds the line";
}

TEST_F(HistoryKeys, BackspaceWithoutHistoryLeavesAutomaticScrollingRunning) {
  T.P.Auto.AutoScroll = true;
  reading::BackCommand(T.P);
  EXPECT_TRUE(T.P.Auto.AutoScroll);
  // An entry made by hand gives Back somewhere to go, and only then does scrolling stop.
  T.P.History.HistoryCount = 1;
  T.P.History.History[0] = {50, 49, 0};
  reading::BackCommand(T.P);
  EXPECT_FALSE(T.P.Auto.AutoScroll);
  EXPECT_EQ(support::RowText(T.M(), 2, 1, 7), "Line 50");
}

TEST_F(HistoryKeys, NeitherKeyBringsAFollowingBlockUpToDate) {
  T.P.Mark = {.Marking = true, .MarkFollows = true, .MarkAnchor = 23, .MarkFrom = 23, .MarkTo = 23};
  T.P.History.Bookmark = {60, 59, 0};
  reading::ReturnToBookmarkCommand(T.P);
  reading::BackCommand(T.P);
  EXPECT_EQ(T.P.Mark.MarkFrom, 23);
  EXPECT_EQ(T.P.Mark.MarkTo, 23);
}

}  // namespace
