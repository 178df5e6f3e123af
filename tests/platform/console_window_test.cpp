// The console's output window: cursor positions relative to it, clear, insert and delete
// line inside it, and text output that wraps at its right edge and scrolls at its bottom.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/machine_under_test.h"
#include "tests/support/screen_snapshot.h"

namespace platform {
namespace {

using support::ExpectRows;

class ConsoleWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Row r holds 80 copies of letter r, so moved rows show where they came from.
    for (int Row = 1; Row <= 25; ++Row) {
      // Row 1 gets a and row 25 gets y. Attribute 07h differs from the colours set in the tests
      // below, so cells painted by the console stand out from the background.
      support::PutText(M, 1, Row, 0x07, std::string(80, char('a' + Row - 1)));
    }
    // Init comes after the fill, and the tests still expect the letters, so Init has to leave the
    // screen contents alone.
    C.Init();
  }
  // The video state counts columns and rows from 0 and the console from 1, so 1 is added to both.
  // A stored column 9 and row 4 come back as 10,5.
  std::pair<int, int> BiosCursor() const {
    return {M.Video.Cursor[0].Column + 1, M.Video.Cursor[0].Row + 1};
  }

  support::MachineUnderTest T;
  // M and C refer into T, so T has to stay declared above them: members are built in order of
  // declaration.
  Pc& M = T.M;
  ConsoleDriver& C = M.Console;
};

TEST_F(ConsoleWindow, PlacesTheCursorRelativeToTheWindowAndIgnoresPositionsOutside) {
  C.SetWindow(10, 5, 30, 10);
  EXPECT_EQ(BiosCursor(), std::make_pair(10, 5));  // a new window starts at its corner
  // Column 10 + 3 - 1 = 12 and row 5 + 2 - 1 = 6.
  C.GotoXY(3, 2);
  EXPECT_EQ(BiosCursor(), std::make_pair(12, 6));
  EXPECT_EQ(C.WhereX(), 3);
  EXPECT_EQ(C.WhereY(), 2);
  // The window is 30 - 10 + 1 = 21 columns wide and 10 - 5 + 1 = 6 rows high, so 21,6 is the last
  // position accepted.
  C.GotoXY(21, 6);
  EXPECT_EQ(BiosCursor(), std::make_pair(30, 10));
  // 0 is below the first column or row; 22 and 7 are one past the last. A refused move leaves the
  // cursor where it was. Clamping 22,1 to 21,1 would show here as 30,5.
  for (auto [X, Y] : {std::pair{0, 1}, {1, 0}, {22, 1}, {1, 7}, {255, 255}}) {
    C.GotoXY(uint8_t(X), uint8_t(Y));
    EXPECT_EQ(BiosCursor(), std::make_pair(30, 10)) << X << "," << Y;
  }
}

TEST_F(ConsoleWindow, IgnoresInvalidWindows) {
  // A valid window that is not the full screen is set first, so a refused call that reset the
  // window to 25 rows would be noticed.
  C.SetWindow(1, 2, 80, 24);
  for (auto [X1, Y1, X2, Y2] :
       {std::tuple{0, 1, 80, 25}, {5, 1, 4, 25}, {1, 9, 80, 8}, {1, 1, 81, 25}, {1, 1, 80, 26}}) {
    C.SetWindow(uint8_t(X1), uint8_t(Y1), uint8_t(X2), uint8_t(Y2));
    EXPECT_EQ(C.WindowTop(), 2);
    EXPECT_EQ(C.WindowBottom(), 24);
    EXPECT_EQ(C.WindowLeft(), 1);
    EXPECT_EQ(C.WindowRight(), 80);
  }
}

TEST_F(ConsoleWindow, ClearsOnlyTheWindowInTheCurrentAttribute) {
  C.SetWindow(3, 2, 6, 3);
  C.TextAttr = 0x1E;
  // The cursor is moved off the corner so that the check after the clear proves it was sent home.
  C.GotoXY(2, 2);
  C.ClearScreen();
  EXPECT_EQ(BiosCursor(), std::make_pair(3, 2));
  ExpectRows(M, 1, R"(
    |aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa|
    |bb{1E:    }bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
           ^
    |cc{1E:    }cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc|
    |dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd|
  )",
             {{"", 0x07}});
}

TEST_F(ConsoleWindow, ClearsToTheEndOfTheLineInsideTheWindow) {
  C.SetWindow(3, 2, 6, 3);
  C.GotoXY(2, 1);
  // Window column 2 is screen column 4, so columns 4 to 6 go blank. The b in column 3 and the row
  // beyond the right edge at column 6 stay.
  C.ClearToEndOfLine();
  EXPECT_EQ(C.WhereX(), 2);
  ExpectRows(M, 2, R"(
    |bbb   bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        ^
  )");
}

