// Frames, panels and coloured writes, read back from video memory as glyphs.
#include <gtest/gtest.h>

#include "fake_machine.h"

namespace screen::test {
namespace {

using platform::Column;
using platform::Row;

// Paints the whole screen with light grey dots on black before each test, then draws and compares
// glyphs and attributes read back from video memory. A dot that survives therefore shows a cell
// the drawing call left alone, and a blank shows one it cleared. The tests share nothing, since
// the fixture builds its own simulated machine and runs the screen start-up on it first.
class Frames : public ::testing::Test {
 protected:
  Frames() {
    F.InitScreen();
    FillRect(S, Column(1), Row(1), Column(80), Row(25), 7, 0, '.');
  }
  // Rows Y1..Y2 of columns X1..X2 as glyphs.
  std::vector<std::string> Rows(int X1, int Y1, int X2, int Y2) const {
    // Both bounds are inclusive, so columns 3 to 6 give strings of four glyphs.
    std::vector<std::string> Out;
    for (int Y = Y1; Y <= Y2; ++Y) Out.push_back(F.Text(X1, Y, X2 - X1 + 1));
    return Out;
  }
  FakeMachine F;
  // Must stay declared after F: members are initialised in that order, and this reference is bound
  // through F.S.
  Screen& S = *F.S;
};

using Lines = std::vector<std::string>;

TEST(MakeAttr, IsBackgroundTimesSixteenPlusForeground) {
  EXPECT_EQ(MakeAttr(14, 1), 0x1E);
  EXPECT_EQ(MakeAttr(0, 15), 0xF0);
  EXPECT_EQ(MakeAttr(7, 0), 0x07);
}

// A count above 80 gives a single character instead of being cut to 80, and the count is taken as
// a byte first. So -1 becomes 255 and gives one dash, while 256 becomes 0 and gives none.
TEST(RepeatChar, CountsOnlyUpToEighty) {
  EXPECT_EQ(RepeatChar(0, '-'), "");
  EXPECT_EQ(RepeatChar(80, '-'), std::string(80, '-'));
  EXPECT_EQ(RepeatChar(81, '-'), "-");
  EXPECT_EQ(RepeatChar(-1, '-'), "-");  // arrives as 255
  EXPECT_EQ(RepeatChar(256, '-'), "");  // arrives as 0
}

TEST_F(Frames, EachStyleHasItsSixCharacters) {
  struct Case {
    int Style;
    Lines Expected;
  };
  const Case Cases[] = {
      {0, {"    ", " .. ", "    "}},      {1, {"┌──┐", "│..│", "└──┘"}},
      {2, {"╔══╗", "║..║", "╚══╝"}},      {3, {"╓──╖", "║..║", "╙──╜"}},
      {4, {"╒══╕", "│..│", "╘══╛"}},      {177, {"▒▒▒▒", "▒..▒", "▒▒▒▒"}},
      {0x0101, {"☺☺☺☺", "☺..☺", "☺☺☺☺"}},  // the low byte, not the single frame
  };
  for (const Case& C : Cases) {
    // The frames land on the same rectangle one after the other without a repaint, so the two
    // inner dots must survive all the styles.
    DrawFrame(S, Column(3), Row(2), Column(6), Row(4), 15, 1, C.Style);
    EXPECT_EQ(Rows(3, 2, 6, 4), C.Expected) << "style " << C.Style;
    EXPECT_EQ(F.Attr(3, 2), 0x1F);
    EXPECT_EQ(F.Attr(4, 3), 0x07) << "the inside keeps its colour";
  }
}

// Two columns hold just the corners and the sides, and two rows just the top and bottom edges; a
// run of length zero must draw nothing.
TEST_F(Frames, NarrowAndFlatFramesHaveNoRunsOrSides) {
  DrawFrame(S, Column(2), Row(2), Column(3), Row(4), 7, 0, SingleFrame);
  EXPECT_EQ(Rows(1, 1, 4, 5), (Lines{"....", ".┌┐.", ".││.", ".└┘.", "...."}));
  DrawFrame(S, Column(2), Row(7), Column(6), Row(8), 7, 0, SingleFrame);
  EXPECT_EQ(Rows(1, 6, 7, 9), (Lines{".......", ".┌───┐.", ".└───┘.", "......."}));
}

TEST_F(Frames, AFullScreenFrameLeavesTheInsideAlone) {
  DrawFrame(S, Column(1), Row(1), Column(80), Row(25), 7, 0, SingleFrame);
  std::string Top = "┌";
  // Appended glyph by glyph because the line character takes three bytes in UTF-8, so the string
  // constructor that repeats one char cannot build it.
  for (int I = 0; I < 78; ++I) Top += "─";
  EXPECT_EQ(F.Text(1, 1, 80), Top + "┐");
  for (int Y = 2; Y <= 24; ++Y) {
    EXPECT_EQ(F.Text(1, Y, 1), "│");
    EXPECT_EQ(F.Text(2, Y, 78), std::string(78, '.'));
    EXPECT_EQ(F.Text(80, Y, 1), "│");
  }
  EXPECT_EQ(F.Text(1, 25, 1), "└");
  EXPECT_EQ(F.Text(80, 25, 1), "┘");
}

// Rows follow each other directly in video memory, so without the stop columns 81 to 85 of row 5
// would clear the first five cells of row 6.
TEST_F(Frames, ClearRectStopsAtColumnEighty) {
  ClearRect(S, Column(1), Row(5), Column(85), Row(5), 14, 1);
  EXPECT_EQ(F.Text(1, 5, 80), std::string(80, ' '));
  EXPECT_EQ(F.Attr(80, 5), 0x1E);
  EXPECT_EQ(F.Text(1, 6, 1), ".");
  EXPECT_EQ(F.Attr(1, 6), 0x07);
}

TEST_F(Frames, APanelHasABlankColumnEachSideOfItsFrame) {
  DrawPanel(S, Column(8), Row(6), Column(72), Row(20), 0, 3, DoubleFrame);
  EXPECT_EQ(F.Text(7, 6, 4), ". ╔═");
  EXPECT_EQ(F.Text(70, 6, 4), "═╗ .");
  EXPECT_EQ(F.Text(7, 13, 4), ". ║ ");
  EXPECT_EQ(F.Text(70, 13, 4), " ║ .");
  EXPECT_EQ(F.Text(7, 20, 4), ". ╚═");
  EXPECT_EQ(F.Text(70, 20, 4), "═╝ .");
  // The frame stands in columns 9 and 71, which leaves 10 to 70, 61 cells, as the blank interior.
  EXPECT_EQ(F.Text(10, 13, 61), std::string(61, ' '));
  for (int Y = 6; Y <= 20; ++Y) {
    EXPECT_EQ(F.Attr(8, Y), 0x30);
    EXPECT_EQ(F.Attr(72, Y), 0x30);
  }
  EXPECT_EQ(F.Text(8, 5, 65), std::string(65, '.'));
  EXPECT_EQ(F.Text(8, 21, 65), std::string(65, '.'));
}

TEST_F(Frames, WriteColouredCutsAtEightyCharacters) {
  WriteColoured(S, Column(1), Row(3), 14, 4, std::string(100, 'w'));
  EXPECT_EQ(F.Text(1, 3, 80), std::string(80, 'w'));
  EXPECT_EQ(F.Attr(80, 3), 0x4E);
  EXPECT_EQ(F.Text(1, 4, 1), ".");
}

TEST_F(Frames, WriteCentredPlacesTheTextOrStartsAtTheLeftEdge) {
  struct Case {
    uint8_t X1, X2;
    size_t Length;
    int From;
  };
  // The left margin is half the spare columns, rounded down: 80 - 10 = 70 gives 35, so the text
  // starts at 36; 80 - 79 = 1 gives 0, so it starts at 1.
  const Case Cases[] = {
      {1, 80, 10, 36}, {1, 80, 79, 1},  {1, 80, 80, 1},
      {1, 80, 81, 1},  {10, 14, 2, 11},  // 3 spare columns: 1 to the left, 2 to the right
      {20, 10, 3, 20},                   // X2 below X1
  };
  for (const Case& C : Cases) {
    // Wipes the text of the case before, which would otherwise spoil the checks for untouched
    // dots.
    FillRect(S, Column(1), Row(1), Column(80), Row(25), 7, 0, '.');
    WriteCentred(S, Column(C.X1), Column(C.X2), Row(9), 15, 0, std::string(C.Length, 'c'));
    // Of 81 characters 80 can show; the dot expected at the start of row 10 proves that the last
    // one was dropped and did not wrap.
    size_t Shown = std::min<size_t>(C.Length, 80);
    EXPECT_EQ(F.Text(C.From, 9, int(Shown)), std::string(Shown, 'c')) << C.Length;
    if (C.From > 1) {
      EXPECT_EQ(F.Text(C.From - 1, 9, 1), ".") << "no blank before";
    }
    EXPECT_EQ(F.Text(1, 10, 1), ".");
  }
}

}  // namespace
}  // namespace screen::test
