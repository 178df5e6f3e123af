// The screen snapshot helpers: rows between edges, the cursor line, attribute runs, and the
// message a failing screen expectation prints.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/machine_under_test.h"
#include "tests/support/screen_snapshot.h"

namespace support {
namespace {

// Each test starts from a fresh machine with three blank 80-column rows, a title in attribute 0x70
// on row 1, and a second row mixing braces, a backslash and graphic characters. The tests compare
// that screen with pictures through ExpectScreen and ExpectRows, inspect the message ScreenMatches
// gives, or read single cells. The pictures depend on the texts and the cursor put up in SetUp, so
// a change there has to be carried into them.
class ScreenSnapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    T.M.Video.Rows = 3;
    PutText(T.M, 1, 1, 0x07, std::string(3 * 80, ' '));
    PutText(T.M, 1, 1, 0x70, " Title ");
    PutText(T.M, 1, 2, 0x07, "a {brace} \\ and \x10\xB3\xDB");
    // The cursor counts from zero while PutText counts from one: {4, 1} is the fifth cell of the
    // second row, the 'r' of "brace".
    T.M.Video.Cursor[0] = {4, 1};
    T.M.Video.CursorStart = 6;
  }
  MachineUnderTest T;
};

TEST_F(ScreenSnapshot, ShowsRowsGlyphsAndTheCursor) {
  ExpectScreen(T.M, R"(
    | Title                                                                          |
    |a {brace} \ and ►│█                                                             |
         ^
    |                                                                                |
  )");
  T.M.Video.CursorStart = 0x20;  // hidden: no cursor line
  ExpectRows(T.M, 2, R"(
    |a {brace} \ and ►│█                                                             |
  )");
}

TEST_F(ScreenSnapshot, NamesAttributeRunsAndEscapesBraces) {
  PutText(T.M, 20, 3, 0x1F, "x");
  // An attribute with an empty name is shown unmarked, a named one as {bar:...}, and one without a
  // name by its hex value. With runs marked, literal braces and backslashes get a backslash, so
  // the caret moves one place right to stay under the 'r'.
  ExpectScreen(T.M, R"(
    |{bar: Title }                                                                         |
    |a \{brace\} \\ and ►│█                                                             |
          ^
    |                   {1F:x}                                                            |
  )",
               {{"", 0x07}, {"bar", 0x70}});
}

TEST_F(ScreenSnapshot, AFailurePrintsTheScreenGotAndTheDifference) {
  const auto R = ScreenMatches(T.M.Screen(), R"(
    |a {brace} / and ►│█                                                             |
         ^
  )",
                               {}, 2);
  ASSERT_FALSE(R);
  const std::string Row2 =
      "|a {brace} \\ and ►│█                                                             |";
  const std::string Wrong =
      "|a {brace} / and ►│█                                                             |";
  // The last line is the cursor line, indented by two like the rows behind "- " and "+ ". Its
  // caret marks the cursor cell, not the character that differs.
  EXPECT_EQ(std::string(R.message()),
            "The screen (rows 2 to 2) differs from the expectation.\n"
            "Got, ready to paste:\n"
            "R\"(\n" +
                Row2 +
                "\n"
                "     ^\n"
                ")\"\n"
                "Difference (- expected, + got):\n"
                "- " +
                Wrong +
                "\n"
                "+ " +
                Row2 +
                "\n"
                "       ^\n");
  EXPECT_NONFATAL_FAILURE(ExpectRows(T.M, 3, "|x|"), "differs from the expectation");
}

TEST_F(ScreenSnapshot, ReadsSingleCellsAndRowText) {
  EXPECT_EQ(CharAt(T.M, 2, 1), 'T');
  EXPECT_EQ(AttrAt(T.M, 2, 1), 0x70);
  // RowText takes the row first, then the column, whereas CharAt and AttrAt take the column first.
  EXPECT_EQ(RowText(T.M, 2, 17, 3), "►│█");
}

}  // namespace
}  // namespace support
