// Screen areas: rectangles saved to ordinary memory and back in the saved-area layout,
// filled, and read cell by cell, with and without the retrace wait.
#include <gtest/gtest.h>

#include "fake_machine.h"

namespace screen::test {
namespace {

using platform::Column;
using platform::Row;

const platform::FarPtr Buffer(platform::Segment(0x2000), platform::Offset(0x0010));

// An adapter that answers none of the newer BIOS queries: -1 leaves the combination code call
// unanswered, and the three flags do the same for theirs. With this row the screen turns its
// retrace wait on.
DisplayRow CgaRow() {
  DisplayRow Display;
  Display.CombinationCode = -1;
  Display.EgaInfo = Display.StateSize = Display.Addressing = false;
  return Display;
}

// Each test runs twice: true selects the CGA row and so the retrace wait, false the default row
// without it.
class Areas : public ::testing::TestWithParam<bool> {
 protected:
  Areas() : F(GetParam() ? CgaRow() : DisplayRow{}) {
    F.InitScreen();
    F.PaintPattern();
  }
  FakeMachine F;
  // Bound to the Screen that F owns, so F has to be declared first.
  Screen& S = *F.S;
};

TEST_P(Areas, ASavedAreaHoldsRowsOfCellsAsInVideoMemory) {
  EXPECT_EQ(S.RetraceWait, GetParam());
  SaveRect(S, Column(79), Row(2), Column(80), Row(4), Buffer);
  for (int Y = 2; Y <= 4; ++Y) {
    for (int X = 79; X <= 80; ++X) {
      // The area is packed to its own width of two cells, not the screen's 80: column 80 of row 3
      // is at ((3 - 2) * 2 + 1) * 2 = 6. The whole area takes 2 * 3 * 2 = 12 bytes.
      uint16_t At = uint16_t(((Y - 2) * 2 + (X - 79)) * 2);
      EXPECT_EQ(F.M->Mem.Byte(Buffer + At), F.Char(X, Y));
      EXPECT_EQ(F.M->Mem.Byte(Buffer + uint16_t(At + 1)), F.Attr(X, Y));
    }
  }
  EXPECT_EQ(F.M->Mem.Byte(Buffer + 12), 0) << "nothing past the area";
}

TEST_P(Areas, RestoringPutsBackEveryCellOfTheRectangleOnly) {
  auto Before = F.Cells();
  SaveRect(S, Column(10), Row(5), Column(30), Row(11), Buffer);
  // Wipes the whole screen between save and restore, so old contents inside the rectangle can only
  // come from Buffer, and blanks outside show that the restore kept to its bounds.
  FillRect(S, Column(1), Row(1), Column(80), Row(25), 7, 0, ' ');
  RestoreRect(S, Column(10), Row(5), Column(30), Row(11), Buffer);
  auto After = F.Cells();
  for (int Y = 1; Y <= 25; ++Y) {
    for (int X = 1; X <= 80; ++X) {
      size_t At = size_t(((Y - 1) * 80 + (X - 1)) * 2);
      bool Inside = X >= 10 && X <= 30 && Y >= 5 && Y <= 11;
      if (Inside) {
        EXPECT_EQ(After[At], Before[At]);
        EXPECT_EQ(After[At + 1], Before[At + 1]);
      } else {
        EXPECT_EQ(After[At], ' ');
        EXPECT_EQ(After[At + 1], 0x07);
      }
    }
  }
}

// An end row or column before its start means no cells. The status port must not be read either,
// even with the retrace wait on.
TEST_P(Areas, AnEmptyRectangleCopiesNothing) {
  F.M->Mem.Fill(Buffer, 0xEE, 8);
  SaveRect(S, Column(5), Row(4), Column(5), Row(3), Buffer);
  SaveRect(S, Column(6), Row(3), Column(5), Row(3), Buffer);
  EXPECT_EQ(F.M->Mem.Byte(Buffer), 0xEE);
  EXPECT_EQ(F.Fake.StatusReads, 0u);
}

TEST_P(Areas, FillRectSetsCharacterAndAttribute) {
  FillRect(S, Column(1), Row(1), Column(80), Row(25), 7, 0, ' ');
  // The attribute is background * 16 + foreground, here 1 * 16 + 14 = 0x1E. The text checks read
  // columns 2 to 6, one wider than the fill on each side.
  FillRect(S, Column(3), Row(2), Column(5), Row(3), 14, 1, 0xB0);
  EXPECT_EQ(F.Text(2, 2, 5), " ░░░ ");
  EXPECT_EQ(F.Text(2, 3, 5), " ░░░ ");
  EXPECT_EQ(F.Text(2, 4, 5), "     ");
  EXPECT_EQ(F.Attr(3, 3), 0x1E);
  EXPECT_EQ(F.Attr(6, 3), 0x07);
}

TEST_P(Areas, CellsReadBackWhateverTheirAttribute) {
  WriteAttrStr(S, Column(7), Row(9), 0x8F, "Q");
  uint8_t Attr = 0, Ch = 0;
  GetCell(S, Column(7), Row(9), Attr, Ch);
  EXPECT_EQ(Ch, 'Q');
  EXPECT_EQ(Attr, 0x8F);
  EXPECT_EQ(GetCharAt(S, Column(7), Row(9)), 'Q');
}

INSTANTIATE_TEST_SUITE_P(RetraceWait, Areas, ::testing::Bool(),
                         [](const auto& Info) { return Info.param ? "On" : "Off"; });

// The constant status ends each wait at its first read, so reads count cells: 3 * 2 = 6 for the
// save, 6 more for the restore and one for the single character. Interrupts must be off at each
// read and on again at the end.
TEST(AreasWithRetrace, EveryWordWaitsAlone) {
  FakeMachine F(CgaRow());
  F.InitScreen();
  F.SetStatusSequence({0x08});
  SaveRect(*F.S, Column(1), Row(1), Column(3), Row(2), Buffer);
  EXPECT_EQ(F.Fake.StatusReads, 6u);
  RestoreRect(*F.S, Column(1), Row(1), Column(3), Row(2), Buffer);
  EXPECT_EQ(F.Fake.StatusReads, 12u);
  GetCharAt(*F.S, Column(1), Row(1));
  EXPECT_EQ(F.Fake.StatusReads, 13u);
  for (bool On : F.Fake.InterruptsAtRead) EXPECT_FALSE(On);
  EXPECT_TRUE(F.M->InterruptsEnabled);
}

}  // namespace
}  // namespace screen::test
