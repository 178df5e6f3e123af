// The direct writers: cell layout, wrap past column 80, no clipping, and the retrace
// protocol read off a fake status port.
#include <gtest/gtest.h>

#include "fake_machine.h"

namespace screen::test {
namespace {

class Writers : public ::testing::Test {
 protected:
  Writers() {
    F.InitScreen();
    F.M->Mem.Fill(CellAddress(S, 1, 1), 0, 80 * 25 * 2);
  }
  FakeMachine F;
  Screen& S = *F.S;
};

TEST_F(Writers, WriteAttrStrGivesEveryCharacterTheAttribute) {
  WriteAttrStr(S, 3, 2, 0x1E, "quire");
  EXPECT_EQ(F.Text(3, 2, 5), "quire");
  for (int X = 3; X <= 7; ++X) EXPECT_EQ(F.Attr(X, 2), 0x1E);
  EXPECT_EQ(F.Attr(8, 2), 0x00);
  EXPECT_EQ(F.M->Mem.Byte(platform::FarPtr(0xB800, 160 + 4)), 'q');
}

TEST_F(Writers, WritesPastColumnEightyGoOnAtTheNextRow) {
  WriteAttrStr(S, 75, 3, 0x07, "0123456789");
  EXPECT_EQ(F.Text(75, 3, 6), "012345");
  EXPECT_EQ(F.Text(1, 4, 4), "6789");
}

TEST_F(Writers, WritesPastTheLastRowLandBeyondTheVisibleScreen) {
  WriteAttrStr(S, 78, 25, 0x07, "ABCDEF");
  EXPECT_EQ(F.Text(78, 25, 3), "ABC");
  EXPECT_EQ(F.M->Mem.Byte(platform::FarPtr(0xB800, 4000)), 'D');
  EXPECT_EQ(F.M->Mem.Byte(platform::FarPtr(0xB800, 4004)), 'F');
}

TEST_F(Writers, AddressesWrapInsideTheVideoSegment) {
  // Column 0 of row 1 is the last cell of the segment; the next cell is (1, 1).
  EXPECT_EQ(CellAddress(S, 0, 1), platform::FarPtr(0xB800, 0xFFFE));
  WriteAttrStr(S, 0, 1, 0x07, "AB");
  EXPECT_EQ(F.M->Mem.Byte(platform::FarPtr(0xB800, 0xFFFE)), 'A');
  EXPECT_EQ(F.Text(1, 1, 1), "B");
}

TEST_F(Writers, CharsOnlyAndAttributeRunsLeaveTheOtherByte) {
  WriteAttrStr(S, 1, 1, 0x4F, "abcd");
  WriteCharsOnly(S, 2, 1, "XY");
  EXPECT_EQ(F.Text(1, 1, 4), "aXYd");
  for (int X = 1; X <= 4; ++X) EXPECT_EQ(F.Attr(X, 1), 0x4F);
  SetAttrRun(S, 3, 1, 0x70, 2);
  EXPECT_EQ(F.Text(1, 1, 4), "aXYd");
  EXPECT_EQ(F.Attr(2, 1), 0x4F);
  EXPECT_EQ(F.Attr(3, 1), 0x70);
  EXPECT_EQ(F.Attr(4, 1), 0x70);
}

TEST_F(Writers, AttributeRunOfOneHundredSixtyRecoloursTwoRows) {
  SetAttrRun(S, 1, 5, 0x30, 160);
  EXPECT_EQ(F.Attr(1, 5), 0x30);
  EXPECT_EQ(F.Attr(80, 6), 0x30);
  EXPECT_EQ(F.Attr(1, 7), 0x00);
  EXPECT_EQ(F.Attr(80, 4), 0x00);
}

TEST_F(Writers, FillStrRepeatsTheCharacter) {
  EXPECT_EQ(FillStr('x', 0), "");
  EXPECT_EQ(FillStr('-', 3), "---");
  EXPECT_EQ(FillStr(0xB1, 255), std::string(255, char(0xB1)));
}

// With the retrace wait on.
class RetraceWriters : public ::testing::Test {
 protected:
  RetraceWriters() : F(CgaRow()) { F.InitScreen(); }
  static DisplayRow CgaRow() {
    DisplayRow Row;
    Row.CombinationCode = -1;
    Row.EgaInfo = Row.StateSize = Row.Addressing = false;
    return Row;
  }
  FakeMachine F;
  Screen& S = *F.S;
};

TEST_F(RetraceWriters, EmptyWritesReadNoPort) {
  ASSERT_TRUE(S.RetraceWait);
  auto Before = F.Cells();
  WriteAttrStr(S, 1, 1, 0x07, "");
  WriteCharsOnly(S, 1, 1, "");
  SetAttrRun(S, 1, 1, 0x07, 0);
  EXPECT_EQ(F.Fake.StatusReads, 0u);
  EXPECT_EQ(F.Cells(), Before);
  EXPECT_TRUE(F.M->InterruptsEnabled);
}

TEST_F(RetraceWriters, EachCellWaitsForItsOwnRetrace) {
  F.SetStatusSequence({0x08});
  WriteAttrStr(S, 1, 1, 0x07, "abc");
  EXPECT_EQ(F.Fake.StatusReads, 3u);
  WriteCharsOnly(S, 1, 1, "de");
  EXPECT_EQ(F.Fake.StatusReads, 5u);
  SetAttrRun(S, 1, 1, 0x70, 4);
  EXPECT_EQ(F.Fake.StatusReads, 9u);
  EXPECT_EQ(F.Text(1, 1, 3), "dec");
  EXPECT_EQ(F.Attr(4, 1), 0x70);
  EXPECT_TRUE(F.M->InterruptsEnabled);
}

TEST_F(RetraceWriters, TheStoreWaitsForAVerticalRetraceOrTheStartOfTheNextOne) {
  // Status sequences (bit 3 vertical retrace, bit 0 any retrace) and the number of reads
  // before the one store of a single cell.
  struct Case {
    std::vector<uint8_t> Status;
    size_t Reads;
  };
  const Case Cases[] = {
      {{0x08}, 1},
      {{0x09}, 1},
      {{0x00, 0x01}, 2},
      {{0x00, 0x00, 0x00, 0x01}, 4},
      {{0x01, 0x01, 0x08}, 3},              // a retrace under way: wait for it to end ...
      {{0x01, 0x00, 0x00, 0x01}, 4},        // ... and for the next to begin
      {{0x01, 0x00, 0x08, 0x08, 0x01}, 5},  // once waiting for bit 0, bit 3 alone is not it
  };
  for (const Case& C : Cases) {
    F.SetStatusSequence({0x08});
    WriteAttrStr(S, 1, 1, 0x07, " ");
    F.SetStatusSequence(C.Status);
    F.Fake.Watched = CellAddress(S, 1, 1);
    WriteAttrStr(S, 1, 1, 0x07, "Z");
    EXPECT_EQ(F.Fake.StatusReads, C.Reads);
    for (size_t I = 0; I < F.Fake.StatusReads; ++I) {
      EXPECT_FALSE(F.Fake.InterruptsAtRead[I]) << "read " << I;
      EXPECT_EQ(F.Fake.WatchedAtRead[I], ' ') << "stored before read " << I;
    }
    EXPECT_EQ(F.Text(1, 1, 1), "Z");
    EXPECT_TRUE(F.M->InterruptsEnabled);
  }
}

TEST_F(RetraceWriters, TheNextCellStartsItsWaitAfresh) {
  F.SetStatusSequence({0x01, 0x00, 0x01, 0x00, 0x01});
  WriteAttrStr(S, 1, 1, 0x07, "ab");
  // First cell: 0x01 (ending), 0x00, 0x01 (begun); second cell: 0x00, 0x01.
  EXPECT_EQ(F.Fake.StatusReads, 5u);
  EXPECT_EQ(F.Text(1, 1, 2), "ab");
  EXPECT_TRUE(F.M->InterruptsEnabled);
}

}  // namespace
}  // namespace screen::test
