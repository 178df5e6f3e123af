// Cursor position and shape through the BIOS: the normal and hidden shapes, the masking
// that lets a hidden cursor be saved and restored, and the 1-based conversion.
#include <gtest/gtest.h>

#include "fake_machine.h"
#include "input_machine.h"

namespace screen::test {
namespace {

using platform::Column;
using platform::Row;

TEST(Cursor, TheNormalCursorIsTheUnderlineOfTheCellHeight) {
  struct Case {
    uint8_t Mode, Start, End;
  };
  for (const Case& C : {Case{7, 12, 13}, Case{3, 6, 7}, Case{2, 6, 7}}) {
    DisplayRow Display;
    Display.Mode = C.Mode;
    FakeMachine F(Display);
    F.InitScreen();
    ShowCursor(*F.S);
    EXPECT_EQ(F.M->Video.CursorStart, C.Start) << "mode " << int(C.Mode);
    EXPECT_EQ(F.M->Video.CursorEnd, C.End);
  }
}

// Hiding sets the start to 0x20, but masking makes it read back as 0, 0. SetCursorShape must
// therefore turn 0, 0 into the hidden shape again, or a save and restore would bring the cursor
// back as a visible line.
TEST(Cursor, AHiddenCursorReadsBackAsZeroAndStaysHidden) {
  FakeMachine F;
  F.InitScreen();
  HideCursor(*F.S);
  EXPECT_EQ(F.M->Video.CursorStart, 0x20);
  EXPECT_EQ(F.M->Video.CursorEnd, 0x00);
  Column X;
  Row Y;
  uint8_t Start = 9, End = 9;
  GetCursor(*F.S, X, Y, Start, End);
  EXPECT_EQ(Start, 0);
  EXPECT_EQ(End, 0);
  SetCursorShape(*F.S, Start, End);
  EXPECT_EQ(F.M->Video.CursorStart, 0x20) << "restored hidden";
}

TEST(Cursor, ScanLinesAreMaskedToFourBits) {
  FakeMachine F;
  F.InitScreen();
  // Set directly, to hold bits above the low four: 0x26 reads back as 6 and 0x17 as 7.
  F.M->Video.CursorStart = 0x26;
  F.M->Video.CursorEnd = 0x17;
  Column X;
  Row Y;
  uint8_t Start = 0, End = 0;
  GetCursor(*F.S, X, Y, Start, End);
  EXPECT_EQ(Start, 6);
  EXPECT_EQ(End, 7);
}

TEST(Cursor, PositionsAreOneBasedOnTheActivePage) {
  FakeMachine F;
  F.InitScreen();
  SetCursorPos(*F.S, Column(1), Row(1));
  EXPECT_EQ(F.M->Video.Cursor[0].Column, 0);
  EXPECT_EQ(F.M->Video.Cursor[0].Row, 0);
  // Changed behind the screen's back, so the page has to be looked up at the time of the call.
  // Page 0 keeps its old position, and column 80, row 25 is stored as 79, 24.
  F.M->Video.ActivePage = 2;
  SetCursorPos(*F.S, Column(80), Row(25));
  EXPECT_EQ(F.M->Video.Cursor[2].Column, 79);
  EXPECT_EQ(F.M->Video.Cursor[2].Row, 24);
  EXPECT_EQ(F.M->Video.Cursor[0].Column, 0);
  Column X;
  Row Y;
  uint8_t Start = 0, End = 0;
  GetCursor(*F.S, X, Y, Start, End);
  EXPECT_EQ(X.Value, 80);
  EXPECT_EQ(Y.Value, 25);
}

TEST(Cursor, TheConsoleCursorIgnoresAPlaceOffTheScreen) {
  InputMachine I;
  MoveCursorTo(I.S, Column(10), Row(5));
  EXPECT_EQ(CursorColumn(I.S).Value, 10);
  EXPECT_EQ(CursorRow(I.S).Value, 5);
  // Columns 0 and 81 lie just outside 1 to 80. The whole move is dropped, so row 7 is not taken
  // either.
  MoveCursorTo(I.S, Column(0), Row(7));
  MoveCursorTo(I.S, Column(81), Row(7));
  EXPECT_EQ(CursorColumn(I.S).Value, 10);
  EXPECT_EQ(CursorRow(I.S).Value, 5);
  Column X;
  Row Y;
  uint8_t Start = 0, End = 0;
  GetCursor(I.S, X, Y, Start, End);
  EXPECT_EQ(X.Value, 10) << "the console and the BIOS share the cursor";
  EXPECT_EQ(Y.Value, 5);
}

}  // namespace
}  // namespace screen::test
