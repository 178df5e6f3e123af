// Every refusal of the writer, with the place and message it gives, and no bytes with it.
#include <gtest/gtest.h>

#include "book/writer/bind.h"

namespace booktest {
namespace {

std::string Repeat(const std::string& Line, int N) {
  std::string S;
  for (int I = 0; I < N; ++I) S += Line;
  return S;
}

std::string Sections(int N, bool Named) {
  std::string S;
  for (int I = 0; I < N; ++I)
    S += (Named ? "@section S" + std::to_string(I) : "@section") + "\nx\n";
  return S;
}

// One source and the exact message it must give. What also becomes the test's name, so it has to
// stay distinct from the others even after its spaces and signs have turned into underscores.
struct Refusal {
  const char* What;
  std::string Source;
  std::string Error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const Refusal& R, std::ostream* Out) {
  *Out << R.What;
}

class Refusals : public ::testing::TestWithParam<Refusal> {};

// "r.book" is just a name handed to the writer, since the source comes as text and no such file is
// made here; the expected messages begin with it. The error is compared whole, so a change of
// wording or line number fails the case. Image and PhraseTable must both be empty, so a caller
// cannot pick up half a book.
TEST_P(Refusals, NameThePlaceAndGiveNoBytes) {
  const book::BindResult R = book::BindBookSource(GetParam().Source, "r.book");
  EXPECT_FALSE(R.Ok);
  EXPECT_EQ(R.Error, GetParam().Error);
  EXPECT_TRUE(R.Image.empty());
  EXPECT_TRUE(R.PhraseTable.empty());
}

const std::string Line254(254, 'x');

// The cases for a capacity go one past it: 31 characters for a title of 30, or 32 tabs, which
// count 32 * 8 = 256 against a line's 255. The line number in a message is that of the offending
// row, so a @paint row of the wrong width is reported on its own line and not on that of its
// @cells row. The literal "a\x07" is kept apart from "b\n" because a hexadecimal escape takes in
// every hex digit that follows, and b is one.
INSTANTIATE_TEST_SUITE_P(
    Writer, Refusals,
    ::testing::Values(
        Refusal{"no code page 437 form", "Fine.\nA \xe4\xb8\xad character.\n",
                "r.book:2: the character U+4E2D '\xe4\xb8\xad' has no code page 437 form"},
        Refusal{"header string without a form", "@title \xe2\x82\xac\nx\n",
                "r.book:1: the character U+20AC '\xe2\x82\xac' has no code page 437 form"},
        Refusal{"control character in text",
                "a\x07"
                "b\n",
                "r.book:1: the control character U+0007 is not text; write {#07} for the code 07h"},
        Refusal{"broken UTF-8", "x\n\xc3(\n", "r.book:2: the text is not valid UTF-8"},
        Refusal{"title of 31", "@title " + std::string(31, 'T') + "\nx\n",
                "r.book:1: the title has 31 characters; it holds at most 30"},
        Refusal{"heading of 41", "@heading " + std::string(41, 'H') + "\nx\n",
                "r.book:1: a heading has 41 characters; it holds at most 40"},
        Refusal{"entry of 41", "@section " + std::string(41, 'E') + "\nx\n",
                "r.book:1: a menu entry has 41 characters; it holds at most 40"},
        Refusal{"Info line of 59", "x\n@info " + std::string(59, 'I') + "\n",
                "r.book:2: an Info line has 59 characters; it holds at most 58"},
        Refusal{"four headings", Repeat("@heading h\n", 4) + "x\n",
                "r.book:4: a menu has at most 3 headings"},
        Refusal{"eleven Info lines", Repeat("@info i\n", 11) + "x\n",
                "r.book:11: a book has at most 10 Info lines"},
        Refusal{
            "57 entries", Sections(57, true),
            "r.book:113: a menu has at most 56 entries; name the sections by groups of chapters "
            "instead (such as \"Chapters 1 to 10\"): a section without an entry would show "
            "the last entry's name on the title bar"},
        Refusal{"141 sections", Sections(141, false),
                "r.book:281: a book has at most 140 sections"},
        Refusal{"16,801 lines", Repeat("\n", 16801),
                "r.book:16801: the book has more than 16800 lines"},
        Refusal{"seven banks full", "@phrases off\n" + Repeat(Line254 + "\n", 1765),
                "r.book:1766: the book does not fit in seven banks of 64512 bytes"},
        Refusal{"256 characters as plain text", "ok\n" + std::string(32, '\t') + "\n",
                "r.book:2: the line is 256 characters long as plain text (tabs count 8); a line "
                "holds at most 255"},
        Refusal{"256 cells",
                "@legend a 07\n@cells |" + std::string(256, '=') + "|\n@paint |" +
                    std::string(256, 'a') + "|\n",
                "r.book:2: the line is 256 characters long as plain text (tabs count 8); a line "
                "holds at most 255"},
        Refusal{"entry after a section without one", "@section\nx\n@section Named\ny\n",
                "r.book:3: a section with a menu entry must come before every section without one"},
        Refusal{"two sections on one line", "@section A\n@section B\nx\n",
                "r.book:1: the section has no lines"},
        Refusal{"page break character in a colour row",
                "@page-break ~\n@legend a 07\n@cells |a~b|\n@paint |aaa|\n",
                "r.book:3: a colour row holds the page break character, which would start a new "
                "page on paper"},
        Refusal{"a section after the last line", "x\n@section A\n",
                "r.book:2: the section has no lines"},
        Refusal{"page break on a code", "@page-break #06\nx\n",
                "r.book:1: the page break character collides with a code of the line format"},
        Refusal{"page break on a phrase code", "@page-break #80\nx\n",
                "r.book:1: the page break character collides with a code of the line format"},
        Refusal{"page break on the literal marker", "@phrases off\n@page-break #01\nx\n",
                "r.book:2: the page break character collides with a code of the line format"},
        Refusal{"page break character as text", "@page-break ~\na~b\n",
                "r.book:2: the character U+007E '~' is the code 7Eh, which is the page break "
                "character; write {page} for a page break, or choose another page break "
                "character with @page-break"},
        Refusal{"unknown tag", "a {bold} word\n", "r.book:1: unknown tag {bold}"},
        Refusal{"open tag", "a {b word\n",
                "r.book:1: a tag opened with { is not closed with } (write {{ for a plain {)"},
        Refusal{"code with a tag", "a {#06} b\n",
                "r.book:1: the code {#06} turns bold on in a text line; write {b} for bold on"},
        Refusal{"line end as a code", "a {#0D} b\n",
                "r.book:1: the code {#0D} ends a line; it cannot stand in a text line"},
        Refusal{"escape as a code", "{#1B}[ a colour marker\n",
                "r.book:1: the code {#1B} marks a colour line and begins printer control codes; it "
                "cannot stand in a text line"},
        Refusal{"cells without paint", "@cells |ab|\nx\n",
                "r.book:1: a @cells row needs a @paint row after it"},
        Refusal{"paint of another width", "@legend a 07\n@cells |ab|\n@paint |a|\n",
                "r.book:3: the @paint row has 1 letters for 2 cells"},
        Refusal{"paint letter without legend", "@cells |ab|\n@paint |aq|\n",
                "r.book:2: the paint letter U+0061 'a' in column 1 has no @legend"},
        Refusal{"row without bars", "@plain abc\n",
                "r.book:1: a colour row is written between two bars, as in |text|"},
        Refusal{"narrow menu screen", "x\n@menu-screen\n@legend a 07\n@cells |ab|\n@paint |aa|\n",
                "r.book:4: a menu screen row has 2 cells; it needs 80"},
        Refusal{"text after the menu screen", "x\n@menu-screen\ny\n",
                "r.book:3: only colour rows may follow @menu-screen"},
        Refusal{"empty menu screen", "x\n@menu-screen\n", "r.book:2: the menu screen has no rows"},
        Refusal{"empty book", "@title Nothing\n", "r.book:1: the book has no lines"},
        Refusal{"setting twice", "@scheme 1\nx\n@scheme 2\n",
                "r.book:3: @scheme is given twice (first on line 1)"},
        Refusal{"scheme 19", "@scheme 19\nx\n",
                "r.book:1: the colour scheme must be a number from 0 to 18"},
        Refusal{"bad attribute", "@menu-colour 1G\nx\n",
                "r.book:1: the menu colour must be an attribute in hexadecimal, 00 to FF"},
        Refusal{"literal with phrases off", "@phrases off\n@literal x\n",
                "r.book:2: a literal line needs @phrases on"},
        Refusal{"unknown directive", "x\n@chapter One\n", "r.book:2: unknown directive @chapter"}),
    [](const ::testing::TestParamInfo<Refusal>& I) {
      // GoogleTest accepts only ASCII letters, digits and underscores in a parameter's name, so
      // every other character becomes an underscore: "title of 31" gives title_of_31.
      std::string N;
      // isalnum is undefined for negative values other than EOF, and a plain char may be negative,
      // hence the cast to unsigned char below.
      for (char C : std::string(I.param.What))
        N += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
      return N;
    });

// The counterpart of the refusals: one book that reaches the limits for title, headings, Info
// lines, line length, menu entries and sections all at once must still bind. Raising a limit in
// the writer calls for a change both here and in the refusal case one past it.
TEST(Limits, EveryCapacityCanBeFilledExactly) {
  std::string S = "@title " + std::string(30, 'T') + "\n";
  S += Repeat("@heading " + std::string(40, 'H') + "\n", 3);
  S += Repeat("@info " + std::string(58, 'I') + "\n", 10);
  // 31 tabs count 31 * 8 = 248, and the seven digits bring the line to 255.
  S += std::string(31, '\t') + "1234567\n";  // 255 characters as plain text
  // The letters start over after Z, so entries 0, 26 and 52 all read as forty A's. Entries with
  // the same name are thus accepted.
  for (int I = 0; I < 56; ++I) S += "@section " + std::string(40, char('A' + I % 26)) + "\nx\n";
  // The 84 sections without an entry bring the total to 140. They have to follow the 56 named
  // ones, because a named section after an unnamed one is refused.
  for (int I = 56; I < 140; ++I) S += "@section\nx\n";
  const book::BindResult R = book::BindBookSource(S, "full.book");
  EXPECT_TRUE(R.Ok) << R.Error;
}

// Empty lines reach the line limit without filling the banks, so the count is tested apart from
// the size of the text.
TEST(Limits, SixteenThousandEightHundredLinesFit) {
  const book::BindResult R = book::BindBookSource(Repeat("\n", 16800), "empty-lines.book");
  // Has to be fatal: a refused book has an empty Image, and the indexing below would run past its
  // end.
  ASSERT_TRUE(R.Ok) << R.Error;
  // The line count is stored low byte first. 16800 is 41A0h, so A0h is expected at 0x09AD and 41h
  // at 0x09AE. The shift binds tighter than the |, so the high byte is moved up before the two are
  // joined.
  EXPECT_EQ(R.Image[0x09AD] | R.Image[0x09AE] << 8, 16800);
}

}  // namespace
}  // namespace booktest
