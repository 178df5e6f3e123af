// The section menu as the reader sees it: the framed screen with its shaded heading bars,
// the colour variants of the menu style, monochrome colours, the book's menu screen behind
// the entries, and the cut of long entries in three columns.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/profile.h"
#include "tests/support/program_fixture.h"
#include "tests/viewer/menu_test_books.h"
#include "viewer/section_menu.h"

namespace {

using menutest::MenuBook;

// Opens the menu on the book and leaves it waiting for the key after Script.
class MenuOnScreen {
 public:
  // The book is opened before its entries are padded, because PadMenuEntries works on the entries
  // in the opened book's header. Tests can still change the program's state between construction
  // and Open.
  explicit MenuOnScreen(const std::string& Source, support::ProgramSetup Setup = {})
      : T(Source, std::move(Setup)) {
    T.OpenBook();
    viewer::PadMenuEntries(T.P);
  }
  // The keys are queued before the run starts. Once they are used up the run ends while
  // SectionMenu is still waiting, so the menu stays on the screen for the checks; with an empty
  // script that is the menu as first drawn.
  support::RunOutcome Open(std::string_view Script = "") {
    T.Front().Script(Script);
    return T.Run([](viewer::Program& P) { viewer::SectionMenu(P); });
  }
  // Public, so that a test can prepare the machine before Open and look at the screen and the
  // program afterwards.
  support::ProgramUnderTest T;
};

TEST(MenuScreen, FramedWithHeadingsBetweenShadedBars) {
  MenuOnScreen Menu(MenuBook(5, 3, "@heading The Heading\n@heading Second\n@menu-style 10\n"));
  Menu.Open("<Down>");
  // The selection starts on the first entry, so one Down puts it on "Entry 2". With two headings
  // the shaded bars take rows 1 to 4 in place of the frame's top edge, and the help line takes the
  // place of its bottom edge on row 25. The selected entry is reversed across its own text, not
  // across the whole row.
  support::ExpectScreen(Menu.T.M(), R"(
    |░░░░░░░░░░░▒▒▒▒▒▓▓▓█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█▓▓▓▒▒▒▒▒░░░░░░░░░░|
    |░░░░░░░░░░░▒▒▒▒▒▓▓▓█              {y:The Heading}                █▓▓▓▒▒▒▒▒░░░░░░░░░░|
    |░░░░░░░░░░░▒▒▒▒▒▓▓▓█                 {y:Second}                  █▓▓▓▒▒▒▒▒░░░░░░░░░░|
    |░░░░░░░░░░░▒▒▒▒▒▓▓▓█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█▓▓▓▒▒▒▒▒░░░░░░░░░░|
    |│                                                                              │|
    |│                                                                              │|
    |│                                                                              │|
    |│                                                                              │|
    |│                                                                              │|
    |│                                                                              │|
    |│                                                                              │|
    |│                                    Entry 1                                   │|
    |│                                    {sel:Entry 2}                                   │|
    |│                                    Entry 3                                   │|
    |│                                    Entry 4                                   │|
    |│                                    Entry 5                                   │|
    |│                                                                              │|
    |│                                                                              │|
    |│                                                                              │|
    |│                                                                              │|
    |│                                                                              │|
    |│                                                                              │|
    |│                                                                              │|
    |│                                                                              │|
    |└── Select with arrow keys, Enter to accept, <C>ancel, Escape or "Q" to quit ──┘|
  )",
                        {{"", 0x9F}, {"sel", 0xF0}, {"y", 0x9E}});
  EXPECT_EQ(Menu.T.M().Console.TextAttr, 0x9F) << "the console is left in the menu colour";
}

TEST(MenuScreen, WithoutHeadingsTheFrameRunsAllRound) {
  // With no settings passed, the menu has no heading, so row 1 must be the plain top edge of the
  // frame.
  MenuOnScreen Menu(MenuBook(2));
  Menu.Open();
  support::ExpectRows(Menu.T.M(), 1, R"(
    |┌──────────────────────────────────────────────────────────────────────────────┐|
    |│                                                                              │|
  )");
  // The first entry's row depends on the number of entries: two or three start on row 13, four or
  // five on row 12.
  support::ExpectRows(Menu.T.M(), 13, R"(
    |│                                    Entry 1                                   │|
    |│                                    Entry 2                                   │|
  )");
}

