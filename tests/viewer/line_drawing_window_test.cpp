// The text window: lines scrolled sideways with the "«" sign and the element that straddles
// the left edge shown as fill, colour lines clipped at both edges, the menu screen beyond the
// book's end, and RedrawText over 25, 43 and 50 rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reading/line_drawing.h"
#include "tests/support/program_fixture.h"

namespace {

using platform::DisplayProfile;

// Attribute these tests expect for ordinary text when the book sets no scheme.
constexpr uint8_t Plain = 0x07;
// Both must stay equal to the w and y attributes written into the @legend lines of
// StripedColourLine, because the expected rows are checked against them.
constexpr uint8_t White = 0x1F, Yellow = 0x4E;

// Settings goes straight in front of the first line with nothing added, so it has to bring its own
// closing newline; without it the first text line would join the last directive.
std::string PlainBook(const std::vector<std::string>& Lines, const std::string& Settings = "") {
  std::string S = "@phrases off\n@page-break ~\n" + Settings;
  for (const std::string& L : Lines) S += L + "\n";
  return S;
}

std::string Row80(const std::string& Text) {
  size_t Cells = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "«", two bytes long,
  // is one cell. "«e 29" is 5 cells and gets 75 blanks; a text of 80 cells or more comes back as
  // it is, not cut.
  for (char C : Text) Cells += (C & 0xC0) != 0x80;
  return Text + std::string(Cells < 80 ? 80 - Cells : 0, ' ');
}

std::string Counting(size_t N) {
  std::string S;
  for (size_t I = 0; I < N; ++I) S += char('a' + I % 10);
  return S;
}

// A colour line of Cells cells in runs of ten: run r is the letter 'A' + r in white on
// blue for even r, yellow on red for odd r.
std::string StripedColourLine(size_t Cells) {
  // Cells and Paint grow together, one character per cell, so both lines end at the same column.
  // 255 cells give runs 0 to 25, the last being five yellow "Z" cells; from run 26 on the letters
  // would start again at "A".
  std::string C = "@legend w 1F\n@legend y 4E\n@cells |", Paint = "@paint |";
  for (size_t I = 0; I < Cells; ++I) {
    size_t Run = I / 10;
    C += char('A' + Run % 26);
    Paint += Run % 2 ? 'y' : 'w';
  }
  return C + "|\n" + Paint + "|";
}

// Expected leaves out the trailing blanks, which Row80 adds before the comparison.
struct Scrolled {
  const char* Name;
  std::string Line;
  uint8_t Margin;
  uint8_t ColumnOffset;
  std::string Expected;
};

class SidewaysText : public ::testing::TestWithParam<Scrolled> {};

// Margin columns count as columns of the line. With margin 5 and offset 3, two of the five blanks
// are left; the sign takes the first of them, which gives "« Text".
TEST_P(SidewaysText, ColumnKShowsTheLinesColumnOffsetPlusK) {
  const Scrolled& C = GetParam();
  support::ProgramUnderTest T(PlainBook({C.Line}, "@margin " + std::to_string(C.Margin) + "\n"));
  T.OpenBook();
  T.P.Reading.ColumnOffset = C.ColumnOffset;
  reading::DrawLine(T.P, 1, platform::Row(2));
  EXPECT_EQ(support::RowText(T.M(), 2), Row80(C.Expected));
}

// The sign covers the first visible column instead of pushing the text along: offset 8 hides "a"
// to "h", "i" lies under the sign and the row goes on with "j". With 17 characters and offset 16
// the single one left is covered too. The tab after "abcd" fills columns 4 to 11 counted from 0,
// so offset 8 cuts it and its last four cells appear as the sign and three blanks. In the last
// case the two signs leave room for 78 of the 120 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, SidewaysText,
    ::testing::Values(
        Scrolled{"Offset8On16", "abcdefghijklmnop", 0, 8, "«jklmnop"},
        Scrolled{"EmptyLine", "", 0, 8, "«"},
        Scrolled{"WhollyLeftOfTheWindow", "abcdefghijklmnop", 0, 16, "«"},
        Scrolled{"OneColumnPastTheOffset", "abcdefghijklmnopq", 0, 16, "«"},
        Scrolled{"Margin5Offset3", "Text", 5, 3, "« Text"},
        Scrolled{"MarginWiderThanTheOffset", "", 5, 3, "«"},
        Scrolled{"TabStraddlesTheEdge", "abcd\tefgh", 0, 8, "«   efgh"},
        Scrolled{"CodesSkippedWithoutColumns", "{b}ab{/b}cdefghij", 0, 2, "«defghij"},
        Scrolled{"HiddenMarkIsNoColumn", "-C-abcdefghij", 0, 2, "«defghij"},
        Scrolled{"Offset186On200", Counting(200), 0, 186, "«" + Counting(200).substr(187)},
        Scrolled{"Offset193On200", Counting(200), 0, 193, "«" + Counting(200).substr(194)},
        Scrolled{"Offset1CutsAtTheRightEdge", Counting(120), 0, 1,
                 "«" + Counting(120).substr(2, 78) + "»"}),
    [](const ::testing::TestParamInfo<Scrolled>& I) { return std::string(I.param.Name); });

