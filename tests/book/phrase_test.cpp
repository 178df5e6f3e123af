// The phrase table's form and what phrases may and may not cover: line marks, page breaks,
// codes and literal lines stay as written; with phrases off nothing is packed.
#include <gtest/gtest.h>

#include <set>

#include "book/writer/bind.h"
#include "tests/book/layout_reader.h"

namespace booktest {
namespace {

// Line must bring its own line end. Repetition gives the writer sequences common enough to become
// phrases.
std::string Repeat(const std::string& Line, int N) {
  std::string S;
  for (int I = 0; I < N; ++I) S += Line;
  return S;
}

// The unsigned type matters: where char is signed, bytes from 80h up would be negative and never
// match. The answer means something only for a line without the literal mark, since high
// characters fall in the same range.
bool HasPhraseCode(const std::string& S) {
  for (unsigned char C : S)
    if (C >= 127 && C <= 254) return true;
  return false;
}

// 128 slots of a length byte and six characters make 896 bytes. The repeated {page} puts a page
// break inside very common text, where a phrase could easily cover it.
TEST(PhraseTable, HasTheFormOf128SlotsOfSixCharacters) {
  const book::BindResult R = book::BindBookSource(
      "@page-break ~\n" +
          Repeat("The quire reader shows a book{page} in colour, {b}page{/b} by page.\n", 40) +
          Repeat("Another line of words, with other words and more words.\n", 40),
      "table.book");
  ASSERT_TRUE(R.Ok) << R.Error;
  ASSERT_EQ(R.PhraseTable.size(), 896u);
  std::set<std::string> Seen;
  bool Empty = false;
  for (size_t K = 0; K < 128; ++K) {
    const uint8_t N = R.PhraseTable[K * 7];
    ASSERT_LE(N, 6) << "slot " << K;
    if (N == 0) {
      Empty = true;
      continue;
    }
    // Once an empty slot has been seen, each later slot must be empty too.
    EXPECT_FALSE(Empty) << "slots are used from the first one on";
    EXPECT_GE(N, 2) << "a phrase of one character saves nothing";
    const std::string P(R.PhraseTable.begin() + long(K * 7 + 1),
                        R.PhraseTable.begin() + long(K * 7 + 1 + N));
    for (char C : P) {
      // This also rejects high characters, whether char is signed (they are negative) or not (they
      // exceed 7Eh).
      EXPECT_TRUE(C >= 0x20 && C <= 0x7E) << "slot " << K;
      EXPECT_NE(C, '~') << "the page break character is never part of a phrase";
    }
    EXPECT_TRUE(Seen.insert(P).second) << "phrase " << P << " twice";
  }
  EXPECT_GT(Seen.size(), 4u);
}

TEST(PhraseTable, LineMarksStayReadableOnScreen) {
  const book::BindResult R =
      book::BindBookSource(Repeat("-C-Screen only, screen only, screen only.\n[X -P Show the "
                                  "date:date]The date, the date.\n",
                                  30),
                           "marks.book");
  ASSERT_TRUE(R.Ok) << R.Error;
  const BoundImage B{R.Image, R.PhraseTable};
  std::string S;
  ASSERT_TRUE(B.Stored(1, S));
  EXPECT_EQ(S.substr(0, 3), "-C-");
  EXPECT_TRUE(HasPhraseCode(S.substr(3))) << "the rest of the line is packed";
  ASSERT_TRUE(B.Stored(2, S));
  // The directive "[X -P Show the date:date]" is 25 characters long and stays unpacked up to and
  // including its "]"; packing may start right after it.
  EXPECT_EQ(S.substr(0, 25), "[X -P Show the date:date]");
  EXPECT_TRUE(HasPhraseCode(S.substr(25)));
  EXPECT_EQ(B.PlainText(2), "[X -P Show the date:date]The date, the date.");
}

TEST(PhraseTable, LiteralLinesKeepTheirHighCharacters) {
  const book::BindResult R = book::BindBookSource(Repeat("Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
                                                         "e and more and more and more.\n",
                                                         20),
                                                  "literal.book");
  ASSERT_TRUE(R.Ok) << R.Error;
  const BoundImage B{R.Image, R.PhraseTable};
  std::string S;
  ASSERT_TRUE(B.Stored(1, S));
  // The accented letters become 8Ah, 96h and 82h, which would read as phrase codes, so the line
  // gets the 01h mark and is not packed at all. The literal is split because a C or e straight
  // after a hex escape would be taken as another hex digit.
  EXPECT_EQ(S,
            "\x01"
            "Cr\x8ame br\x96l\x82"
            "e and more and more and more.");
  EXPECT_EQ(B.PlainText(1), S.substr(1));
}

// With phrases off no byte is a phrase code, so neither high characters nor a leading 01h call for
// the literal mark: both lines are stored as they read.
TEST(PhraseTable, PhrasesOffPacksNothing) {
  const book::BindResult R = book::BindBookSource(
      "@phrases off\n" + Repeat("words and words, Caf\xc3\xa9 {#01} words\n", 20) + "{#01} first\n",
      "off.book");
  ASSERT_TRUE(R.Ok) << R.Error;
  const BoundImage B{R.Image, R.PhraseTable};
  EXPECT_EQ(B.Byte(0x8E08), 0);
  for (size_t K = 0; K < 128; ++K) EXPECT_EQ(R.PhraseTable[K * 7], 0) << K;
  std::string S;
  ASSERT_TRUE(B.Stored(1, S));
  EXPECT_EQ(S, "words and words, Caf\x82 \x01 words");
  ASSERT_TRUE(B.Stored(21, S));
  EXPECT_EQ(S, "\x01 first") << "01h is an ordinary first character with phrases off";
}

TEST(PhraseTable, APhrasesOnLineThatBeginsWithTheLiteralMarkerIsLiteral) {
  const book::BindResult R = book::BindBookSource("{#01} a smile\n", "smile.book");
  ASSERT_TRUE(R.Ok) << R.Error;
  const BoundImage B{R.Image, R.PhraseTable};
  std::string S;
  ASSERT_TRUE(B.Stored(1, S));
  // The first 01h is the mark and the second the line's own character. Without the mark, the
  // reader would take the character for one and drop it from the text.
  EXPECT_EQ(S, "\x01\x01 a smile");
  EXPECT_EQ(B.PlainText(1), "\x01 a smile");
}

TEST(PhraseTable, TheMostCommonWordsArePackedFirst) {
  const std::string Line = "quire quire quire shows the book.\n";
  const book::BindResult R = book::BindBookSource(Repeat(Line, 200), "common.book");
  ASSERT_TRUE(R.Ok) << R.Error;
  const BoundImage B{R.Image, R.PhraseTable};
  const std::string First(R.PhraseTable.begin() + 1, R.PhraseTable.begin() + 1 + R.PhraseTable[0]);
  // A phrase holds at most six characters, so it may be "quire" with a space on either side; the
  // check accepts any of these.
  EXPECT_NE(First.find("quire"), std::string::npos) << First;
  std::string S;
  ASSERT_TRUE(B.Stored(1, S));
  // At six characters a code, 33 characters need at least 6 codes; the limit of 8 leaves the
  // writer a little room in how it divides the line.
  EXPECT_LE(S.size(), 8u) << "a line of 33 characters packs into a few codes";
  EXPECT_EQ(B.PlainText(200), Line.substr(0, Line.size() - 1));
}

// The name passed to BindBookSource must not reach the image or the phrase table, so equal sources
// give equal bytes wherever they lie.
TEST(PhraseTable, TheFileNameDoesNotChangeTheBytes) {
  const std::string Source = Repeat("Some words, some more words.\n", 10);
  const book::BindResult A = book::BindBookSource(Source, "a.book");
  const book::BindResult B = book::BindBookSource(Source, "elsewhere/b.book");
  ASSERT_TRUE(A.Ok && B.Ok);
  EXPECT_TRUE(A.Image == B.Image);
  EXPECT_TRUE(A.PhraseTable == B.PhraseTable);
}

}  // namespace
}  // namespace booktest
