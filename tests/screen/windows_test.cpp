// Pop-up windows over the heap: every cell and the cursor come back exactly,
// shadows shade the outline moved one left and one down, nested windows close
// inner first, and a window that cannot be saved is not drawn.
#include <gtest/gtest.h>

#include "fake_machine.h"
#include "screen/window_save.h"

namespace screen::test {
namespace {

using platform::Column;
using platform::Row;

// Opens and closes windows over a screen where every cell differs, so a cell restored wrongly or
// from the wrong place shows up in a plain comparison. The fixture starts the screen layer, then
// loads a program to lay out the heap that holds the saves, and paints the pattern last. Tests
// take a copy of the cells before opening a window and compare with it after closing. They also
// watch the window depth and the free heap, which must return to their earlier values.
class Windows : public ::testing::Test {
 protected:
  Windows() {
    F.InitScreen();
    F.LoadProgram();
    F.PaintPattern();
  }
  // Needs at least one open window; at depth 0 the index would be -1.
  WindowSave Top() { return WindowSave(F.M->Mem, S.WindowStack[S.WindowDepth - 1]); }
  struct CursorState {
    Column X;
    Row Y;
    uint8_t Start, End;
    bool operator==(const CursorState&) const = default;
  };
  CursorState Cursor() {
    CursorState C{};
    GetCursor(S, C.X, C.Y, C.Start, C.End);
    return C;
  }
  bool Inside(int X, int Y, int X1, int Y1, int X2, int Y2) {
    return X >= X1 && X <= X2 && Y >= Y1 && Y <= Y2;
  }
  FakeMachine F;
  Screen& S = *F.S;
};

TEST_F(Windows, ClosingPutsBackEveryCellAndTheCursor) {
  for (bool Hidden : {false, true}) {
    SetCursorPos(S, Column(5), Row(7));
    if (Hidden) {
      HideCursor(S);
    } else {
      ShowCursor(S);
    }
    auto Cells = F.Cells();
    CursorState Before = Cursor();
    ASSERT_TRUE(OpenWindow(S, Column(8), Row(6), Column(72), Row(20), 15, 1, SingleFrame));
    EXPECT_NE(F.Cells(), Cells);
    SetCursorPos(S, Column(40), Row(12));
    // Sets the opposite of the shape in force before the window opened, so a close that forgot the
    // cursor shape would be noticed.
    SetCursorShape(S, Hidden ? 6 : 0, Hidden ? 7 : 0);
    CloseWindow(S);
    EXPECT_EQ(F.Cells(), Cells);
    EXPECT_EQ(Cursor(), Before) << "hidden " << Hidden;
    // Bit 5 of the start line, 20h, is what hides the cursor.
    EXPECT_EQ(F.M->Video.CursorStart, Hidden ? 0x20 : 6);
    EXPECT_EQ(S.WindowDepth, 0);
    // The largest free block equals the whole heap only if every save was freed and the blocks
    // were joined again.
    EXPECT_EQ(F.M->Program.HeapMaxAvail(), platform::HeapBytes) << "saves given back";
  }
}

TEST_F(Windows, TheInfoWindowSavesItsRectangleAndDrawsNoShadow) {
  auto Cells = F.Cells();
  ASSERT_TRUE(OpenWindow(S, Column(8), Row(6), Column(72), Row(20), 15, 1, SingleFrame));
  WindowSave W = Top();
  EXPECT_EQ(W.X1().Value, 8);
  EXPECT_EQ(W.Y1().Value, 6);
  EXPECT_EQ(W.X2().Value, 72);
  EXPECT_EQ(W.Y2().Value, 20);
  // 65 columns by 15 rows at two bytes a cell: 65 * 15 * 2 = 1950.
  EXPECT_EQ(W.AreaBytes(), 1950);
  EXPECT_EQ(F.Text(8, 6, 3), " ┌─");
  EXPECT_EQ(F.Text(70, 20, 3), "─┘ ");
  auto After = F.Cells();
  for (int Y = 1; Y <= 25; ++Y) {
    for (int X = 1; X <= 80; ++X) {
      if (Inside(X, Y, 8, 6, 72, 20)) continue;
      // Cells lie row by row, the character first and the attribute in the next byte.
      size_t At = size_t(((Y - 1) * 80 + X - 1) * 2);
      ASSERT_EQ(After[At + 1], Cells[At + 1]) << X << "," << Y;
      ASSERT_EQ(After[At], Cells[At]) << X << "," << Y;
    }
  }
}

TEST_F(Windows, AShadowShadesTheOutlineMovedLeftAndDown) {
  auto Cells = F.Cells();
  // Style 6 draws the frame of style 1 and adds a shadow. The saved rectangle grows by one column
  // to the left and one row below to take it in: 9 to 30 by 5 to 11.
  ASSERT_TRUE(OpenWindow(S, Column(10), Row(5), Column(30), Row(10), 14, 1, 6));
  WindowSave W = Top();
  EXPECT_EQ(W.X1().Value, 9);
  EXPECT_EQ(W.Y1().Value, 5);
  EXPECT_EQ(W.X2().Value, 30);
  EXPECT_EQ(W.Y2().Value, 11);
  EXPECT_EQ(F.Text(10, 5, 21), " ┌─────────────────┐ ") << "frame style 1";
  EXPECT_EQ(F.Text(10, 10, 21), " └─────────────────┘ ");
  auto Shaded = [&](int X, int Y) {
    size_t At = size_t(((Y - 1) * 80 + X - 1) * 2);
    EXPECT_EQ(F.Char(X, Y), Cells[At]) << "character kept at " << X << "," << Y;
    EXPECT_EQ(F.Attr(X, Y), 0x03) << X << "," << Y;
  };
  for (int Y = 6; Y <= 11; ++Y) Shaded(9, Y);
  for (int X = 10; X <= 29; ++X) Shaded(X, 11);
  // These two corners lie in the saved rectangle but outside both the window and its shadow, so
  // their attributes must not change.
  size_t Corner = size_t((4 * 80 + 8) * 2), Far = size_t((10 * 80 + 29) * 2);
  EXPECT_EQ(F.Attr(9, 5), Cells[Corner + 1]);
  EXPECT_EQ(F.Attr(30, 11), Cells[Far + 1]);
  EXPECT_EQ(F.Attr(31, 6), Cells[size_t((5 * 80 + 30) * 2) + 1]);
  CloseWindow(S);
  EXPECT_EQ(F.Cells(), Cells);
}

TEST_F(Windows, NestedWindowsCloseInnerFirst) {
  auto Original = F.Cells();
  ASSERT_TRUE(OpenWindow(S, Column(5), Row(3), Column(40), Row(15), 7, 0, DoubleFrame));
  auto WithOuter = F.Cells();
  // Overlaps the first window and reaches beyond it, so its save holds parts of both that window
  // and the pattern.
  ASSERT_TRUE(OpenWindow(S, Column(20), Row(8), Column(60), Row(20), 0, 7, 7));
  EXPECT_EQ(S.WindowDepth, 2);
  CloseWindow(S);
  EXPECT_EQ(F.Cells(), WithOuter);
  CloseWindow(S);
  EXPECT_EQ(F.Cells(), Original);
  // Closing with no window open must change nothing and must not take the depth below zero.
  CloseWindow(S);
  EXPECT_EQ(F.Cells(), Original);
  EXPECT_EQ(S.WindowDepth, 0);
}

TEST_F(Windows, AWindowThatCannotBeSavedIsNotDrawn) {
  for (int I = 0; I < MaxWindows; ++I) {
    ASSERT_TRUE(OpenWindow(S, Column(2 + I), Row(2), Column(5 + I), Row(4), 7, 0, SingleFrame))
        << I;
  }
  auto Cells = F.Cells();
  EXPECT_FALSE(OpenWindow(S, Column(50), Row(10), Column(60), Row(20), 7, 0, SingleFrame))
      << "stack full";
  EXPECT_EQ(F.Cells(), Cells);
  EXPECT_EQ(S.WindowDepth, MaxWindows);
  // Empties the window stack, so that the next refusal comes from the heap and not from the depth
  // limit.
  for (int I = 0; I < MaxWindows; ++I) CloseWindow(S);

  uint16_t Free = F.M->Program.HeapMaxAvail();
  Cells = F.Cells();
  EXPECT_FALSE(OpenWindow(S, Column(1), Row(1), Column(80), Row(25), 7, 0, SingleFrame))
      << "4,000 bytes and a record";
  EXPECT_EQ(F.Cells(), Cells);
  EXPECT_EQ(S.WindowDepth, 0);
  // A refused open must leave no part of its save allocated.
  EXPECT_EQ(F.M->Program.HeapMaxAvail(), Free);
}

}  // namespace
}  // namespace screen::test