// While blinking is enabled, the top bit of an attribute makes the character blink. The menu
// colour 0x9F would then be blinking white on dark blue instead of white on bright blue.
TEST(MenuScreen, BrightBackgroundsAreSwitchedOn) {
  MenuOnScreen Menu(MenuBook(3));
  // Set beforehand, so the check below fails if the menu leaves the setting alone.
  Menu.T.M().Video.BlinkEnabled = true;
  Menu.Open();
  EXPECT_FALSE(Menu.T.M().Video.BlinkEnabled);
}

struct StyleCase {
  uint8_t Style;
  uint8_t MenuAttr;
  uint8_t SelectionAttr;
  // Code page 437: 0xB0, 0xB1 and 0xB2 are the light, medium and dark shades, 0xDB is the full
  // block.
  uint8_t BarChar;  // the first cell of a heading bar
  // What the book's header holds once the menu has been drawn; it differs from Style when the menu
  // replaces the style number.
  uint8_t StyleAfter;
};

class MenuStyleOnColour : public ::testing::TestWithParam<StyleCase> {};

// Each case gets the same @menu-colour 5E and @menu-highlight 1A, so the table also shows which
// styles use the book's own colours and which bring fixed ones.
TEST_P(MenuStyleOnColour, ColoursAndBars) {
  const StyleCase& C = GetParam();
  MenuOnScreen Menu(MenuBook(4, 3,
                             "@heading H\n@menu-colour 5E\n@menu-highlight 1A\n@menu-style " +
                                 std::to_string(C.Style) + "\n"));
  Menu.Open();
  platform::Pc& M = Menu.T.M();
  EXPECT_EQ(support::AttrAt(M, 1, 10), C.MenuAttr);
  // Column 38 on row 12 is the "E" of "Entry 1"; the row below holds the first entry that is not
  // selected. Four entries are needed for this position.
  EXPECT_EQ(support::AttrAt(M, 38, 12), C.SelectionAttr) << "entry 1 is selected";
  EXPECT_EQ(support::AttrAt(M, 38, 13), C.MenuAttr);
  EXPECT_EQ(support::CharAt(M, 1, 1), C.BarChar);
  EXPECT_EQ(Menu.T.P.Book.Header.MenuStyle(), C.StyleAfter);
}

// The last digit chooses the colours: 0, 10 and up to 50 share 0x9F and 0xF0, while 1 takes the
// pair set by the book. The bar grows denser from 30 on, and 37 has the colours of 7 with the bar
// of 40, not of 30. 50 is the highest style kept; 51 is turned into 1 in the header itself, with
// the light bar and the book's colours.
INSTANTIATE_TEST_SUITE_P(
    Variants, MenuStyleOnColour,
    ::testing::Values(StyleCase{0, 0x9F, 0xF0, 0xB0, 0}, StyleCase{10, 0x9F, 0xF0, 0xB0, 10},
                      StyleCase{20, 0x9F, 0xF0, 0xB0, 20}, StyleCase{30, 0x9F, 0xF0, 0xB1, 30},
                      StyleCase{40, 0x9F, 0xF0, 0xB2, 40}, StyleCase{50, 0x9F, 0xF0, 0xDB, 50},
                      StyleCase{1, 0x5E, 0x1A, 0xB0, 1}, StyleCase{51, 0x5E, 0x1A, 0xB0, 1},
                      StyleCase{2, 0x07, 0x30, 0xB0, 2}, StyleCase{3, 0x07, 0x40, 0xB0, 3},
                      StyleCase{4, 0x4F, 0x30, 0xB0, 4}, StyleCase{5, 0x2F, 0x02, 0xB0, 5},
                      StyleCase{6, 0x02, 0x70, 0xB0, 6}, StyleCase{7, 0x02, 0x20, 0xB0, 7},
                      StyleCase{8, 0x6F, 0xE0, 0xB0, 8}, StyleCase{9, 0x9F, 0x0F, 0xB0, 9},
                      StyleCase{37, 0x02, 0x20, 0xB2, 37}),
    [](const auto& Info) { return "Style" + std::to_string(Info.param.Style); });

