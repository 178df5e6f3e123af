// Sections and the marked block: the section that holds the top line (also before the first
// section, with one section and with none), the "+" and "-" keys, and B's four states with
// the block following the window's last visible line.
#include "reading/sections.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_fixture.h"
#include "tests/viewer/menu_test_books.h"
#include "viewer/command_loop.h"

namespace {

using menutest::NumberedLines;
using menutest::SectionBook;

// Lines 1 to 10 front matter; sections start at 11, 21 and 31; 40 lines.
const std::string ThreeSections = SectionBook(10, {{"One", 10}, {"Two", 10}, {"Three", 10}});

// One table row: a top line, then the start, 1-based index and last line of the section that must
// be found for it.
struct Where {
  uint16_t Top;
  uint16_t Start;
  uint16_t Index;
  uint16_t End;
};

class SectionOfTheTopLine : public ::testing::TestWithParam<Where> {};

TEST_P(SectionOfTheTopLine, StartIndexAndEnd) {
  const Where& C = GetParam();
  support::ProgramUnderTest T(ThreeSections);
  T.OpenBook();
  T.P.Reading.TopLine = C.Top;
  // TopLine counts from 1 and TopIndex from 0 for the same line, so both are set together; moving
  // only one would leave the reading state contradicting itself.
  T.P.Reading.TopIndex = uint16_t(C.Top - 1);
  EXPECT_EQ(reading::CurrentSectionStart(T.P), C.Start);
  // The index depends on the top line written above, so it is valid only once CurrentSectionStart
  // has run.
  EXPECT_EQ(T.P.Mark.SectionIndex, C.Index);
  EXPECT_EQ(reading::CurrentSectionEnd(T.P), C.End);
}

INSTANTIATE_TEST_SUITE_P(Table, SectionOfTheTopLine,
                         ::testing::Values(Where{1, 11, 1, 20},  // front matter: section 1
                                           Where{10, 11, 1, 20}, Where{11, 11, 1, 20},
                                           Where{20, 11, 1, 20}, Where{21, 21, 2, 30},
                                           Where{31, 31, 3, 40}, Where{40, 31, 3, 40}));

TEST(Sections, WithoutSectionsTheWholeBookIsOne) {
  support::ProgramUnderTest T("@title None\n" + NumberedLines(1, 50));
  T.OpenBook();
  T.P.Reading.TopLine = 30;
  T.P.Reading.TopIndex = 29;
  EXPECT_EQ(reading::CurrentSectionStart(T.P), 1);
  EXPECT_EQ(T.P.Mark.SectionIndex, 0);
  EXPECT_EQ(reading::CurrentSectionEnd(T.P), 50);

  T.P.Auto.AutoScroll = true;
  reading::NextSectionCommand(T.P);
  EXPECT_EQ(T.P.Reading.TopLine, 30);
  EXPECT_TRUE(T.P.Auto.AutoScroll) << "\"+\" without sections does nothing at all";

  // The direction is set to up first so that the check below can show minus resetting it.
  T.P.Auto.AutoScrollDown = false;
  reading::PreviousSectionCommand(T.P);
  EXPECT_EQ(T.P.Reading.TopLine, 1);
  EXPECT_EQ(T.P.Reading.TopIndex, 0);
  EXPECT_FALSE(T.P.Auto.AutoScroll);
  EXPECT_TRUE(T.P.Auto.AutoScrollDown);
}

TEST(Sections, OneSectionPlusStopsWithoutMovingAndMinusGoesToLineOne) {
  support::ProgramUnderTest T(SectionBook(4, {{"Only", 40}}));
  T.OpenBook();
  T.P.Reading.TopLine = 2;
  T.P.Reading.TopIndex = 1;
  EXPECT_EQ(reading::CurrentSectionStart(T.P), 5);
  EXPECT_EQ(reading::CurrentSectionEnd(T.P), 44);

  // Plus finds no later start here, yet one section is enough for it to stop automatic scrolling.
  T.P.Auto.AutoScroll = true;
  reading::NextSectionCommand(T.P);
  EXPECT_EQ(T.P.Reading.TopLine, 2);
  EXPECT_FALSE(T.P.Auto.AutoScroll);

  T.P.Reading.TopLine = 20;
  T.P.Reading.TopIndex = 19;
  reading::PreviousSectionCommand(T.P);
  EXPECT_EQ(T.P.Reading.TopLine, 1) << "line 1, not the section's start";
}

// From 25 minus goes to 21, the start of the same section; only from that first line does it go on
// to the previous start, 11.
TEST(Sections, MinusGoesToTheSectionStartThenToThePreviousOne) {
  support::ProgramUnderTest T(ThreeSections);
  T.OpenBook();
  T.P.Reading.TopLine = 25;
  T.P.Reading.TopIndex = 24;
  reading::PreviousSectionCommand(T.P);
  EXPECT_EQ(T.P.Reading.TopLine, 21);
  reading::PreviousSectionCommand(T.P);
  EXPECT_EQ(T.P.Reading.TopLine, 11);
  reading::PreviousSectionCommand(T.P);
  EXPECT_EQ(T.P.Reading.TopLine, 11) << "at the first line of section 1 it stays";
  EXPECT_EQ(T.P.Reading.TopIndex, 10);
  // Row 2 is the first text row under the title bar, so this shows that the command also redrew
  // the window.
  support::ExpectRows(
      T.M(), 2,
      "|Line 11                                                                         |");
}

TEST(Sections, PlusGoesToTheNextStartAndStaysInTheLastSection) {
  support::ProgramUnderTest T(ThreeSections);
  T.OpenBook();
  T.P.Reading.TopLine = 12;
  T.P.Reading.TopIndex = 11;
  T.P.Auto.AutoScrollDown = false;
  reading::NextSectionCommand(T.P);
  EXPECT_EQ(T.P.Reading.TopLine, 21);
  EXPECT_EQ(T.P.Reading.TopIndex, 20);
  EXPECT_TRUE(T.P.Auto.AutoScrollDown);
  support::ExpectRows(
      T.M(), 2,
      "|Line 21                                                                         |");
  reading::NextSectionCommand(T.P);
  EXPECT_EQ(T.P.Reading.TopLine, 31);
  T.P.Auto.AutoScroll = true;
  reading::NextSectionCommand(T.P);
  EXPECT_EQ(T.P.Reading.TopLine, 31);
  EXPECT_FALSE(T.P.Auto.AutoScroll);
}

TEST(Sections, BeforeTheFirstSectionMinusMovesForwardAndPlusSkipsToTheSecond) {
  support::ProgramUnderTest T(ThreeSections);
  T.OpenBook();
  T.P.Reading.TopLine = 3;
  T.P.Reading.TopIndex = 2;
  reading::PreviousSectionCommand(T.P);
  EXPECT_EQ(T.P.Reading.TopLine, 11);
  T.P.Reading.TopLine = 3;
  T.P.Reading.TopIndex = 2;
  reading::NextSectionCommand(T.P);
  EXPECT_EQ(T.P.Reading.TopLine, 21);
}

TEST(Sections, SectionsWithoutMenuEntriesCountLikeTheOthers) {
  support::ProgramUnderTest T(SectionBook(0, {{"Listed", 5}, {"", 5}, {"", 5}}));
  T.OpenBook();
  T.P.Reading.TopLine = 7;
  T.P.Reading.TopIndex = 6;
  EXPECT_EQ(reading::CurrentSectionStart(T.P), 6);
  EXPECT_EQ(reading::CurrentSectionEnd(T.P), 10);
}

// The second section really starts at 6, which would end the first at 5. With that start
// overwritten by 200, the end must be held at the book's last line, 10.
TEST(Sections, AStartBeyondTheBookEndsTheSectionAtLineCount) {
  support::ProgramUnderTest T(SectionBook(0, {{"One", 5}, {"Two", 5}}));
  T.OpenBook();
  // A damaged header: the second section starts past the last line.
  T.P.Book.Header.Bytes[0x8CEE + 4] = 200;
  T.P.Reading.TopLine = 3;
  T.P.Reading.TopIndex = 2;
  EXPECT_EQ(reading::CurrentSectionEnd(T.P), 10);
}

// The marked block on a 25-row screen: the window shows 23 lines.
class MarkedBlock : public ::testing::Test {
 protected:
  MarkedBlock() : T("@title Marks\n@phrases off\n" + NumberedLines(1, 100)) { T.OpenBook(); }

