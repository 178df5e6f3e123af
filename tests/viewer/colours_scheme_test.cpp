// The nineteen colour schemes: the table rows on a colour display, the monochrome variant of
// scheme 0, the book's own scheme 1, numbers above 18, the prompt colour rule and Alt+C
// stepping through the schemes with the bars and the text redrawn in the new colours.
#include <gtest/gtest.h>

#include <string>

#include "reading/colours.h"
#include "reading/line_drawing.h"
#include "tests/support/program_fixture.h"

namespace {

using platform::DisplayProfile;

// Expected colours of one scheme. The bar comes last here, while the book's custom colour line
// puts it first, so values can't be copied across in the same order.
struct Row {
  uint8_t Scheme;
  uint8_t Text, Bold, Italic, Underline, Bar;
};

// The table as the reader's documentation gives it.
constexpr Row Table[] = {
    {0, 0x07, 0x0E, 0x0A, 0x0F, 0x70},  {2, 0x07, 0x0C, 0x0E, 0x0A, 0x40},
    {3, 0x07, 0x0E, 0x0F, 0x03, 0x80},  {4, 0x07, 0x0F, 0x0E, 0x03, 0x1E},
    {5, 0x0F, 0x0E, 0x0B, 0x0A, 0x4F},  {6, 0x02, 0x03, 0x0E, 0x0F, 0x80},
    {7, 0x0E, 0x0F, 0x0A, 0x0B, 0x1F},  {8, 0x03, 0x0F, 0x0E, 0x04, 0x90},
    {9, 0x03, 0x0F, 0x02, 0x04, 0x30},  {10, 0x1F, 0x1E, 0x1A, 0x1C, 0x90},
    {11, 0x1F, 0x1E, 0x1A, 0x13, 0x70}, {12, 0x1F, 0x1E, 0x1A, 0x1B, 0x30},
    {13, 0x1E, 0x1F, 0x1B, 0x17, 0x70}, {14, 0x1A, 0x1F, 0x1E, 0x1B, 0x90},
    {15, 0x9F, 0x9E, 0x9A, 0x9B, 0x70}, {16, 0x5E, 0x5F, 0x5A, 0x5B, 0x40},
    {17, 0x8F, 0x8E, 0x8A, 0x8B, 0x70}, {18, 0xF0, 0xF1, 0xF4, 0xF2, 0x70},
    {19, 0xF0, 0xF1, 0xF4, 0xF2, 0x70}, {255, 0xF0, 0xF1, 0xF4, 0xF2, 0x70},
};

// The five custom values differ from one another, so a mix-up in their order shows. The bold run
// is left open at the end of the line, which the drawing test relies on.
const std::string Book = "@phrases off\n@custom-colours 1F 17 1E 1A 1B\nplain {b}bold\n";

// Compares the five colours a scheme sets; prompt, mark and hit colours are not part of it. The
// casts to int make the scheme print as a number, as a uint8_t would be streamed as a character.
void ExpectColours(const reading::ColourState& C, const Row& R) {
  EXPECT_EQ(C.TextColour, R.Text) << "scheme " << int(R.Scheme);
  EXPECT_EQ(C.BoldColour, R.Bold) << "scheme " << int(R.Scheme);
  EXPECT_EQ(C.ItalicColour, R.Italic) << "scheme " << int(R.Scheme);
  EXPECT_EQ(C.UnderlineColour, R.Underline) << "scheme " << int(R.Scheme);
  EXPECT_EQ(C.BarColour, R.Bar) << "scheme " << int(R.Scheme);
}

// The schemes are applied one after another to the same program, so a colour that a scheme failed
// to set would keep the previous row's value and show up. Numbers 19 and 255 must give the colours
// of 18.
TEST(ColourSchemes, EveryTableRowOnAColourDisplay) {
  support::ProgramUnderTest T(Book);
  T.OpenBook();
  for (const Row& R : Table) {
    reading::ApplyColourScheme(T.P, R.Scheme);
    ExpectColours(T.P.Colours, R);
  }
}

// The header's 1F goes to the bar, then 17, 1E, 1A and 1B to text, bold, italic and underline.
TEST(ColourSchemes, SchemeOneIsTheBooksOwnInHeaderOrderBarFirst) {
  support::ProgramUnderTest T(Book);
  T.OpenBook();
  reading::ApplyColourScheme(T.P, 1);
  ExpectColours(T.P.Colours, {1, 0x17, 0x1E, 0x1A, 0x1B, 0x1F});
}

TEST(ColourSchemes, OnMonochromeOnlySchemeZeroHasItsOwnVariant) {
  support::ProgramUnderTest T(Book, {.Profile = support::Display(DisplayProfile::Mda)});
  T.OpenBook();
  reading::ApplyColourScheme(T.P, 0);
  ExpectColours(T.P.Colours, {0, 0x07, 0x0E, 0x0E, 0x0E, 0x70});
  reading::ApplyColourScheme(T.P, 12);
  // Table has no row for scheme 1, so from scheme 2 on the index is one less than the number:
  // index 11 is scheme 12.
  ExpectColours(T.P.Colours, Table[11]);
}

TEST(ColourSchemes, TheSchemeColoursReachTheScreen) {
  support::ProgramUnderTest T(Book);
  T.OpenBook();
  reading::ApplyColourScheme(T.P, 16);
  // The qualified name is needed because Row alone means the struct above.
  reading::DrawLine(T.P, 1, platform::Row(2));
  // "plain " and "bold" take 10 columns and the 70 blanks fill the row to 80. Those blanks carry
  // the bold attribute 0x5F, since the run is still open at the end of the line.
  support::ExpectRows(T.M(), 2, "|plain {b:bold" + std::string(70, ' ') + "}|",
                      {{"", 0x5E}, {"b", 0x5F}});
}

struct PromptCase {
  uint8_t Scheme;
  uint8_t Prompt;
};

// Schemes 4 and 7 have the bars 0x1E and 0x1F, both on blue, where a white on blue prompt would
// not stand out. Number 40, outside the table, gets the ordinary 0x1F.
TEST(PromptColour, WhiteOnBlackForTheBlueBarSchemesElseWhiteOnBlue) {
  support::ProgramUnderTest T(Book);
  T.OpenBook();
  for (PromptCase C :
       {PromptCase{0, 0x1F}, {3, 0x1F}, {4, 0x0F}, {5, 0x1F}, {7, 0x0F}, {18, 0x1F}, {40, 0x1F}}) {
    // The prompt colour is derived from the header's number alone; no scheme is applied in this
    // loop.
    T.P.Book.Header.SetSchemeNumber(C.Scheme);
    reading::SetPromptColour(T.P);
    EXPECT_EQ(T.P.Colours.PromptColour, C.Prompt) << "scheme " << int(C.Scheme);
  }
}

// To is written out instead of computed, so the wrap from 18 to 0 is stated and not derived.
struct AltCCase {
  uint8_t From;
  uint8_t To;
  uint8_t Prompt;
};

class AltC : public ::testing::TestWithParam<AltCCase> {};

TEST_P(AltC, StepsToTheNextSchemeAndItsPromptColour) {
  const AltCCase C = GetParam();
  support::ProgramUnderTest T("@phrases off\n@scheme " + std::to_string(C.From) + "\nText\n");
  T.OpenBook();
  // Set again after opening, so that the step starts from this number whatever opening did with
  // it.
  T.P.Book.Header.SetSchemeNumber(C.From);
  reading::AltCCommand(T.P);
  EXPECT_EQ(T.P.Book.Header.SchemeNumber(), C.To);
  EXPECT_EQ(T.P.Colours.TextColour, reading::SchemeTableRow(C.To).Text);
  EXPECT_EQ(T.P.Colours.PromptColour, C.Prompt);
}

// The pairs cover entering a blue bar scheme (3 to 4, 6 to 7), leaving one (4 to 5) and the wrap
// at the end.
INSTANTIATE_TEST_SUITE_P(Steps, AltC,
                         ::testing::Values(AltCCase{0, 1, 0x1F}, AltCCase{3, 4, 0x0F},
                                           AltCCase{4, 5, 0x1F}, AltCCase{6, 7, 0x0F},
                                           AltCCase{17, 18, 0x1F}, AltCCase{18, 0, 0x1F}),
                         [](const ::testing::TestParamInfo<AltCCase>& I) {
                           return "From" + std::to_string(I.param.From);
                         });

// A number past the end goes to 0 and not to 78.
TEST(AltC, ASchemeNumberAboveEighteenStepsToZero) {
  support::ProgramUnderTest T(Book);
  T.OpenBook();
  T.P.Book.Header.SetSchemeNumber(77);  // as a damaged resume file may leave it
  reading::AltCCommand(T.P);
  EXPECT_EQ(T.P.Book.Header.SchemeNumber(), 0);
}

// Scheme 9 has text 0x03 and bar 0x30, and scheme 10 has 0x1F and 0x90, so each attribute checked
// on the screen must have changed. The mark and hit colours get values of the test's own
// beforehand, so that a reset would be noticed.
TEST(AltC, RedrawsBarsAndTextInTheNewColoursAndLeavesMarkAndHitColours) {
  support::ProgramUnderTest T("@phrases off\n@title Colours\n@scheme 9\nText\n");
  T.OpenBook();
  T.P.Colours.MarkColour = 0x5A;
  T.P.Colours.HitColour = 0x3C;
  reading::AltCCommand(T.P);  // scheme 10
  EXPECT_EQ(support::AttrAt(T.M(), 1, 2), 0x1F) << "text";
  EXPECT_EQ(support::AttrAt(T.M(), 80, 24), 0x1F) << "the closing blanks of the last row";
  EXPECT_EQ(support::AttrAt(T.M(), 1, 1), 0x90) << "title bar";
  EXPECT_EQ(support::AttrAt(T.M(), 80, 25), 0x90) << "command bar";
  EXPECT_EQ(support::RowText(T.M(), 1, 1, 7), "Colours");
  EXPECT_EQ(T.P.Colours.MarkColour, 0x5A);
  EXPECT_EQ(T.P.Colours.HitColour, 0x3C);
}

// The text colour is 0x07 although the header says 12, whose text is 0x1F.
TEST(AltC, DoesNothingOnAMonochromeDisplay) {
  support::ProgramUnderTest T("@phrases off\n@scheme 12\nText\n",
                              {.Profile = support::Display(DisplayProfile::Mda)});
  T.OpenBook();
  // Written over the book's first text row, so a redraw of the window would wipe it out.
  support::PutText(T.M(), 1, 2, 0x70, "untouched");
  reading::AltCCommand(T.P);
  EXPECT_EQ(T.P.Book.Header.SchemeNumber(), 12);
  EXPECT_EQ(T.P.Colours.TextColour, 0x07);
  EXPECT_EQ(support::RowText(T.M(), 2, 1, 9), "untouched");
}

}  // namespace