TEST(MenuScreen, MonochromeKeepsItsTwoColoursAndAStyleAboveFifty) {
  support::ProgramSetup Mono;
  Mono.Profile = support::Display(platform::DisplayProfile::Mda);
  // The same style 51 is replaced by 1 on a colour display, so this pins the difference between
  // the two kinds of display.
  MenuOnScreen Menu(MenuBook(4, 3, "@heading H\n@menu-style 51\n"), std::move(Mono));
  Menu.Open();
  platform::Pc& M = Menu.T.M();
  EXPECT_EQ(support::AttrAt(M, 1, 10), 0x0F);
  EXPECT_EQ(support::AttrAt(M, 38, 12), 0x70);
  EXPECT_EQ(support::CharAt(M, 1, 1), 0xDB) << "style 51 kept: full-block bars";
  EXPECT_EQ(Menu.T.P.Book.Header.MenuStyle(), 51);
}

// A menu screen of two rows: a bar of blanks in white on blue, then blocks in runs.
std::string PictureBook(unsigned Rows, const std::string& Settings = "") {
  // The menu screen comes after the sections, whose three entries are drawn over it. Each row is
  // "Row" and its number filled up with dashes to 80 cells, white on blue in the left half and
  // yellow on red in the right, so both the row and the column of a cell can be told from its
  // content and colour.
  std::string S = MenuBook(3, 3, Settings) + "@menu-screen\n@legend w 1F\n@legend r 4E\n";
  for (unsigned R = 1; R <= Rows; ++R) {
    std::string Cells = "Row " + std::to_string(R);
    Cells += std::string(80 - Cells.size(), '-');
    S += "@cells |" + Cells + "|\n@paint |" + std::string(40, 'w') + std::string(40, 'r') + "|\n";
  }
  return S;
}

TEST(MenuScreen, OnTheMenuScreenWithoutFrameOrHelpLine) {
  MenuOnScreen Menu(PictureBook(2));
  // A sideways scroll left over from reading. If it reached the drawing of the menu screen, the
  // rows would start with the sign and lose their first 16 cells.
  Menu.T.P.Reading.ColumnOffset = 16;
  Menu.Open();
  platform::Pc& M = Menu.T.M();
  EXPECT_EQ(support::RowText(M, 1, 1, 10), "Row 1-----") << "drawn unscrolled, without \"«\"";
  EXPECT_EQ(support::AttrAt(M, 1, 1), 0x1F);
  // Column 41 is the first cell of the right half, and row 2 the last one of this menu screen.
  EXPECT_EQ(support::AttrAt(M, 41, 2), 0x4E);
  EXPECT_EQ(support::RowText(M, 3), std::string(80, ' ')) << "rows below stay blank";
  EXPECT_EQ(support::AttrAt(M, 1, 3), 0x9F);
  EXPECT_EQ(support::RowText(M, 25), std::string(80, ' ')) << "no help line";
  EXPECT_EQ(support::RowText(M, 13, 38, 7), "Entry 1");
  EXPECT_EQ(Menu.T.P.Reading.ColumnOffset, 16) << "put back after drawing";
  // Left set, the flag would make the text window draw menu screen rows below the last line of the
  // book.
  EXPECT_FALSE(Menu.T.P.Draw.DrawBeyondEnd);
}

