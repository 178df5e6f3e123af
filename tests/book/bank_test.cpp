// Lines in banks: a line that just fits ends its bank, one byte more starts the next bank,
// a book can fill all seven, and the bank bounds name the last stored line from the last
// used bank on. Lines are checked with the tests' own reader.
#include <gtest/gtest.h>

#include <cstdio>

#include "book/writer/bind.h"
#include "tests/book/layout_reader.h"

namespace booktest {
namespace {

constexpr size_t FullLinesPerBank = 252;  // 252 × 255 bytes leave 252 bytes of a bank

// The number puts a distinct prefix on each line, so text read from a wrong offset or bank can't
// pass for the right line. "L00001 " takes 7 characters and a letter chosen by N mod 26 fills the
// rest; a Length below 7 would cut the number itself.
std::string Numbered(unsigned N, size_t Length) {
  char Buf[16];
  std::snprintf(Buf, sizeof Buf, "L%05u ", N);
  std::string S = Buf;
  S.resize(Length, char('a' + N % 26));
  return S;
}

// Phrases are switched off by default so that a line takes exactly its length plus a CR in the
// bank, which the offsets below depend on. With Phrases true no directive is written and the
// writer's own default applies.
book::BindResult BindLines(const std::vector<std::string>& Lines, bool Phrases = false) {
  std::string S = Phrases ? "" : "@phrases off\n";
  for (const std::string& L : Lines) S += L + "\n";
  return book::BindBookSource(S, "banks.book");
}

// To is exclusive. The ASSERT leaves this helper at the first wrong byte, so a badly filled bank
// gives one failure, but the calling test carries on.
void ExpectSpaces(const std::vector<uint8_t>& Image, size_t From, size_t To) {
  for (size_t At = From; At < To; ++At) ASSERT_EQ(Image[At], ' ') << "at image byte " << At;
}

TEST(Banks, ALineThatJustFitsEndsTheBank) {
  std::vector<std::string> Lines;
  for (unsigned I = 1; I <= FullLinesPerBank; ++I) Lines.push_back(Numbered(I, 254));
  Lines.push_back(Numbered(253, 251));  // 252 bytes with its CR: the last byte of bank 1
  Lines.push_back("The next bank.");
  const book::BindResult R = BindLines(Lines);
  ASSERT_TRUE(R.Ok) << R.Error;
  const BoundImage B{R.Image, R.PhraseTable};
  EXPECT_EQ(B.Word(0x099F), 253u);
  EXPECT_EQ(B.Offset(253), 64260u);
  EXPECT_EQ(R.Image[B.BankStart(1) + BankBytes - 1], 0x0D);
  EXPECT_EQ(B.BankOf(254), 2u);
  EXPECT_EQ(B.Offset(254), 0u);
  for (unsigned K = 2; K <= 6; ++K) EXPECT_EQ(B.Word(0x099F + 2 * (K - 1)), 254u) << K;
  // "The next bank." and its CR take 15 bytes; everything after them, banks 3 to 7 included, must
  // be spaces.
  ExpectSpaces(R.Image, B.BankStart(2) + 15, ImageBytes);
  for (unsigned L = 1; L <= 254; ++L) EXPECT_EQ(B.PlainText(L), Lines[L - 1]) << L;
}

TEST(Banks, ALineOneByteTooLongStartsTheNextBank) {
  std::vector<std::string> Lines;
  for (unsigned I = 1; I <= FullLinesPerBank; ++I) Lines.push_back(Numbered(I, 254));
  // With its CR this line needs 253 bytes and bank 1 has 252 left, so the whole line moves on: a
  // line is never split between banks.
  Lines.push_back(Numbered(253, 252));
  const book::BindResult R = BindLines(Lines);
  ASSERT_TRUE(R.Ok) << R.Error;
  const BoundImage B{R.Image, R.PhraseTable};
  EXPECT_EQ(B.Word(0x099F), 252u);
  EXPECT_EQ(B.BankOf(253), 2u);
  EXPECT_EQ(B.Offset(253), 0u);
  ExpectSpaces(R.Image, B.BankStart(1) + 64260, B.BankStart(2));
  EXPECT_EQ(B.PlainText(253), Lines[252]);
}

TEST(Banks, ABookCanFillAllSevenBanks) {
  std::vector<std::string> Lines;
  for (unsigned I = 1; I <= 7 * FullLinesPerBank; ++I) Lines.push_back(Numbered(I, 254));
  const book::BindResult R = BindLines(Lines);
  ASSERT_TRUE(R.Ok) << R.Error;
  const BoundImage B{R.Image, R.PhraseTable};
  for (unsigned K = 1; K <= 6; ++K)
    EXPECT_EQ(B.Word(0x099F + 2 * (K - 1)), K * FullLinesPerBank) << "bank " << K;
  EXPECT_EQ(B.StoredLineCount(), 7 * FullLinesPerBank);
  for (unsigned L = 1; L <= Lines.size(); ++L) {
    ASSERT_EQ(B.PlainText(L), Lines[L - 1]) << L;
    if (L % FullLinesPerBank == 1) {
      EXPECT_EQ(B.Offset(L), 0u) << "first line of bank";
    }
  }
  EXPECT_EQ(B.BankOf(unsigned(Lines.size())), 7u);
  ExpectSpaces(R.Image, B.BankStart(7) + 64260, ImageBytes);
}

TEST(Banks, PackedLinesReadBackAcrossSeveralBanks) {
  static const char* Words[] = {"reader", "page",  "through", "a",      "book", "of",
                                "many",   "lines", "and",     "colour", "menu", "bank"};
  std::vector<std::string> Lines;
  // A fixed seed makes the text the same in each run. The unsigned arithmetic wraps by definition,
  // and the choices below use shifted bits because the lowest bits of such a generator repeat
  // after very few steps.
  unsigned X = 7;
  size_t Bytes = 0;
  // The total counts source characters, markup included. It is far above the 64512 bytes of one
  // bank so that the lines still spill over after packing, which the bank check below confirms.
  while (Bytes < 300000) {
    std::string L;
    while (L.size() < 120) {
      X = X * 1103515245u + 12345u;
      L += Words[(X >> 16) % 12];
      L += (X >> 8) % 5 == 0 ? "{b}, {/b}" : " ";
      if ((X >> 4) % 3 == 0) L += std::to_string(X % 100000) + " ";
    }
    Bytes += L.size();
    Lines.push_back(L);
  }
  const book::BindResult R = BindLines(Lines, true);
  ASSERT_TRUE(R.Ok) << R.Error;
  const BoundImage B{R.Image, R.PhraseTable};
  EXPECT_GE(B.BankOf(unsigned(Lines.size())), 2u);
  for (unsigned L = 1; L <= Lines.size(); ++L) {
    std::string Want = Lines[L - 1];
    // The source marks become the single code bytes that PlainText keeps by default: 06h for bold
    // on, 05h for bold off. Neither replacement contains a mark, so both loops end.
    for (size_t At; (At = Want.find("{b}")) != std::string::npos;) Want.replace(At, 3, "\x06");
    for (size_t At; (At = Want.find("{/b}")) != std::string::npos;) Want.replace(At, 4, "\x05");
    ASSERT_EQ(B.PlainText(L), Want) << L;
  }
}

}  // namespace
}  // namespace booktest
