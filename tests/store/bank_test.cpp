// Line addressing: which bank a line number selects, and where a line starts in it.
#include <gtest/gtest.h>

#include <string>

#include "store/manuscript.h"
#include "tests/store/open_book.h"

namespace {

using storetest::OpenBook;
using storetest::TestImage;

// Bank k holds k + 1 lines "b<k>l<i>": banks end at lines 2, 5, 9, 14, 20, 27 and bank 7
// holds lines 28 to 35.
TestImage SevenBanks() {
  TestImage I;
  for (int K = 1; K <= 7; ++K) {
    if (K > 1) I.NextBank();
    for (int L = 1; L <= K + 1; ++L) I.Line("b" + std::to_string(K) + "l" + std::to_string(L));
  }
  // Finish also gives bank 7 its end: the total of 35 goes into the stored line count, since only
  // banks 1 to 6 have an end word of their own.
  I.Finish();
  return I;
}

struct BankCase {
  uint16_t Line;
  uint8_t Bank;
};

TEST(SelectTextBank, EveryBoundaryChoosesTheRightBank) {
  OpenBook B(SevenBanks());
  ASSERT_TRUE(B.Opened);
  const BankCase Cases[] = {
      {0, 1},  // no line; the first bank
      {1, 1},     {2, 1},  {3, 2},  {5, 2},  {6, 3},  {9, 3},  {10, 4}, {14, 4},
      {15, 5},    {20, 5}, {21, 6}, {27, 6}, {28, 7}, {35, 7}, {36, 7},  // above the stored lines
      {65535, 7},
  };
  for (const BankCase& C : Cases) {
    // The line number comes back unchanged even for 0 and for lines past the last one; only the
    // bank chosen is clamped.
    EXPECT_EQ(store::SelectTextBank(B.M, C.Line), C.Line);
    EXPECT_EQ(B.M.CurrentBankNumber, C.Bank) << "line " << C.Line;
    // Segments count 16-byte paragraphs: the header's 36960 bytes are 0x906 of them and a bank's
    // 64512 are 0xFC0. Bank 3 thus starts at 0x1000 + 0x906 + 2 * 0xFC0 = 0x3886.
    EXPECT_EQ(B.M.CurrentBank,
              platform::FarPtr(platform::Segment(uint16_t(0x1000 + 0x906 + (C.Bank - 1) * 0xFC0)),
                               platform::Offset(0)))
        << "line " << C.Line;
  }
}

TEST(SelectTextBank, BankLastLineComparesUnsigned) {
  TestImage I;
  I.Line("only");
  I.Finish();
  I.SetWord(0x099F, 0x8000);  // a bank 1 that ends above every signed 16-bit number
  OpenBook B(I);
  store::SelectTextBank(B.M, 0x7FFF);
  EXPECT_EQ(B.M.CurrentBankNumber, 1);
  store::SelectTextBank(B.M, 0x8000);
  EXPECT_EQ(B.M.CurrentBankNumber, 1);
  store::SelectTextBank(B.M, 0x8001);
  EXPECT_EQ(B.M.CurrentBankNumber, 7);
}

TEST(LineStart, FirstLineOfEveryBankIsAtItsStart) {
  OpenBook B(SevenBanks());
  for (store::LineNumber First : std::array<store::LineNumber, 7>{1, 3, 6, 10, 15, 21, 28}) {
    store::SelectTextBank(B.M, First);
    // Bank positions count from 1, so a table offset of 0 becomes position 1.
    EXPECT_EQ(store::LineStart(B.M, First), store::BankPos(1));
    EXPECT_EQ(B.Text(First), "b" + std::to_string(B.M.CurrentBankNumber) + "l1");
  }
  EXPECT_EQ(B.Text(35), "b7l8");
  EXPECT_EQ(B.Text(27), "b6l7");
}

TEST(LineStart, EmptyLinePointsAtItsCr) {
  TestImage I;
  I.Line("ab");
  I.Line("");
  I.Line("cd");
  I.Finish();
  OpenBook B(I);
  store::SelectTextBank(B.M, 2);
  store::BankPos P = store::LineStart(B.M, 2);
  // "ab" and its CR fill offsets 0 to 2, so the empty line has offset 3, which is position 4.
  EXPECT_EQ(P, store::BankPos(4));
  EXPECT_EQ(store::ByteAt(B.M, P), store::CarriageReturn);
  EXPECT_EQ(B.Text(2), "");
  EXPECT_EQ(B.Text(3), "cd");
}

TEST(LineStart, LineZeroReadsNoTableEntry) {
  TestImage I;
  I.Line("ab");
  I.Line("WRONG");  // at offset 3, the value of the LineCount word in front of the table
  I.Line("x");
  I.Finish();
  OpenBook B(I);
  EXPECT_EQ(store::LineStart(B.M, 0), store::BankPos(0));
  EXPECT_EQ(store::ByteAt(B.M, store::BankPos(0)), store::CarriageReturn);
  EXPECT_EQ(B.Text(0), "");
  EXPECT_EQ(B.Text(2), "WRONG");
}

TEST(ByteAt, PositionsOutsideTheBankReadAsCr) {
  TestImage I;
  I.Line("x");
  I.Finish();
  // Puts a character in the bank's last byte, offset 64511, which is position 64512. The next
  // position is the first one outside.
  I.Bank(1, storetest::BankSize - 1, "z");
  OpenBook B(I, {}, storetest::TopSegment);
  store::SelectTextBank(B.M, 1);
  EXPECT_EQ(store::ByteAt(B.M, store::BankPos(1)), 'x');
  EXPECT_EQ(store::ByteAt(B.M, store::BankPos(64512)), 'z');
  EXPECT_EQ(store::ByteAt(B.M, store::BankPos(64513)), store::CarriageReturn);
  EXPECT_EQ(store::ByteAt(B.M, store::BankPos(65535)), store::CarriageReturn);
  EXPECT_TRUE(store::BankTail(B.M, store::BankPos(64513)).empty());
  EXPECT_EQ(store::BankTail(B.M, store::BankPos(64512)).size(), 1u);
}

}  // namespace
