// The glyphs of the control codes 1 to 31 in text lines: each binds as its code where a
// text line gives that code no meaning, with phrases on and off and at the start of a line;
// the others are refused with what the code means there and what to write instead. Also the
// page break characters that printing would print as line drawing before it looks for them.
#include <gtest/gtest.h>

#include <string>

#include "book/writer/bind.h"
#include "tests/book/layout_reader.h"

namespace booktest {
namespace {

struct Glyph {
  const char* Text;     // the glyph in UTF-8
  uint8_t Code;         // its code page 437 code
  const char* Refusal;  // nullptr: bound as the code
};

void PrintTo(const Glyph& G, std::ostream* Out) {
  *Out << G.Text;
}

// With the default page break character, 14h.
const Glyph Glyphs[] = {
    {"☺", 0x01, nullptr},
    {"☻", 0x02, nullptr},
    {"♥", 0x03,
     "the character U+2665 '♥' is the code 03h, which turns underline on in a text line; write "
     "{u} for underline on, or show the character in a colour row (@cells)"},
    {"♦", 0x04,
     "the character U+2666 '♦' is the code 04h, which turns underline off in a text line; write "
     "{/u} for underline off, or show the character in a colour row (@cells)"},
    {"♣", 0x05,
     "the character U+2663 '♣' is the code 05h, which turns bold off in a text line; write {/b} "
     "for bold off, or show the character in a colour row (@cells)"},
    {"♠", 0x06,
     "the character U+2660 '♠' is the code 06h, which turns bold on in a text line; write {b} "
     "for bold on, or show the character in a colour row (@cells)"},
    {"•", 0x07, nullptr},
    {"◘", 0x08, nullptr},
    {"○", 0x09,
     "the character U+25CB '○' is the code 09h, which is a tab in a text line; write {tab} for "
     "a tab, or show the character in a colour row (@cells)"},
    {"◙", 0x0A, nullptr},
    {"♂", 0x0B, nullptr},
    {"♀", 0x0C,
     "the character U+2640 '♀' is the code 0Ch, which is a form feed in a text line; write {ff} "
     "for a form feed, or show the character in a colour row (@cells)"},
    {"♪", 0x0D,
     "the character U+266A '♪' is the code 0Dh, which ends a line; it can be shown only in a "
     "colour row (@cells)"},
    {"♫", 0x0E, nullptr},
    {"☼", 0x0F, nullptr},
    {"►", 0x10,
     "the character U+25BA '►' is the code 10h, which turns italic on in a text line; write {i} "
     "for italic on, or show the character in a colour row (@cells)"},
    {"◄", 0x11,
     "the character U+25C4 '◄' is the code 11h, which turns italic off in a text line; write "
     "{/i} for italic off, or show the character in a colour row (@cells)"},
    {"↕", 0x12, nullptr},
    {"‼", 0x13, nullptr},
    {"¶", 0x14,
     "the character U+00B6 '¶' is the code 14h, which is the page break character; write {page} "
     "for a page break, or choose another page break character with @page-break"},
    {"§", 0x15, nullptr},
    {"▬", 0x16, nullptr},
    {"↨", 0x17, nullptr},
    {"↑", 0x18, nullptr},
    {"↓", 0x19, nullptr},
    {"→", 0x1A, nullptr},
    {"←", 0x1B,
     "the character U+2190 '←' is the code 1Bh, which marks a colour line and begins printer "
     "control codes; it can be shown only in a colour row (@cells)"},
    {"∟", 0x1C, nullptr},
    {"↔", 0x1D, nullptr},
    {"▲", 0x1E, nullptr},
    {"▼", 0x1F, nullptr},
};

class ControlGlyph : public ::testing::TestWithParam<Glyph> {};

TEST_P(ControlGlyph, BindsAsItsCodeOrIsRefusedWithWhatToWrite) {
  const Glyph& G = GetParam();
  const std::string Code(1, char(G.Code));
  for (const char* Phrases : {"@phrases on\n", "@phrases off\n"}) {
    SCOPED_TRACE(Phrases);
    const std::string Source = std::string(Phrases) + "Before.\nA " + G.Text + " here\n" + G.Text +
                               " first, and the " + G.Text + " in the title\n@title Title " +
                               G.Text + "\n";
    const book::BindResult R = book::BindBookSource(Source, "g.book");
    if (G.Refusal) {
      EXPECT_FALSE(R.Ok);
      EXPECT_EQ(R.Error, std::string("g.book:3: ") + G.Refusal);
      EXPECT_TRUE(R.Image.empty());
      continue;
    }
    ASSERT_TRUE(R.Ok) << R.Error;
    const BoundImage B{R.Image, R.PhraseTable};
    EXPECT_EQ(B.PlainText(2), "A " + Code + " here");
    EXPECT_EQ(B.PlainText(3), Code + " first, and the " + Code + " in the title");
    EXPECT_EQ(B.String(0x000A), "Title " + Code);
    std::string First;
    ASSERT_TRUE(B.Stored(3, First));
    // A line that starts with 01h while phrases are on is a literal line: the marker goes in
    // front, so the code stays a character.
    const bool Marked = B.PhrasesOn() && G.Code == 0x01;
    EXPECT_EQ(First.substr(0, Marked ? 2 : 1), Marked ? "\x01\x01" : Code);
  }
}

INSTANTIATE_TEST_SUITE_P(Writer, ControlGlyph, ::testing::ValuesIn(Glyphs),
                         [](const ::testing::TestParamInfo<Glyph>& I) {
                           char Name[8];
                           std::snprintf(Name, sizeof Name, "Code%02X", I.param.Code);
                           return std::string(Name);
                         });

TEST(ControlGlyphs, ThePageBreakCharacterDecidesWhichOneIsRefused) {
  // With another page break character ¶ is text, and § (15h) is the one refused.
  const book::BindResult Pilcrow = book::BindBookSource("@page-break ~\n¶ and § here\n", "g.book");
  ASSERT_TRUE(Pilcrow.Ok) << Pilcrow.Error;
  EXPECT_EQ((BoundImage{Pilcrow.Image, Pilcrow.PhraseTable}.PlainText(1)), "\x14 and \x15 here");

  const book::BindResult Section = book::BindBookSource("@page-break §\n¶ and § here\n", "g.book");
  EXPECT_FALSE(Section.Ok);
  EXPECT_EQ(Section.Error,
            "g.book:2: the character U+00A7 '§' is the code 15h, which is the page break "
            "character; write {page} for a page break, or choose another page break character "
            "with @page-break");
}

TEST(ControlGlyphs, RawControlCharactersAreRefusedWithHowToWriteThem) {
  struct Case {
    std::string Text;
    const char* Error;
  };
  for (const Case& C : {
           Case{"a\x07z", "the control character U+0007 is not text; write {#07} for the code 07h"},
           Case{"a\x0Cz", "the control character U+000C is not text; write {ff} for a form feed"},
           Case{"a\x06z", "the control character U+0006 is not text; write {b} for bold on"},
           Case{"a\x1Bz",
                "the control character U+001B is not text, and the code 1Bh cannot stand in a "
                "text line"},
           Case{"a\rz",
                "the control character U+000D is not text, and the code 0Dh cannot stand in a "
                "text line"},
       }) {
    const book::BindResult R = book::BindBookSource("x\n" + C.Text + "\n", "c.book");
    EXPECT_FALSE(R.Ok);
    EXPECT_EQ(R.Error, std::string("c.book:2: ") + C.Error);
  }
}

// Printing prints these as line drawing (as they are, or as "-", "|" and "+") before it
// tests for the page break character, so as page break characters they would never break a
// page. With phrases on every one of them is a phrase code and refused as such already.
TEST(ControlGlyphs, LineDrawingThatPrintingConvertsIsNoPageBreakCharacter) {
  for (const char* Drawn :
       {"─", "═", "│", "║", "┐", "╗", "┌", "╔", "└", "╚", "┘", "╝", "┼", "╬", "╠", "╣", "├", "┤"}) {
    const book::BindResult R = book::BindBookSource(
        "@phrases off\n@page-break " + std::string(Drawn) + "\nx{page}y\n", "p.book");
    EXPECT_FALSE(R.Ok) << Drawn;
    EXPECT_NE(R.Error.find("p.book:2: the page break character "), std::string::npos) << R.Error;
    EXPECT_NE(R.Error.find(std::string(" '") + Drawn +
                           "' is a line drawing character, which printing prints before it "
                           "looks for a page break, so it would never break a page"),
              std::string::npos)
        << R.Error;
  }
  const book::BindResult Hex = book::BindBookSource("@phrases off\n@page-break #C4\nx\n", "p.book");
  EXPECT_EQ(Hex.Error,
            "p.book:2: the page break character C4h '─' is a line drawing character, which "
            "printing prints before it looks for a page break, so it would never break a page");
  // The box characters printing leaves alone break pages like any other.
  for (const char* Kept : {"┴", "┬", "╩", "╦", "╒", "╙"}) {
    const book::BindResult R = book::BindBookSource(
        "@phrases off\n@page-break " + std::string(Kept) + "\nx{page}y\n", "p.book");
    EXPECT_TRUE(R.Ok) << Kept << ": " << R.Error;
  }
}

}  // namespace
}  // namespace booktest
