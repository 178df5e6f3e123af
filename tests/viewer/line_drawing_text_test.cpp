// One text line drawn on one row: where its characters, blanks and signs land at the right
// edge, what the line marks and the page break hide, and the colours of attribute codes.
// Books are bound without phrases unless a case is about phrases, so every byte is a column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reading/line_drawing.h"
#include "store/line_kind.h"
#include "store/phrase.h"
#include "tests/support/program_fixture.h"

namespace {

constexpr uint8_t Plain = 0x07, Bold = 0x0E, Italic = 0x0A, Underline = 0x0F;

// "@phrases off" and "~" as the page break, then Settings, then the lines.
std::string PlainBook(const std::vector<std::string>& Lines, const std::string& Settings = "") {
  std::string S = "@phrases off\n@page-break ~\n" + Settings;
  for (const std::string& L : Lines) S += L + "\n";
  return S;
}

// Text padded with blanks to 80 cells (counted in code points, as RowText gives them).
std::string Row80(const std::string& Text) {
  size_t Cells = 0;
  for (char C : Text) Cells += (C & 0xC0) != 0x80;
  return Text + std::string(Cells < 80 ? 80 - Cells : 0, ' ');
}

std::string Repeat(char C, size_t N) {
  return std::string(N, C);
}

// "abcdefghij" repeated: character k of the line is the k-th of the pattern.
std::string Counting(size_t N) {
  std::string S;
  for (size_t I = 0; I < N; ++I) S += char('a' + I % 10);
  return S;
}

struct EdgeCase {
  const char* Name;
  std::string Line;      // book source of line 1
  std::string Expected;  // row 2 as text
};

class TextLineEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(TextLineEdges, RowShowsWhatFitsAndTheSignWhereTheLineIsCut) {
  const EdgeCase& C = GetParam();
  support::ProgramUnderTest T(PlainBook({C.Line}));
  T.OpenBook();
  reading::DrawLine(T.P, 1, platform::Row(2));
  EXPECT_EQ(support::RowText(T.M(), 2), Row80(C.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLineEdges,
    ::testing::Values(
        EdgeCase{"Exactly80", Counting(80), Counting(80)},
        EdgeCase{"Of81", Counting(81), Counting(79) + "»"},
        EdgeCase{"Of200", Counting(200), Counting(79) + "»"},
        EdgeCase{"PageBreakAt81Last", Counting(80) + "{page}", Counting(80)},
        EdgeCase{"PageBreakAt81ThenText", Counting(80) + "{page}xy", Counting(79) + "»"},
        EdgeCase{"PageBreakAt81ThenCode", Counting(80) + "{page}{b}", Counting(79) + "»"},
        EdgeCase{"TabAt73", Counting(72) + "\t", Counting(72)},
        EdgeCase{"TabAt77EndsLine", Counting(76) + "\t", Counting(76)},
        EdgeCase{"TabAt77ThenChar", Counting(76) + "\tx", Counting(76) + "   »"},
        EdgeCase{"PageBreakTakesNoColumn", "ab{page}cd", "abcd"},
        EdgeCase{"FormFeedIsABlank", "ab{ff}cd", "ab cd"},
        EdgeCase{"FormFeedAt81Cuts", Counting(80) + "{ff}", Counting(79) + "»"},
        EdgeCase{"CodesTakeNoColumn", "{b}a{/b}{i}b{/i}{u}c{/u}", "abc"},
        EdgeCase{"ScreenOnlyMarkHidden", "-C-Shown", "Shown"},
        EdgeCase{"ScreenOnlyMarkOnlyAtStart", "x-C-y", "x-C-y"},
        EdgeCase{"RunDirectiveHidden", "[X -S Date:date]Press X", "Press X"},
        EdgeCase{"RunDirectiveWithoutBracket", "[X -S no bracket here", ""},
        EdgeCase{"RunDirectiveToFirstBracket", "[X a:b]c]d", "c]d"},
        EdgeCase{"ControlGlyphs", "{#01}{#02}{#07}", "☺☻•"}, EdgeCase{"EmptyLine", "", ""}),
    [](const ::testing::TestParamInfo<EdgeCase>& I) { return std::string(I.param.Name); });

TEST(TextLine, MarginGoesBeforeTextLinesAndAfterTheHiddenMarks) {
  support::ProgramUnderTest T(
      PlainBook({"Plain", "-C-Screen only", "[X -P Run:prog]After the directive"}, "@margin 3\n"));
  T.OpenBook();
  reading::RedrawText(T.P);
  EXPECT_EQ(support::RowText(T.M(), 2), Row80("   Plain"));
  EXPECT_EQ(support::RowText(T.M(), 3), Row80("   Screen only"));
  EXPECT_EQ(support::RowText(T.M(), 4), Row80("   After the directive"));
}

TEST(TextLine, MarginOf80PushesEveryCharacterPastTheEdge) {
  support::ProgramUnderTest T(PlainBook({"x", ""}, "@margin 80\n"));
  T.OpenBook();
  reading::RedrawText(T.P);
  EXPECT_EQ(support::RowText(T.M(), 2), Row80(Repeat(' ', 79) + "»"));
  EXPECT_EQ(support::RowText(T.M(), 3), Row80(""));
}

TEST(TextLine, AttributeCodesDoNotNestAndTheLastColourFillsTheRow) {
  support::ProgramUnderTest T(PlainBook({"{b}bold {i}italic {/b}plain", "{u}under"}));
  T.OpenBook();
  reading::DrawLine(T.P, 1, platform::Row(2));
  reading::DrawLine(T.P, 2, platform::Row(3));
  support::ExpectRows(T.M(), 2, R"(
    |{b:bold }{i:italic }plain                                                               |
    |{u:under                                                                           }|
  )",
                      {{"", Plain}, {"b", Bold}, {"i", Italic}, {"u", Underline}});
  EXPECT_EQ(T.P.Draw.DrawColour, Underline) << "the colour of the line's end stays in force";
}

TEST(TextLine, TheCutSignTakesTheColourInForceAtTheEnd) {
  support::ProgramUnderTest T(PlainBook({Counting(70) + "{b}" + Counting(20)}));
  T.OpenBook();
  reading::DrawLine(T.P, 1, platform::Row(2));
  EXPECT_EQ(support::CharAt(T.M(), 80, 2), reading::RightScrollSign);
  EXPECT_EQ(support::AttrAt(T.M(), 80, 2), Bold);
  EXPECT_EQ(support::AttrAt(T.M(), 70, 2), Plain);
}

TEST(TextLine, AMarkedLineIsWhollyInMarkColour) {
  support::ProgramUnderTest T(PlainBook({"{b}bold{/b} {i}italic", Counting(90), "unmarked"}));
  T.OpenBook();
  T.P.Mark.Marking = true;
  T.P.Mark.MarkFrom = 1;
  T.P.Mark.MarkTo = 2;
  T.P.Reading.ColumnOffset = 1;
  reading::RedrawText(T.P);
  support::ExpectRows(T.M(), 2, R"(
    |{m:«ld italic                                                                      }|
    |{m:«cdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij»}|
    |«marked                                                                         |
  )",
                      {{"", Plain}, {"m", 0x70}});
}

TEST(TextLine, MarkingOffDrawsTheLineInItsOwnColoursAgain) {
  support::ProgramUnderTest T(PlainBook({"{b}bold"}));
  T.OpenBook();
  T.P.Mark = {.Marking = false, .MarkFollows = true, .MarkAnchor = 1, .MarkFrom = 1, .MarkTo = 1};
  reading::DrawLine(T.P, 1, platform::Row(2));
  EXPECT_EQ(support::AttrAt(T.M(), 1, 2), Bold);
}

TEST(TextLine, LinesAboveTheBookAreBlankEvenWhenScrolled) {
  support::ProgramUnderTest T(PlainBook({"only line"}));
  T.OpenBook();
  support::PutText(T.M(), 1, 3, 0x4E, Repeat('#', 80));
  T.P.Reading.ColumnOffset = 16;
  reading::DrawLine(T.P, 2, platform::Row(3));
  support::ExpectRows(T.M(), 3, "|" + Repeat(' ', 80) + "|", {{"", Plain}});
}

TEST(TextLine, LiteralLinesShowHighCodesAsCharacters) {
  // With phrases on, the writer stores a line with accented letters as a literal line.
  support::ProgramUnderTest T("@page-break ~\nCaf\xc3\xa9 cr\xc3\xa8me\n-C-Caf\xc3\xa9\n");
  T.OpenBook();
  reading::RedrawText(T.P);
  EXPECT_EQ(support::RowText(T.M(), 2), Row80("Café crème"));
  EXPECT_TRUE(T.P.Book.LineIsLiteral);
  EXPECT_EQ(support::RowText(T.M(), 3), Row80("Café"));
}

// A phrase whose text would run past column 80 is cut at the edge without a sign; the
// writer packs "Hello" as one phrase because it is the only packable text of the book.
TEST(TextLine, APhraseAtColumn78ShowsItsFirstThreeCharacters) {
  const std::string Unpackable = [] {
    std::string S;
    for (int I = 0; I < 77; ++I) S += "{#02}";
    return S;
  }();
  support::ProgramUnderTest T("@page-break ~\n" + Unpackable + "Hello\n" + Unpackable +
                              "Hello!\nHello{#02}Hello{#02}Hello{#02}Hello\n");
  T.OpenBook();
  store::Manuscript& B = T.P.Book;
  store::SelectTextBank(B, 1);
  const store::BankPos Phrase = store::LineStart(B, 1) + 77;
  ASSERT_TRUE(store::IsPhraseCode(store::ByteAt(B, Phrase)));
  ASSERT_EQ(store::PhraseText(B, store::ByteAt(B, Phrase)), "Hello");
  ASSERT_EQ(store::ByteAt(B, Phrase + 1), store::CarriageReturn);

  reading::RedrawText(T.P);
  std::string Faces;
  for (int I = 0; I < 77; ++I) Faces += "☻";
  EXPECT_EQ(support::RowText(T.M(), 2), Faces + "Hel");
  EXPECT_EQ(support::CharAt(T.M(), 80, 3), reading::RightScrollSign)
      << "a character after the phrase is cut with the sign";
}

}  // namespace