  // Changes the position directly, then brings the block up to date as a moving command must. The
  // last visible line becomes Top + 22, but at most 100.
  void MoveTo(uint16_t Top) {
    T.P.Reading.TopLine = Top;
    T.P.Reading.TopIndex = uint16_t(Top - 1);
    reading::UpdateMarkedBlock(T.P);
  }
  // Reads the attribute in column 1 only. Text line N is on row N - TopLine + 2, so the visible
  // text occupies rows 2 to 24.
  bool RowMarked(int Row) { return support::AttrAt(T.M(), 1, Row) == T.P.Colours.MarkColour; }
  void ExpectBlock(uint16_t From, uint16_t To) {
    EXPECT_EQ(T.P.Mark.MarkFrom, From);
    EXPECT_EQ(T.P.Mark.MarkTo, To);
  }

  support::ProgramUnderTest T;
};

TEST_F(MarkedBlock, BAnchorsAtTheBottomLineAndTheEndFollowsDownwards) {
  reading::MarkCommand(T.P);
  EXPECT_TRUE(T.P.Mark.Marking);
  EXPECT_TRUE(T.P.Mark.MarkFollows);
  EXPECT_EQ(T.P.Mark.MarkAnchor, 23);
  ExpectBlock(23, 23);
  EXPECT_TRUE(RowMarked(24));
  EXPECT_FALSE(RowMarked(23));
  MoveTo(2);
  ExpectBlock(23, 24);
  // The last visible line is now 22 + 22 = 44; the anchor keeps the other end at 23.
  MoveTo(22);  // a page on
  ExpectBlock(23, 44);
}

TEST_F(MarkedBlock, ScrollingBackAboveTheAnchorExtendsUpwards) {
  MoveTo(10);
  reading::MarkCommand(T.P);
  EXPECT_EQ(T.P.Mark.MarkAnchor, 32);
  // The last visible line drops from 32 to 30, above the anchor. The ends change roles so that
  // MarkFrom stays at or below MarkTo: 30 is now the start and the anchor 32 the end.
  MoveTo(8);
  ExpectBlock(30, 32);
  MoveTo(10);
  ExpectBlock(32, 32);
}

TEST_F(MarkedBlock, NearTheEndTheAnchorIsTheLastLine) {
  MoveTo(90);
  reading::MarkCommand(T.P);
  EXPECT_EQ(T.P.Mark.MarkAnchor, 100);
  ExpectBlock(100, 100);
}

TEST_F(MarkedBlock, BTwiceHidesTheBlockAndAThirdBStartsANewOne) {
  reading::MarkCommand(T.P);
  MoveTo(5);
  reading::MarkCommand(T.P);
  EXPECT_FALSE(T.P.Mark.Marking);
  EXPECT_TRUE(T.P.Mark.MarkFollows) << "hidden, still following";
  for (int Row = 2; Row <= 24; ++Row) EXPECT_FALSE(RowMarked(Row)) << "row " << Row;
  // The block was 23 to 27 when hidden. The bottom line is now 30, which must not stretch it; the
  // third B then anchors there instead of bringing back 23.
  MoveTo(8);
  ExpectBlock(23, 27);  // a hidden block does not move
  reading::MarkCommand(T.P);
  EXPECT_EQ(T.P.Mark.MarkAnchor, 30);
  ExpectBlock(30, 30);
  EXPECT_TRUE(RowMarked(24));
}

TEST_F(MarkedBlock, AFixedBlockStaysWhereItIs) {
  reading::MarkCommand(T.P);
  MoveTo(3);
  T.P.Mark.MarkFollows = false;  // as opening a send or print command leaves it
  MoveTo(40);
  ExpectBlock(23, 25);
  EXPECT_TRUE(T.P.Mark.Marking);
  // Marking says whether the block shows and MarkFollows whether it is tied to the window. B hides
  // a following block but keeps it following; on a fixed block it clears both flags.
  reading::MarkCommand(T.P);
  EXPECT_FALSE(T.P.Mark.Marking);
  EXPECT_FALSE(T.P.Mark.MarkFollows) << "a fixed block switched off is no block";
  MoveTo(41);
  ExpectBlock(23, 25);
}

TEST_F(MarkedBlock, SectionKeysBringTheBlockUpToDate) {
  support::ProgramUnderTest S(ThreeSections);
  S.OpenBook();
  reading::MarkCommand(S.P);  // anchor 23
  reading::NextSectionCommand(S.P);
  EXPECT_EQ(S.P.Reading.TopLine, 21);
  EXPECT_EQ(S.P.Mark.MarkFrom, 23);
  EXPECT_EQ(S.P.Mark.MarkTo, 40);
  // The first minus goes from 21 to 11 and the second stays there, so the last visible line is 11
  // + 22 = 33.
  reading::PreviousSectionCommand(S.P);
  reading::PreviousSectionCommand(S.P);
  EXPECT_EQ(S.P.Reading.TopLine, 11);
  EXPECT_EQ(S.P.Mark.MarkFrom, 23);
  EXPECT_EQ(S.P.Mark.MarkTo, 33);
}

}  // namespace