// The 25 rows are neither stretched nor centred. Below them the screen is blank in the menu colour
// down to row 43.
TEST(MenuScreen, MenuScreenOf25RowsOn43RowsFillsTheTopRowsOnly) {
  support::ProgramSetup Tall;
  Tall.Profile = support::Display(platform::DisplayProfile::VgaColour, 43);
  MenuOnScreen Menu(PictureBook(25), std::move(Tall));
  Menu.Open();
  platform::Pc& M = Menu.T.M();
  EXPECT_EQ(support::RowText(M, 25, 1, 6), "Row 25");
  EXPECT_EQ(support::RowText(M, 26), std::string(80, ' '));
  EXPECT_EQ(support::AttrAt(M, 1, 43), 0x9F);
}

TEST(MenuScreen, MenuScreenTallerThanTheScreenStopsAtTheLastRow) {
  MenuOnScreen Menu(PictureBook(30));
  Menu.Open();
  platform::Pc& M = Menu.T.M();
  EXPECT_EQ(support::RowText(M, 25, 1, 6), "Row 25");
  // Nothing was drawn past the screen: the cells after row 25 in video memory are untouched.
  EXPECT_NE(support::RowText(M, 26, 1, 6), "Row 26");
}

TEST(MenuScreen, ThreeColumnsCutLongEntriesTo22Characters) {
  std::vector<menutest::TestSection> Sections;
  for (int I = 1; I <= 33; ++I) {
    // The names differ near the front, at the number, so entries stay distinct after the cut.
    Sections.push_back({"Entry number " + std::to_string(I) + " of the long menu", 2});
  }
  MenuOnScreen Menu(menutest::SectionBook(0, Sections));
  Menu.Open();
  viewer::Program& P = Menu.T.P;
  EXPECT_EQ(P.Menu.MenuEntryWidth, 22);
  // The cut is made in the header, not just on the screen. "Entry number 1 of the" has 21
  // characters, so its 22nd is the blank before "long"; with a two-digit number the cut falls
  // right after "the".
  EXPECT_EQ(P.Book.Header.MenuEntry(1), "Entry number 1 of the ");
  EXPECT_EQ(P.Book.Header.MenuEntry(33), "Entry number 33 of the");
  // 6 to 27, 30 to 51, 54 to 75 on rows 10 to 20.
  EXPECT_EQ(support::RowText(Menu.T.M(), 10, 6, 22), "Entry number 1 of the ");
  // Entries run down the columns, 11 in each: entry 33 is the last of the third column, on row 20.
  EXPECT_EQ(support::RowText(Menu.T.M(), 20, 54, 22), "Entry number 33 of the");
  // Columns 28 and 29 separate the first two columns of entries.
  EXPECT_EQ(support::CharAt(Menu.T.M(), 28, 10), ' ');
}

// The longest name, such as "Entry 40", has 8 characters. That is below the limit of 22, so the
// width stays 8 and "Entry 1" gets just its padding blank.
TEST(MenuScreen, ThreeColumnsLeaveShortEntriesAlone) {
  MenuOnScreen Menu(MenuBook(40));
  Menu.Open();
  EXPECT_EQ(Menu.T.P.Menu.MenuEntryWidth, 8);
  EXPECT_EQ(Menu.T.P.Book.Header.MenuEntry(1), "Entry 1 ");
}

TEST(MenuEntries, TrimmedAndPaddedToTheLongest) {
  support::ProgramUnderTest T(MenuBook(3));
  T.OpenBook();
  store::HeaderView& H = T.P.Book.Header;
  // Trailing blanks are removed before the longest entry is measured, but leading ones stay. This
  // entry is 13 characters long and counts as 10, which sets the width for all three.
  H.SetMenuEntry(1, "  Indented   ");
  H.SetMenuEntry(2, "Short");
  // Trimmed to nothing and then padded like the others, so it ends as ten blanks, not as an empty
  // string.
  H.SetMenuEntry(3, "   ");
  viewer::PadMenuEntries(T.P);
  EXPECT_EQ(T.P.Menu.MenuEntryWidth, 10);
  EXPECT_EQ(H.MenuEntry(1), "  Indented");
  EXPECT_EQ(H.MenuEntry(2), "Short     ");
  EXPECT_EQ(H.MenuEntry(3), std::string(10, ' '));
}

}  // namespace