TEST_F(ConsoleWindow, InsertLineMovesTheRowsBelowDownInsideTheWindow) {
  C.SetWindow(1, 2, 80, 24);  // the text window between the bars
  C.TextAttr = 0x1F;
  // The cursor is still at the window's corner, screen row 2. Rows 2 to 23 move down one, the x
  // row at the window's bottom is lost, and row 24 ends up with the w of row 23.
  C.InsertLine();
  ExpectRows(M, 1, R"(
    |aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa|
    |{1F:                                                                                }|
         ^
    |bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
    |cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc|
  )",
             {{"", 0x07}});
  ExpectRows(M, 24, R"(
    |wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww|
    |yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy|
  )");
}

TEST_F(ConsoleWindow, DeleteLineMovesTheRowsBelowUpAndBlanksTheLastRow) {
  C.SetWindow(1, 2, 80, 24);
  C.TextAttr = 0x1F;
  C.GotoXY(5, 22);  // screen row 23
  // The w row goes, x moves up from row 24 to row 23, and row 24 is blanked in the current
  // attribute. Row 25 lies below the window and keeps its y.
  C.DeleteLine();
  EXPECT_EQ(C.WhereX(), 5);
  ExpectRows(M, 22, R"(
    |vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv|
    |xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx|
         ^
    |{1F:                                                                                }|
    |yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy|
  )",
             {{"", 0x07}});
}

TEST_F(ConsoleWindow, LineOperationsKeepTheColumnsOutsideANarrowWindow) {
  C.SetWindow(2, 1, 4, 3);
  C.GotoXY(1, 2);
  // Columns 2 to 4 of row 2 become blank and its bbb replaces the ccc of row 3. Deleting row 1
  // then lifts the blank to row 1 and bbb back to row 2, leaving row 3 blank in those columns.
  C.InsertLine();
  C.GotoXY(1, 1);
  C.DeleteLine();
  ExpectRows(M, 1, R"(
    |a   aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa|
      ^
    |bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
    |c   cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc|
  )");
}

// Several rows move at once: each is read before a row moved over it.
TEST_F(ConsoleWindow, InsertLineInANarrowWindowMovesEveryRowBelowDown) {
  C.SetWindow(2, 1, 4, 4);
  C.GotoXY(1, 1);
  // Copying from the top down would overwrite bbb with aaa before it was read and leave aaa in
  // rows 2 to 4. The ddd of the last row drops out.
  C.InsertLine();
  ExpectRows(M, 1, R"(
    |a   aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa|
      ^
    |baaabbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
    |cbbbcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc|
    |dcccdddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd|
  )");
}

TEST_F(ConsoleWindow, OutputWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  C.SetWindow(11, 2, 15, 3);
  C.TextAttr = 0x4E;
  // Thirteen characters go into two rows of five. FGHIJ fills the second row, so klm needs a
  // scroll: abcde is lost, FGHIJ moves up, and the two cells after klm are blanks in attribute
  // 4Eh.
  C.Write("abcdeFGHIJklm");
  EXPECT_EQ(C.WhereX(), 4);
  EXPECT_EQ(C.WhereY(), 2);
  ExpectRows(M, 1, R"(
    |aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa|
    |bbbbbbbbbb{4E:FGHIJ}bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
    |cccccccccc{4E:klm  }ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc|
                      ^
    |dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd|
  )",
             {{"", 0x07}});
}

TEST_F(ConsoleWindow, ControlCharactersMoveTheCursorAndRingTheBell) {
  C.TextAttr = 0x07;
  C.GotoXY(1, 25);
  // X replaces b, then four backspaces from column 3 stop at column 1, where y is written and Z
  // replaces it after the carriage return. The y read back in column 3 is the row's own fill, not
  // the one written.
  C.Write("ab\bX\b\b\b\by\rZ\a");
  EXPECT_EQ(T.Front.BeepCount(), 1u);
  EXPECT_EQ(support::RowText(M, 25, 1, 3), "ZXy");
  EXPECT_EQ(C.WhereX(), 2);
  C.Write("\n");  // a line feed at the bottom scrolls and keeps the column
  EXPECT_EQ(C.WhereX(), 2);
  EXPECT_EQ(C.WhereY(), 25);
  EXPECT_EQ(support::RowText(M, 24, 1, 3), "ZXy");
  EXPECT_EQ(support::RowText(M, 25, 1, 3), "   ");
  EXPECT_EQ(support::RowText(M, 1, 1, 3), "bbb");
  // The text starts in column 2 because the line feed kept the column, and the line end scrolls it
  // up to row 24.
  C.WriteLine("end");
  EXPECT_EQ(C.WhereX(), 1);
  EXPECT_EQ(support::RowText(M, 24, 1, 4), " end");
}

}  // namespace
}  // namespace platform
