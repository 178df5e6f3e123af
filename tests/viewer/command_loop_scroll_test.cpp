// The one-line scrolls move the text window's rows with the console driver's insert and
// delete line and draw only the new row: a marker poked into a text row moves with its row
// and survives, the bars stay, and the console's window is the whole screen again after.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/screen_snapshot.h"
#include "viewer/command_loop.h"

namespace {

constexpr uint8_t MarkerAttr = 0x4E;

class OneLineScroll : public ::testing::Test {
 protected:
  // The first screen of a 100-line book, the program waiting for its first key.
  void Start(platform::MachineProfile Profile = {}) {
    support::ProgramRunOptions Options;
    Options.Profile = Profile;
    Run = std::make_unique<support::ProgramRun>(support::NumberedBook(100), Options);
    Run->Run("");
    support::PutText(Run->Pc(), 40, 10, MarkerAttr, "@");
  }
  platform::Pc& M() { return Run->Pc(); }
  viewer::Program& P() { return Run->Program(); }
  bool MarkerOn(int Row) {
    return support::CharAt(M(), 40, Row) == '@' && support::AttrAt(M(), 40, Row) == MarkerAttr;
  }

  std::unique_ptr<support::ProgramRun> Run;
};

TEST_F(OneLineScroll, DownMovesTheRowsUpAndDrawsTheNewLastRow) {
  Start();
  const std::string TitleBar = support::RowText(M(), 1);
  const std::string CommandBar = support::RowText(M(), 25);
  reading::ScrollDownLine(P());
  EXPECT_EQ(P().Reading.TopLine, 2);
  EXPECT_TRUE(MarkerOn(9));
  EXPECT_FALSE(MarkerOn(10));
  EXPECT_EQ(support::RowText(M(), 1), TitleBar);
  EXPECT_EQ(support::RowText(M(), 25), CommandBar);
  EXPECT_EQ(support::RowText(M(), 24, 1, 8), "Line 24 ");
  EXPECT_EQ(M().Console.WindowTop(), 1);
  EXPECT_EQ(M().Console.WindowBottom(), 25);
}

TEST_F(OneLineScroll, UpMovesTheRowsDownAndDrawsTheNewTopRow) {
  Start();
  reading::ScrollDownLine(P());
  reading::ScrollDownLine(P());  // the marker is now on row 8
  reading::ScrollUpLine(P());
  EXPECT_EQ(P().Reading.TopLine, 2);
  EXPECT_TRUE(MarkerOn(9));
  EXPECT_EQ(support::RowText(M(), 2, 1, 7), "Line 2 ");
  EXPECT_EQ(support::RowText(M(), 24, 1, 8), "Line 24 ");
  EXPECT_EQ(M().Console.WindowTop(), 1);
  EXPECT_EQ(M().Console.WindowBottom(), 25);
}

TEST_F(OneLineScroll, AtTheEndsNothingMoves) {
  Start();
  reading::ScrollUpLine(P());
  EXPECT_TRUE(MarkerOn(10));
  EXPECT_TRUE(P().Auto.AutoScrollDown);
  P().Reading.TopLine = 78;  // the last window of 100 lines
  P().Reading.TopIndex = 77;
  reading::ScrollDownLine(P());
  EXPECT_EQ(P().Reading.TopLine, 78);
  EXPECT_TRUE(MarkerOn(10));
  EXPECT_FALSE(P().Auto.AutoScrollDown);
}

// While the block's end follows the window every row may change colour: the whole window
// is drawn again.
TEST_F(OneLineScroll, AFollowingMarkRedrawsTheWholeWindow) {
  Start();
  P().Mark.MarkFollows = true;
  reading::ScrollDownLine(P());
  EXPECT_FALSE(MarkerOn(9));
  EXPECT_EQ(support::RowText(M(), 9, 1, 8), "Line 9  ");
}

// On a CGA the BIOS scroll puts blinking back; the switch is sent again after every scroll.
TEST_F(OneLineScroll, TheCgaGetsItsBrightBackgroundsBackAfterEachScroll) {
  platform::MachineProfile Cga;
  Cga.Display = platform::DisplayProfile::Cga;
  Start(Cga);
  ASSERT_TRUE(P().Reading.ReapplyBrightBackground);
  M().Video.CgaModeControl = 0x29;  // blinking, as a BIOS scroll leaves it
  reading::ScrollDownLine(P());
  EXPECT_EQ(M().Video.CgaModeControl & 0x20, 0);
  M().Video.CgaModeControl = 0x29;
  reading::ScrollUpLine(P());
  EXPECT_EQ(M().Video.CgaModeControl & 0x20, 0);
}

TEST_F(OneLineScroll, OtherAdaptersGetNoSwitchAfterAScroll) {
  Start();
  ASSERT_FALSE(P().Reading.ReapplyBrightBackground);
  M().Video.CgaModeControl = 0x29;
  reading::ScrollDownLine(P());
  EXPECT_EQ(M().Video.CgaModeControl, 0x29);
}

TEST(Sideways, TabStepsStopAtTheirLimits) {
  support::ProgramRun Run(support::NumberedBook(100));
  Run.Run("");
  viewer::Program& P = Run.Program();
  P.Reading.ColumnOffset = 5;
  reading::ScrollLeftTab(P);
  EXPECT_EQ(P.Reading.ColumnOffset, 0);
  reading::ScrollLeftTab(P);
  EXPECT_EQ(P.Reading.ColumnOffset, 0);
  P.Reading.ColumnOffset = 185;
  reading::ScrollRightTab(P);
  EXPECT_EQ(P.Reading.ColumnOffset, 193);
  reading::ScrollRightTab(P);
  EXPECT_EQ(P.Reading.ColumnOffset, 193);
  reading::ScrollLeftTab(P);
  EXPECT_EQ(P.Reading.ColumnOffset, 185);
}

TEST(LastVisibleLine, IsTheLineOnTheLastTextRowOrTheLastLine) {
  support::ProgramRun Run(support::NumberedBook(100));
  Run.Run("");
  viewer::Program& P = Run.Program();
  EXPECT_EQ(reading::LastVisibleLine(P), 23);
  P.Reading.TopLine = 90;
  EXPECT_EQ(reading::LastVisibleLine(P), 100);
}

}  // namespace
