// The default book binds, and it shows every kind of line and every header field the viewer
// reads: the guide is also the book the viewer's own tests can lean on.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "book/writer/bind.h"
#include "tests/book/layout_reader.h"

namespace booktest {
namespace {

// The path is built from the source directory, so the working directory doesn't matter. A file
// that can't be opened gives an empty source here, not an error.
book::BindResult BindDefaultBook() {
  std::ifstream In(std::string(QUIRE_SOURCE_DIR) + "/book/default/quire-guide.book");
  const std::string Source((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  return book::BindBookSource(Source, "quire-guide.book");
}

// One pass over the lines gathers a flag for each feature, and the flags are checked only after
// the loop, so a failure means that no line of the guide shows that feature.
TEST(DefaultBook, UsesEveryKindOfLine) {
  const book::BindResult R = BindDefaultBook();
  ASSERT_TRUE(R.Ok) << R.Error;
  const BoundImage B{R.Image, R.PhraseTable};
  const uint8_t PageBreak = B.Byte(0x9059);
  bool Bold = false, Italic = false, Underline = false, Tab = false, Break = false, Feed = false,
       ScreenOnly = false, Directive = false, Literal = false, Packed = false, Esc = false,
       Nul = false;
  std::string S;
  for (unsigned L = 1; L <= B.LineCount(); ++L) {
    ASSERT_TRUE(B.Stored(L, S)) << L;
    if (!S.empty() && S[0] == 0x1B) Esc = true;
    if (!S.empty() && S[0] == 0x00) Nul = true;
    // Colour rows leave the loop here: their attributes and counts could otherwise pass for
    // attribute codes or phrase codes, and they are not held to the width check.
    if (!S.empty() && (S[0] == 0x1B || S[0] == 0x00)) continue;
    Literal = Literal || (!S.empty() && S[0] == 0x01);
    const std::string Text = B.PlainText(L);
    // PlainText keeps the attribute codes here, so they count towards the 80 as well.
    ASSERT_LE(Text.size() + B.Byte(0x0001), 80u) << "line " << L << " is wider than the screen";
    // Bytes 127 to 254 are phrase codes only in a line without the 01h mark; in a literal line
    // they are characters.
    for (unsigned char C : S) Packed = Packed || (S[0] != 0x01 && C >= 127 && C <= 254);
    for (unsigned char C : Text) {
      Bold = Bold || C == 0x06;
      Italic = Italic || C == 0x10;
      Underline = Underline || C == 0x03;
      Feed = Feed || C == 0x0C;
      Break = Break || C == PageBreak;
    }
    // Tabs are looked for in the stored bytes because PlainText has already turned them into eight
    // spaces.
    Tab = Tab || S.find('\t') != std::string::npos;
    ScreenOnly = ScreenOnly || Text.rfind("-C-", 0) == 0;
    Directive = Directive || Text.rfind("[X", 0) == 0;
  }
  EXPECT_TRUE(Bold && Italic && Underline);
  EXPECT_TRUE(Tab);
  EXPECT_TRUE(Break);
  EXPECT_TRUE(Feed);
  EXPECT_TRUE(ScreenOnly);
  EXPECT_TRUE(Directive);
  EXPECT_TRUE(Literal);
  EXPECT_TRUE(Packed);
  EXPECT_TRUE(Esc);
  EXPECT_TRUE(Nul);
}

TEST(DefaultBook, HasAMenuScreenInfoLinesAndSections) {
  const book::BindResult R = BindDefaultBook();
  ASSERT_TRUE(R.Ok) << R.Error;
  const BoundImage B{R.Image, R.PhraseTable};
  EXPECT_EQ(B.Byte(0x8E09), 10) << "ten Info lines";
  EXPECT_EQ(B.Byte(0x905A), 1) << "the menu is drawn over a screen";
  EXPECT_EQ(B.Byte(0x905B), 25);
  // The 25 menu screen rows are stored after the last line of the book and are counted only in
  // StoredLineCount.
  EXPECT_EQ(B.StoredLineCount(), B.LineCount() + 25);
  std::string S;
  for (unsigned L = B.LineCount() + 1; L <= B.StoredLineCount(); ++L) {
    ASSERT_TRUE(B.Stored(L, S));
    ASSERT_EQ(S[0], 0x1B);
    EXPECT_EQ(BoundImage::Cells(S).size(), 80u) << L;
  }
  const unsigned Entries = B.Byte(0x00A6);
  const unsigned Sections = B.Byte(0x8CEF);
  EXPECT_GE(Entries, 9u);
  // Strictly more sections than entries proves that at least one section has no menu entry.
  EXPECT_GT(Sections, Entries) << "a section without a menu entry";
  unsigned Previous = 0;
  // The start lines are words that follow the count byte: section 1 at 8CF0h, section 2 at 8CF2h.
  // They must rise strictly from 1 and stay within the book's own lines, clear of the menu screen
  // rows.
  for (unsigned I = 1; I <= Sections; ++I) {
    const unsigned Start = B.Word(0x8CEE + 2 * I);
    EXPECT_GT(Start, Previous);
    EXPECT_LE(Start, B.LineCount());
    Previous = Start;
  }
  EXPECT_EQ(B.String(0x000A), "The quire guide");
}

}  // namespace
}  // namespace booktest
