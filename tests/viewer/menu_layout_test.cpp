// The section menu's layout as a table of entry counts: columns, entries per column, the
// rows of column 1 and the entry columns; the cursor-key moves with their wrapping; the
// shading of the heading bars.
#include "viewer/menu_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/keys.h"

namespace {

using viewer::LayOutMenu;
using viewer::MenuEntryColumn;
using viewer::MenuEntryRow;
using viewer::MenuKeyMove;
using viewer::MenuLayout;
namespace Scan = screen::ScanCode;

// The expected layout for one entry count. Unused columns have 0 in PerColumn, and one FirstRow
// serves all columns because they start level.
struct LayoutCase {
  uint8_t Count;
  uint8_t Columns;
  uint8_t PerColumn[3];  // entries in columns 1 to 3
  uint8_t FirstRow;      // row of the first entry of every column
};

class MenuLayoutByCount : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MenuLayoutByCount, ColumnsEntriesAndRows) {
  const LayoutCase& C = GetParam();
  const MenuLayout L = LayOutMenu(C.Count, 10);
  ASSERT_EQ(L.Columns, C.Columns);
  // Walk the entries in index order and count them per column by their screen column.
  const uint8_t Xs[3] = {L.FirstColumnX, C.Columns == 3 ? L.MiddleColumnX : L.LastColumnX,
                         L.LastColumnX};
  // Seen also gives the expected row: an entry must stand FirstRow plus the number already found
  // in its column. This proves that entries run down each column in index order, without gaps.
  uint8_t Seen[3] = {0, 0, 0};
  // The search for the column stops at the last one even without a match, so the ASSERT after it
  // is what catches an entry at a position belonging to no column. With two columns the second is
  // LastColumnX, and MiddleColumnX is not used.
  for (uint8_t S = 1; S <= C.Count; ++S) {
    int Column = 0;
    while (Column < C.Columns - 1 && MenuEntryColumn(L, S) != Xs[Column]) ++Column;
    ASSERT_EQ(MenuEntryColumn(L, S), Xs[Column]) << "entry " << int(S);
    EXPECT_EQ(MenuEntryRow(L, S), C.FirstRow + Seen[Column]) << "entry " << int(S);
    ++Seen[Column];
  }
  for (int Column = 0; Column < 3; ++Column) {
    EXPECT_EQ(Seen[Column], C.PerColumn[Column]) << "column " << Column + 1;
  }
}

// One column serves up to 16 entries, two up to 32 and three up to 56. Extra entries go to the
// earlier columns: 34 makes 12, 11 and 11. The first row follows the longest column, so 12, 24 and
// 34 entries all start on row 9. It does not simply rise with the count: 6 entries start on row
// 11, 7 on row 12 and 8 on row 11 again.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuLayoutByCount,
    ::testing::Values(LayoutCase{2, 1, {2, 0, 0}, 13}, LayoutCase{3, 1, {3, 0, 0}, 13},
                      LayoutCase{4, 1, {4, 0, 0}, 12}, LayoutCase{5, 1, {5, 0, 0}, 12},
                      LayoutCase{6, 1, {6, 0, 0}, 11}, LayoutCase{7, 1, {7, 0, 0}, 12},
                      LayoutCase{8, 1, {8, 0, 0}, 11}, LayoutCase{9, 1, {9, 0, 0}, 11},
                      LayoutCase{10, 1, {10, 0, 0}, 10}, LayoutCase{11, 1, {11, 0, 0}, 10},
                      LayoutCase{12, 1, {12, 0, 0}, 9}, LayoutCase{13, 1, {13, 0, 0}, 9},
                      LayoutCase{14, 1, {14, 0, 0}, 8}, LayoutCase{15, 1, {15, 0, 0}, 8},
                      LayoutCase{16, 1, {16, 0, 0}, 8}, LayoutCase{17, 2, {9, 8, 0}, 11},
                      LayoutCase{18, 2, {9, 9, 0}, 11}, LayoutCase{24, 2, {12, 12, 0}, 9},
                      LayoutCase{29, 2, {15, 14, 0}, 8}, LayoutCase{30, 2, {15, 15, 0}, 8},
                      LayoutCase{31, 2, {16, 15, 0}, 8}, LayoutCase{32, 2, {16, 16, 0}, 8},
                      LayoutCase{33, 3, {11, 11, 11}, 10}, LayoutCase{34, 3, {12, 11, 11}, 9},
                      LayoutCase{35, 3, {12, 12, 11}, 9}, LayoutCase{55, 3, {19, 18, 18}, 6},
                      LayoutCase{56, 3, {19, 19, 18}, 6}),
    [](const auto& Info) { return "Entries" + std::to_string(Info.param.Count); });

// The largest count fills the range exactly: 56 entries make a first column of 19, which takes
// rows 6 to 24. One more row at either end would leave the range.
TEST(MenuLayout, EntriesStayWithinRowsSixToTwentyFourForEveryCount) {
  for (uint8_t N = 2; N <= 56; ++N) {
    const MenuLayout L = LayOutMenu(N, 22);
    for (uint8_t S = 1; S <= N; ++S) {
      EXPECT_GE(MenuEntryRow(L, S), 6) << int(N) << " entries, entry " << int(S);
      EXPECT_LE(MenuEntryRow(L, S), 24) << int(N) << " entries, entry " << int(S);
    }
  }
}