// The margin of 4 is there to show that a colour line ignores it: the first "A" stands in column
// 1. The 40 cells beyond the right edge vanish without the "»" that a text line gets.
TEST(ColourLine, StartsInColumnOneAndIsClippedAtColumn80WithoutASign) {
  support::ProgramUnderTest T(PlainBook({StripedColourLine(120)}, "@margin 4\n"));
  T.OpenBook();
  reading::DrawLine(T.P, 1, platform::Row(2));
  EXPECT_EQ(support::RowText(T.M(), 2),
            "AAAAAAAAAABBBBBBBBBBCCCCCCCCCCDDDDDDDDDDEEEEEEEEEEFFFFFFFFFFGGGGGGGGGGHHHHHHHHHH");
  EXPECT_EQ(support::AttrAt(T.M(), 1, 2), White);
  EXPECT_EQ(support::AttrAt(T.M(), 11, 2), Yellow);
  // Column 80 is the last cell of run 7, the "H" run, and 7 is odd, hence yellow.
  EXPECT_EQ(support::AttrAt(T.M(), 80, 2), Yellow);
}

TEST(ColourLine, ShortLineEndsInBlanksOfTheTextColour) {
  support::ProgramUnderTest T(PlainBook({StripedColourLine(15)}));
  T.OpenBook();
  reading::DrawLine(T.P, 1, platform::Row(2));
  // The empty legend key gives the attribute of cells outside braces, so the 65 filling blanks are
  // checked for colour as well as for content.
  support::ExpectRows(T.M(), 2, "|{w:AAAAAAAAAA}{y:BBBBB}" + std::string(65, ' ') + "|",
                      {{"", Plain}, {"w", White}, {"y", Yellow}});
}

// The sideways limits: Right stops at 186, a last Tab can reach 193.
TEST(ColourLine, AtTheSidewaysLimitsTheRunAcrossTheEdgeFillsTheCellsBeforeIt) {
  support::ProgramUnderTest T(PlainBook({StripedColourLine(255)}));
  T.OpenBook();
  const support::Legend Colours = {{"", Plain}, {"w", White}, {"y", Yellow}};

  T.P.Reading.ColumnOffset = 186;  // cells 181 to 190 are run 18, "S"
  reading::DrawLine(T.P, 1, platform::Row(2));
  // The sign takes cell 187 in the text colour, not in the white of its run, which leaves 188 to
  // 190 as "SSS". Runs "T" to "Y" add 60 cells and "Z" 5, so 69 cells are used and 11 blanks
  // follow.
  support::ExpectRows(T.M(), 2,
                      "|«{w:SSS}{y:TTTTTTTTTT}{w:UUUUUUUUUU}{y:VVVVVVVVVV}{w:WWWWWWWWWW}"
                      "{y:XXXXXXXXXX}{w:YYYYYYYYYY}{y:ZZZZZ}           |",
                      Colours);

  T.P.Reading.ColumnOffset = 193;  // cells 191 to 200 are run 19, "T"
  reading::DrawLine(T.P, 1, platform::Row(2));
  // Here the sign takes cell 194 and six "T" cells remain, 195 to 200. With 50 cells of "U" to "Y"
  // and five of "Z" that makes 62, and 18 blanks fill the row.
  support::ExpectRows(T.M(), 2,
                      "|«{y:TTTTTT}{w:UUUUUUUUUU}{y:VVVVVVVVVV}{w:WWWWWWWWWW}"
                      "{y:XXXXXXXXXX}{w:YYYYYYYYYY}{y:ZZZZZ}                  |",
                      Colours);
}

// A @plain row has no paint of its own, so the attribute scheme 10 gives to text must cover the
// four signs and the 76 blanks alike.
TEST(ColourLine, PlainRowsTakeTheSchemesTextColour) {
  support::ProgramUnderTest T(PlainBook({"@plain |====|"}, "@scheme 10\n"));
  T.OpenBook();
  reading::DrawLine(T.P, 1, platform::Row(2));
  support::ExpectRows(T.M(), 2, "|====" + std::string(76, ' ') + "|", {{"", 0x1F}});
}

