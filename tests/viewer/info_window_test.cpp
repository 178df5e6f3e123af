// The Info window: the book's Info lines centred in a framed pop-up over the text in white
// on blue (light grey on black on a monochrome display), and every cell and the cursor put
// back exactly when a key closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/profile.h"
#include "reading/bars.h"
#include "reading/line_drawing.h"
#include "screen/screen.h"
#include "tests/support/program_fixture.h"
#include "tests/viewer/menu_test_books.h"
#include "viewer/info_help.h"

namespace {

// Opens the Info window over a drawn text view and checks its picture, its colours and what is
// left after a key closes it. A snapshot of the screen and cursor taken before ShowInfo is
// compared with one taken afterwards, so any cell that is not restored shows up. The bare @info in
// this book stands for an empty line between the two texts. A second fixture repeats the picture
// without Info lines on a monochrome display.
const std::string InfoBook =
    "@title Info\n@phrases off\n@info The first Info line\n@info\n"
    "@info A third, longer line of the Info window\n" +
    menutest::NumberedLines(1, 60);

// Bytes holds a character and its attribute for each cell, row by row: 80 x 25 x 2 = 4,000 bytes.
// The other fields are what GetCursor reports.
struct Cells {
  std::vector<uint8_t> Bytes;
  platform::Column X;
  platform::Row Y;
  uint8_t Start = 0, End = 0;
};

// The size is fixed at 25 rows of 80, so use it only with a display of that height. Keeping the
// attributes too means that a cell restored in the wrong colour also counts as a difference.
Cells Capture(support::ProgramUnderTest& T) {
  Cells C;
  for (int Row = 1; Row <= 25; ++Row) {
    for (int Col = 1; Col <= 80; ++Col) {
      C.Bytes.push_back(support::CharAt(T.M(), Col, Row));
      C.Bytes.push_back(support::AttrAt(T.M(), Col, Row));
    }
  }
  screen::GetCursor(T.P.Screen, C.X, C.Y, C.Start, C.End);
  return C;
}

class InfoWindow : public ::testing::Test {
 protected:
  explicit InfoWindow(const std::string& Source = InfoBook, platform::MachineProfile Profile = {})
      : T(Source, {.Profile = std::move(Profile)}) {
    T.OpenBook();
    reading::DrawBars(T.P);
    reading::RedrawText(T.P);
  }
  // An empty script leaves the window open for examination, since ShowInfo is still waiting for
  // its key; a scripted key closes it and lets the call return.
  support::RunOutcome Show(std::string_view Keys) {
    T.Front().Script(Keys);
    return T.Run([](viewer::Program& P) { viewer::ShowInfo(P); });
  }
  support::ProgramUnderTest T;
};

// The inside is 61 cells wide. The first line has 19 characters, which leaves 42 blanks, 21 on
// each side; the third has 39, which leaves 11 on each side. The window also covers one blank
// column outside each side of the frame, so its colour runs from column 8 to 72.
TEST_F(InfoWindow, CentredLinesInAFramedWindowOverTheText) {
  T.P.Auto.AutoScroll = true;
  Show("");
  EXPECT_FALSE(T.P.Auto.AutoScroll);
  support::ExpectRows(T.M(), 5, R"(
    |Line 4                                                                          |
    |Line 5 {w: ┌─────────────────────────────────────────────────────────────┐ }        |
    |Line 6 {w: │                                                             │ }        |
    |Line 7 {w: │                     The first Info line                     │ }        |
    |Line 8 {w: │                                                             │ }        |
    |Line 9 {w: │           A third, longer line of the Info window           │ }        |
    |Line 10{w: │                                                             │ }        |
    |Line 11{w: │                                                             │ }        |
    |Line 12{w: │                                                             │ }        |
    |Line 13{w: │                                                             │ }        |
    |Line 14{w: │                                                             │ }        |
    |Line 15{w: │                                                             │ }        |
    |Line 16{w: │                                                             │ }        |
    |Line 17{w: │                                                             │ }        |
    |Line 18{w: │                                                             │ }        |
    |Line 19{w: └─────────────────────────────────────────────────────────────┘ }        |
    |Line 20                                                                         |
  )",
                      {{"", 0x07}, {"w", 0x1F}});
  // The window's colour stays the current one while it is open; closing it has to bring back
  // TextColour.
  EXPECT_EQ(T.M().Console.TextAttr, 0x1F);
}

TEST_F(InfoWindow, EveryCellAndTheCursorComeBackWhenItCloses) {
  // Column 30 of row 14 lies inside the area the window covers, and the cursor is made visible, so
  // both its place and its shape have to be restored on purpose.
  screen::SetCursorPos(T.P.Screen, platform::Column(30), platform::Row(14));
  screen::ShowCursor(T.P.Screen);
  const Cells Before = Capture(T);
  const support::RunOutcome R = Show("x");
  EXPECT_FALSE(R.Ended);
  const Cells After = Capture(T);
  EXPECT_EQ(After.Bytes, Before.Bytes);
  EXPECT_EQ(After.X.Value, 30);
  EXPECT_EQ(After.Y.Value, 14);
  EXPECT_EQ(After.Start, Before.Start);
  EXPECT_EQ(After.End, Before.End);
  EXPECT_EQ(T.P.Screen.WindowDepth, 0);
  EXPECT_EQ(T.M().Console.TextAttr, T.P.Colours.TextColour);
}

TEST_F(InfoWindow, AnExtendedKeyClosesItToo) {
  const Cells Before = Capture(T);
  Show("<F10>");
  EXPECT_EQ(Capture(T).Bytes, Before.Bytes);
  // The one key must use up the script, with nothing left waiting.
  EXPECT_EQ(T.Front().StepsLeft(), 0u);
}

// Takes a book without @info lines, and a monochrome profile in place of the default one.
class InfoWindowOther : public InfoWindow {
 protected:
  InfoWindowOther()
      : InfoWindow("@title None\n" + menutest::NumberedLines(1, 30),
                   support::Display(platform::DisplayProfile::Mda)) {}
};

// The frame keeps its full size with nothing to show: its corner is again at column 9 of row 6,
// and the 61 cells inside are blank on rows 7 to 19.
TEST_F(InfoWindowOther, WithoutInfoLinesAnEmptyWindowInMonochromeColours) {
  Show("");
  support::ExpectRows(T.M(), 6, R"(
    |Line 5  ┌─────────────────────────────────────────────────────────────┐         |
    |Line 6  │                                                             │         |
  )");
  EXPECT_EQ(support::AttrAt(T.M(), 9, 6), 0x07);
  for (int Row = 7; Row <= 19; ++Row) {
    EXPECT_EQ(support::RowText(T.M(), Row, 10, 61), std::string(61, ' ')) << "row " << Row;
  }
}

}  // namespace