TEST(MenuLayout, EntryColumnsFollowTheWidth) {
  // Eleven cells from column 36 end at 46, with 35 blank columns to the left and 34 to the right:
  // the odd blank goes to the left.
  const MenuLayout One = LayOutMenu(5, 11);
  EXPECT_EQ(One.FirstColumnX, 36);
  const MenuLayout Two = LayOutMenu(20, 40);  // fills columns 1 to 40 and 41 to 80
  EXPECT_EQ(Two.FirstColumnX, 1);
  EXPECT_EQ(Two.LastColumnX, 41);
  const MenuLayout Three = LayOutMenu(40, 22);  // 6 to 27, 30 to 51, 54 to 75
  EXPECT_EQ(Three.FirstColumnX, 6);
  EXPECT_EQ(Three.MiddleColumnX, 30);
  EXPECT_EQ(Three.LastColumnX, 54);
}

// From and To are entry numbers counted from 1, and Key is the scan code of an extended key.
struct MoveCase {
  const char* Name;
  uint8_t Count;
  uint8_t From;
  uint8_t Key;
  uint8_t To;
};

class MenuKeys : public ::testing::TestWithParam<MoveCase> {};

// The move is a plain function of layout, count, selection and key. It returns the new selection
// and needs no screen or open menu.
TEST_P(MenuKeys, MoveTheSelection) {
  const MoveCase& C = GetParam();
  EXPECT_EQ(MenuKeyMove(LayOutMenu(C.Count, 10), C.Count, C.From, C.Key), C.To);
}

// Right adds the length of column 1: with 20 entries 4 becomes 14, with 33 entries 2 becomes 13. A
// result past the last entry is held to it: with 35 entries, 24 + 12 = 36 gives 35. With 34
// entries the foot of column 1 is 12, and 12 + 12 = 24 is already the top of column 3, since
// column 2 holds just 13 to 23.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuKeys,
    ::testing::Values(
        MoveCase{"UpOnTheFirstWrapsToTheLast", 5, 1, Scan::Up, 5},
        MoveCase{"DownOnTheLastWrapsToTheFirst", 5, 5, Scan::Down, 1},
        MoveCase{"DownFromTheFootOfAColumnToTheNextColumn", 17, 9, Scan::Down, 10},
        MoveCase{"HomeAndEnd", 40, 20, Scan::Home, 1}, MoveCase{"End", 40, 20, Scan::End, 40},
        MoveCase{"LeftInOneColumnChangesNothing", 7, 3, Scan::Left, 3},
        MoveCase{"RightInOneColumnChangesNothing", 7, 3, Scan::Right, 3},
        MoveCase{"RightInTwoColumns", 20, 4, Scan::Right, 14},
        MoveCase{"RightFromColumnTwoWrapsBack", 20, 14, Scan::Right, 4},
        MoveCase{"LeftFromColumnOneWrapsToColumnTwo", 20, 4, Scan::Left, 14},
        // Odd count: the last row of column 1 has no neighbour; the last entry is taken.
        MoveCase{"LeftOnTheLastRowOfALongerFirstColumn", 17, 9, Scan::Left, 17},
        MoveCase{"RightOnTheLastRowOfALongerFirstColumn", 17, 9, Scan::Right, 17},
        MoveCase{"ThreeColumnsRightFromOneToTwo", 33, 2, Scan::Right, 13},
        MoveCase{"ThreeColumnsRightFromTwoToThree", 33, 13, Scan::Right, 24},
        MoveCase{"ThreeColumnsRightFromThreeWrapsToOne", 33, 24, Scan::Right, 2},
        MoveCase{"ThreeColumnsLeftFromOneWrapsToThree", 33, 2, Scan::Left, 24},
        MoveCase{"ThreeColumnsLeftFromThreeToTwo", 33, 24, Scan::Left, 13},
        MoveCase{"ThreeColumnsLeftFromTwoToOne", 33, 13, Scan::Left, 2},
        // 34 entries: column 1 holds 12, the others 11.
        MoveCase{"RightOnTheLongerFirstColumnsFootGoesToColumnThreesTop", 34, 12, Scan::Right, 24},
        MoveCase{"LeftOnTheLongerFirstColumnsFootTakesTheLastEntry", 34, 12, Scan::Left, 34},
        MoveCase{"RightFromColumnTwoAtMostTheLastEntry", 35, 24, Scan::Right, 35},
        MoveCase{"OtherExtendedKeysChangeNothing", 20, 4, Scan::PgDn, 4}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The left bar has 11 + 5 + 3 + 1 = 20 cells, lightest at the screen's edge. The right bar mirrors
// it with one light cell fewer, 19 in all, so the two leave 41 of the 80 columns for the headings.
// The characters are code page 437 bytes, not UTF-8.
TEST(MenuShadeBar, GradedUpToStyleTen) {
  const std::string Left = viewer::MenuShadeBar(10, 1);
  EXPECT_EQ(Left,
            std::string(11, '\xB0') + std::string(5, '\xB1') + std::string(3, '\xB2') + '\xDB');
  const std::string Right = viewer::MenuShadeBar(0, 2);
  EXPECT_EQ(Right,
            '\xDB' + std::string(3, '\xB2') + std::string(5, '\xB1') + std::string(10, '\xB0'));
}

TEST(MenuShadeBar, OneShadeAboveStyleTen) {
  struct {
    uint8_t Style;
    char Shade;
  } Cases[] = {{11, '\xB0'}, {20, '\xB0'}, {21, '\xB1'}, {30, '\xB1'},
               {31, '\xB2'}, {40, '\xB2'}, {41, '\xDB'}, {255, '\xDB'}};
  // Both ends of each band of ten styles are tried, and everything from 41 up to 255 is the full
  // block. The widths stay 20 and 19, and any second argument other than 1 that is tried here
  // gives the shorter right bar.
  for (const auto& C : Cases) {
    EXPECT_EQ(viewer::MenuShadeBar(C.Style, 1), std::string(20, C.Shade)) << int(C.Style);
    EXPECT_EQ(viewer::MenuShadeBar(C.Style, 7), std::string(19, C.Shade)) << int(C.Style);
  }
}

}  // namespace