TEST(ColourLine, AMarkedColourLineIsInMarkColourFillAndSignsIncluded) {
  support::ProgramUnderTest T(PlainBook({StripedColourLine(100)}));
  T.OpenBook();
  T.P.Mark.Marking = true;
  // The range includes both ends: equal values mark exactly one line.
  T.P.Mark.MarkFrom = T.P.Mark.MarkTo = 1;
  T.P.Reading.ColumnOffset = 25;
  reading::DrawLine(T.P, 1, platform::Row(2));
  // Offset 25 puts the sign over the fifth "C", leaving four. Seven full runs, "D" to "J", bring
  // the row to 75 cells, and the last five blanks must carry the mark colour too.
  support::ExpectRows(
      T.M(), 2,
      "|{m:«CCCCDDDDDDDDDDEEEEEEEEEEFFFFFFFFFFGGGGGGGGGGHHHHHHHHHHIIIIIIIIIIJJJJJJJJJJ"
      "     }|",
      {{"m", 0x70}});
}

const std::string MenuScreenBook =
    "@phrases off\nThe only line.\n@menu-screen\n@legend b 1E\n"
    "@cells |Menu screen" +
    std::string(69, ' ') + "|\n@paint |" + std::string(80, 'b') + "|\n";

// The same call is made twice and the flag alone differs, so the change on row 2 can come from
// nothing else.
TEST(BeyondTheEnd, TheMenuScreenIsDrawnOnlyWhileDrawBeyondEndIsSet) {
  support::ProgramUnderTest T(MenuScreenBook);
  T.OpenBook();
  reading::DrawLine(T.P, 2, platform::Row(2));
  EXPECT_EQ(support::RowText(T.M(), 2), Row80(""));
  T.P.Draw.DrawBeyondEnd = true;
  reading::DrawLine(T.P, 2, platform::Row(2));
  EXPECT_EQ(support::RowText(T.M(), 2), Row80("Menu screen"));
  EXPECT_EQ(support::AttrAt(T.M(), 80, 2), 0x1E);
}

std::string NumberedLines(int Count) {
  std::string S = "@phrases off\n";
  for (int I = 1; I <= Count; ++I) S += "Line " + std::to_string(I) + "\n";
  return S;
}

struct WindowSize {
  DisplayProfile Display;
  uint8_t Rows;
};

class RedrawWindow : public ::testing::TestWithParam<WindowSize> {};

// Rows 1 and W.Rows are filled with letters beforehand, so a redraw that strays onto either bar
// shows up as a changed row.
TEST_P(RedrawWindow, DrawsTopLineOnRowTwoDownToTheLastTextRowAndLeavesTheBars) {
  const WindowSize W = GetParam();
  support::ProgramUnderTest T(NumberedLines(100), {.Profile = support::Display(W.Display, W.Rows)});
  T.OpenBook();
  ASSERT_EQ(T.P.Reading.ScreenRows, W.Rows);
  support::PutText(T.M(), 1, 1, 0x70, std::string(80, 'T'));
  support::PutText(T.M(), 1, W.Rows, 0x70, std::string(80, 'B'));
  T.P.Reading.TopLine = 5;
  // TopIndex is TopLine counted from 0; the two are set as a pair to describe one position.
  T.P.Reading.TopIndex = 4;
  reading::RedrawText(T.P);
  for (int R = 2; R <= W.Rows - 1; ++R) {
    EXPECT_EQ(support::RowText(T.M(), R), Row80("Line " + std::to_string(R + 3))) << "row " << R;
  }
  EXPECT_EQ(support::RowText(T.M(), 1), std::string(80, 'T'));
  EXPECT_EQ(support::RowText(T.M(), W.Rows), std::string(80, 'B'));
}

INSTANTIATE_TEST_SUITE_P(Sizes, RedrawWindow,
                         ::testing::Values(WindowSize{DisplayProfile::VgaColour, 25},
                                           WindowSize{DisplayProfile::EgaColour, 43},
                                           WindowSize{DisplayProfile::VgaColour, 50}),
                         [](const ::testing::TestParamInfo<WindowSize>& I) {
                           // The row count alone forms the name, so two sizes of equal height
                           // would clash, even on different displays.
                           return "Rows" + std::to_string(I.param.Rows);
                         });

TEST(RedrawWindow, RowsBelowTheLastLineAreBlank) {
  support::ProgramUnderTest T(NumberedLines(30));
  T.OpenBook();
  // 80 * 23 cells cover rows 2 to 24, the whole text window on 25 rows. Rows the redraw failed to
  // clear would still show "#" in the wrong colour.
  support::PutText(T.M(), 1, 2, 0x4E, std::string(80 * 23, '#'));
  T.P.Reading.TopLine = 29;
  T.P.Reading.TopIndex = 28;
  T.P.Reading.ColumnOffset = 2;
  reading::RedrawText(T.P);
  EXPECT_EQ(support::RowText(T.M(), 2), Row80("«e 29"));
  EXPECT_EQ(support::RowText(T.M(), 3), Row80("«e 30"));
  // The first and the last row below the text are checked, so clearing that stops early is
  // noticed.
  support::ExpectRows(T.M(), 4, "|" + std::string(80, ' ') + "|", {{"", Plain}});
  support::ExpectRows(T.M(), 24, "|" + std::string(80, ' ') + "|", {{"", Plain}});
}

}  // namespace
