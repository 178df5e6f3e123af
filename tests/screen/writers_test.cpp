// The direct writers: cell layout, wrap past column 80, no clipping, and the retrace
// protocol read off a fake status port.
#include <gtest/gtest.h>

#include "fake_machine.h"
#include "input_machine.h"

namespace screen::test {
namespace {

using platform::Column;
using platform::Row;

// Writes straight to video memory and reads back single bytes, first with no retrace wait and then
// on a CGA display where each store is timed by the status port. The plain tests start from zeroed
// cells, so an attribute of 00h marks a cell that was not written. For the timed ones the fake
// port plays a given list of values and records, at each read, the interrupt state and the watched
// cell. The last tests use a machine with the console driver, because their writers depend on its
// cursor or attribute.
class Writers : public ::testing::Test {
 protected:
  Writers() {
    F.InitScreen();
    F.M->Mem.Fill(CellAddress(S, Column(1), Row(1)), 0, 80 * 25 * 2);
  }
  FakeMachine F;
  Screen& S = *F.S;
};

TEST_F(Writers, WriteAttrStrGivesEveryCharacterTheAttribute) {
  WriteAttrStr(S, Column(3), Row(2), 0x1E, "quire");
  EXPECT_EQ(F.Text(3, 2, 5), "quire");
  for (int X = 3; X <= 7; ++X) EXPECT_EQ(F.Attr(X, 2), 0x1E);
  EXPECT_EQ(F.Attr(8, 2), 0x00);
  // Cell (3, 2) lies one row of 160 bytes and two cells of 2 bytes into the segment, at offset
  // 164.
  EXPECT_EQ(F.M->Mem.Byte(platform::FarPtr(platform::Segment(0xB800), platform::Offset(160 + 4))),
            'q');
}

// Columns 75 to 80 take six characters; the other four follow in memory, which is the start of row
// 4.
TEST_F(Writers, WritesPastColumnEightyGoOnAtTheNextRow) {
  WriteAttrStr(S, Column(75), Row(3), 0x07, "0123456789");
  EXPECT_EQ(F.Text(75, 3, 6), "012345");
  EXPECT_EQ(F.Text(1, 4, 4), "6789");
}

TEST_F(Writers, WritesPastTheLastRowLandBeyondTheVisibleScreen) {
  WriteAttrStr(S, Column(78), Row(25), 0x07, "ABCDEF");
  EXPECT_EQ(F.Text(78, 25, 3), "ABC");
  // The visible screen is 80 * 25 * 2 = 4000 bytes, so D lands on the first byte behind it and F
  // two cells later.
  EXPECT_EQ(F.M->Mem.Byte(platform::FarPtr(platform::Segment(0xB800), platform::Offset(4000))),
            'D');
  EXPECT_EQ(F.M->Mem.Byte(platform::FarPtr(platform::Segment(0xB800), platform::Offset(4004))),
            'F');
}

TEST_F(Writers, AddressesWrapInsideTheVideoSegment) {
  // Column 0 of row 1 is the last cell of the segment; the next cell is (1, 1).
  EXPECT_EQ(CellAddress(S, Column(0), Row(1)),
            platform::FarPtr(platform::Segment(0xB800), platform::Offset(0xFFFE)));
  // A fills the last two bytes of the segment; the offset then wraps from FFFEh to 0000h, where B
  // lands.
  WriteAttrStr(S, Column(0), Row(1), 0x07, "AB");
  EXPECT_EQ(F.M->Mem.Byte(platform::FarPtr(platform::Segment(0xB800), platform::Offset(0xFFFE))),
            'A');
  EXPECT_EQ(F.Text(1, 1, 1), "B");
}

TEST_F(Writers, CharsOnlyAndAttributeRunsLeaveTheOtherByte) {
  WriteAttrStr(S, Column(1), Row(1), 0x4F, "abcd");
  WriteCharsOnly(S, Column(2), Row(1), "XY");
  EXPECT_EQ(F.Text(1, 1, 4), "aXYd");
  for (int X = 1; X <= 4; ++X) EXPECT_EQ(F.Attr(X, 1), 0x4F);
  // The last argument counts cells, not bytes: 2 recolours columns 3 and 4.
  SetAttrRun(S, Column(3), Row(1), 0x70, 2);
  EXPECT_EQ(F.Text(1, 1, 4), "aXYd");
  EXPECT_EQ(F.Attr(2, 1), 0x4F);
  EXPECT_EQ(F.Attr(3, 1), 0x70);
  EXPECT_EQ(F.Attr(4, 1), 0x70);
}

TEST_F(Writers, AttributeRunOfOneHundredSixtyRecoloursTwoRows) {
  SetAttrRun(S, Column(1), Row(5), 0x30, 160);
  EXPECT_EQ(F.Attr(1, 5), 0x30);
  EXPECT_EQ(F.Attr(80, 6), 0x30);
  EXPECT_EQ(F.Attr(1, 7), 0x00);
  EXPECT_EQ(F.Attr(80, 4), 0x00);
}

TEST_F(Writers, FillStrRepeatsTheCharacter) {
  EXPECT_EQ(FillStr('x', 0), "");
  EXPECT_EQ(FillStr('-', 3), "---");
  // Unlike RepeatChar, which falls back to one character above 80, this gives the full 255.
  EXPECT_EQ(FillStr(0xB1, 255), std::string(255, char(0xB1)));
}

// With the retrace wait on.
class RetraceWriters : public ::testing::Test {
 protected:
  RetraceWriters() : F(CgaRow()) { F.InitScreen(); }
  // Static because the constructor calls it to initialise F, before any member exists.
  static DisplayRow CgaRow() {
    DisplayRow Display;
    // With the display functions unanswered, start-up takes the adapter for one that needs the
    // retrace wait.
    Display.CombinationCode = -1;
    Display.EgaInfo = Display.StateSize = Display.Addressing = false;
    return Display;
  }
  FakeMachine F;
  Screen& S = *F.S;
};

// An empty write must return before its first wait, or it would read the port and could store a
// cell nobody asked for.
TEST_F(RetraceWriters, EmptyWritesReadNoPort) {
  ASSERT_TRUE(S.RetraceWait);
  auto Before = F.Cells();
  WriteAttrStr(S, Column(1), Row(1), 0x07, "");
  WriteCharsOnly(S, Column(1), Row(1), "");
  SetAttrRun(S, Column(1), Row(1), 0x07, 0);
  EXPECT_EQ(F.Fake.StatusReads, 0u);
  EXPECT_EQ(F.Cells(), Before);
  EXPECT_TRUE(F.M->InterruptsEnabled);
}

TEST_F(RetraceWriters, EachCellWaitsForItsOwnRetrace) {
  // Bit 3 is set at every read, so each cell needs exactly one. The counter runs on over the three
  // calls: 3, then 3 + 2 = 5, then 5 + 4 = 9.
  F.SetStatusSequence({0x08});
  WriteAttrStr(S, Column(1), Row(1), 0x07, "abc");
  EXPECT_EQ(F.Fake.StatusReads, 3u);
  WriteCharsOnly(S, Column(1), Row(1), "de");
  EXPECT_EQ(F.Fake.StatusReads, 5u);
  SetAttrRun(S, Column(1), Row(1), 0x70, 4);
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
  // The wait has two phases. The first ends when bit 0 is clear, or at once with a store when bit
  // 3 is set; the second looks at bit 0 alone. For 01h, 00h, 08h, 08h, 01h the second read ends
  // the first phase, both 08h values are passed over, and the fifth read releases the store.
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
    // Puts a blank in the cell under a steady vertical retrace. The sequence under test is set
    // after that write, so that its reads are not used up or counted here.
    F.SetStatusSequence({0x08});
    WriteAttrStr(S, Column(1), Row(1), 0x07, " ");
    F.SetStatusSequence(C.Status);
    F.Fake.Watched = CellAddress(S, Column(1), Row(1));
    WriteAttrStr(S, Column(1), Row(1), 0x07, "Z");
    EXPECT_EQ(F.Fake.StatusReads, C.Reads);
    // Interrupts have to be off from the first read until the store, since a handler running in
    // between could outlast the short retrace.
    for (size_t I = 0; I < F.Fake.StatusReads; ++I) {
      EXPECT_FALSE(F.Fake.InterruptsAtRead[I]) << "read " << I;
      EXPECT_EQ(F.Fake.WatchedAtRead[I], ' ') << "stored before read " << I;
    }
    EXPECT_EQ(F.Text(1, 1, 1), "Z");
    EXPECT_TRUE(F.M->InterruptsEnabled);
  }
}

TEST_F(RetraceWriters, TheNextCellStartsItsWaitAfresh) {
  // The first cell takes three values and the second must see its own 00h before it accepts the
  // last 01h, which makes five reads.
  F.SetStatusSequence({0x01, 0x00, 0x01, 0x00, 0x01});
  WriteAttrStr(S, Column(1), Row(1), 0x07, "ab");
  // First cell: 0x01 (ending), 0x00, 0x01 (begun); second cell: 0x00, 0x01.
  EXPECT_EQ(F.Fake.StatusReads, 5u);
  EXPECT_EQ(F.Text(1, 1, 2), "ab");
  EXPECT_TRUE(F.M->InterruptsEnabled);
}

// The character and attribute of cell (X, Y).
uint8_t CharAt(InputMachine& I, uint8_t X, uint8_t Y) {
  return I.T.M.Mem.Byte(CellAddress(I.S, Column(X), Row(Y)));
}
uint8_t AttrAt(InputMachine& I, uint8_t X, uint8_t Y) {
  // The attribute is the byte after the character.
  return I.T.M.Mem.Byte(CellAddress(I.S, Column(X), Row(Y)) + 1);
}

TEST(WriteAtCursor, WritesInTheConsoleAttributeAndMovesTheCursorOn) {
  InputMachine I;
  MoveCursorTo(I.S, Column(10), Row(5));
  I.T.M.Console.TextAttr = 0x2E;
  WriteAtCursor(I.S, "abc");
  // Three characters from column 10 leave the cursor on column 13, just behind the text.
  EXPECT_EQ(CursorColumn(I.S).Value, 13);
  EXPECT_EQ(CursorRow(I.S).Value, 5);
  EXPECT_EQ(CharAt(I, 10, 5), 'a');
  EXPECT_EQ(CharAt(I, 12, 5), 'c');
  EXPECT_EQ(AttrAt(I, 12, 5), 0x2E);
  // Beyond column 80 the cursor stays.
  MoveCursorTo(I.S, Column(79), Row(6));
  WriteAtCursor(I.S, "xyz");
  // The cursor would have to go to column 82, so it is not moved at all, though x and y are still
  // written.
  EXPECT_EQ(CursorColumn(I.S).Value, 79);
  EXPECT_EQ(CharAt(I, 79, 6), 'x');
  EXPECT_EQ(CharAt(I, 80, 6), 'y');
}

TEST(WriteCentredAttr, CentresOrStartsAtTheLeftBound) {
  struct Case {
    int Length;
    uint8_t Start;
  };
  // Half the spare columns, rounded down, go to the left: 80 - 11 = 69 gives 34, so the text
  // starts at 35.
  for (const Case& C : {Case{80, 1}, Case{79, 1}, Case{78, 2}, Case{10, 36}, Case{11, 35}}) {
    // A new machine for each length, because the marks of a longer text would still stand to the
    // left of a shorter one.
    InputMachine I;
    WriteCentredAttr(I.S, Column(1), Column(80), Row(10), 0x4F, std::string(size_t(C.Length), '#'));
    EXPECT_EQ(CharAt(I, C.Start, 10), '#') << C.Length;
    EXPECT_EQ(AttrAt(I, C.Start, 10), 0x4F) << C.Length;
    EXPECT_EQ(CharAt(I, uint8_t(C.Start + C.Length - 1), 10), '#') << C.Length;
    if (C.Start > 1) {
      EXPECT_NE(CharAt(I, uint8_t(C.Start - 1), 10), '#') << C.Length;
    }
  }
}

}  // namespace
}  // namespace screen::test
