// The section menu's keys: the jump on Enter, the cancel on C, the selection kept between
// openings, extended codes upper-cased like the Up key, and every way of quitting from the
// menu, with the quit box on 25, 43 and 50 rows.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/profile.h"
#include "tests/support/program_fixture.h"
#include "tests/viewer/menu_test_books.h"
#include "viewer/section_menu.h"

namespace {

using menutest::MenuBook;
using platform::EndReason;

// Six sections of five lines: entry i starts at line 5 * i - 4.
const std::string SixSections = MenuBook(6, 5);

// A program with an open book and a prepared menu. Open may be called repeatedly: the program's
// state lives in T, so the selection and reading position carry over from one call to the next,
// and the tests read them through P() afterwards.
class Menu {
 public:
  explicit Menu(const std::string& Source = SixSections, platform::MachineProfile Profile = {})
      : T(Source, Setup(std::move(Profile))) {
    T.OpenBook();
    // Brings the entries to one width and records it in the menu state. This is done once here,
    // before the first call of SectionMenu.
    viewer::PadMenuEntries(T.P);
  }
  // The script is the keys the menu will read. When they run out while the menu still waits, the
  // run stops with ScriptExhausted and the screen stays as it was, which is how the tests look at
  // an open menu.
  support::RunOutcome Open(std::string_view Script) {
    T.Front().Script(Script);
    return T.Run([](viewer::Program& P) { viewer::SectionMenu(P); });
  }
  viewer::Program& P() { return T.P; }

  support::ProgramUnderTest T;

 private:
  static support::ProgramSetup Setup(platform::MachineProfile Profile) {
    support::ProgramSetup S;
    S.Profile = std::move(Profile);
    S.Environment = {"COMSPEC=C:\\COMMAND.COM"};
    return S;
  }
};

TEST(MenuKeys, EnterJumpsToTheSectionAndKeepsTheSidewaysOffset) {
  Menu M;
  M.P().Reading.ColumnOffset = 2;
  const support::RunOutcome R = M.Open("<Down><Down><Enter>");
  EXPECT_FALSE(R.Ended);
  // PromptKey is 0 after a jump and 27 after the cancel in the next test, while DialogKey holds
  // the last key read, 13 for Enter.
  EXPECT_EQ(M.P().Questions.PromptKey, 0);
  EXPECT_EQ(M.P().Questions.DialogKey, 13);
  EXPECT_EQ(M.P().Menu.MenuSelection, 3);
  EXPECT_EQ(M.P().Reading.TopLine, 11);
  EXPECT_EQ(M.P().Reading.TopIndex, 10);
  EXPECT_EQ(M.P().Reading.ColumnOffset, 2);
  EXPECT_EQ(support::RowText(M.T.M(), 2, 1, 6), "«e 11 ") << "the text view is drawn again";
  EXPECT_FALSE(M.T.M().Screen().CursorVisible);
}

TEST(MenuKeys, CGoesBackToTheSameLines) {
  for (const char* Key : {"C", "c"}) {
    Menu M;
    M.P().Reading.TopLine = 17;
    M.P().Reading.TopIndex = 16;
    M.Open(std::string("<End>") + Key);
    EXPECT_EQ(M.P().Questions.PromptKey, 27) << Key;
    EXPECT_EQ(M.P().Questions.DialogKey, 'C') << Key;
    EXPECT_EQ(M.P().Reading.TopLine, 17) << Key;
    EXPECT_EQ(support::RowText(M.T.M(), 2, 1, 7), "Line 17") << Key;
  }
}

TEST(MenuKeys, TheSelectionIsKeptBetweenOpenings) {
  Menu M;
  M.Open("<Down><Down><Enter>");
  // The cancel gives up the jump but not the move: the selection goes from 3 to 4 and stays there.
  M.Open("<Down>c");
  EXPECT_EQ(M.P().Menu.MenuSelection, 4);
  M.Open("");  // waits for a key
  // Six entries start on row 11, so entry 4 is on row 14. The check of row 11 after it makes sure
  // that entry 1 is not highlighted too.
  EXPECT_EQ(support::AttrAt(M.T.M(), 38, 14), M.P().Menu.SelectionColour)
      << "entry 4 is selected when the menu opens again";
  EXPECT_EQ(support::AttrAt(M.T.M(), 38, 11), 0x9F);
}

TEST(MenuKeys, ExtendedCodesFrom61hAreUpperCasedLikeLetters) {
  Menu M;
  // The two Downs reach entry 3, and 68h less 20h is 48h, so the selection moves back to 2.
  M.Open("<Down><Down><Alt+F1><Enter>");  // Alt+F1, 68h, acts as Up, 48h
  EXPECT_EQ(M.P().Menu.MenuSelection, 2);
}

TEST(MenuKeys, OtherKeysAreIgnored) {
  Menu M;
  M.Open("x5 <Tab><PgDn><F5><Enter>");
  EXPECT_EQ(M.P().Menu.MenuSelection, 1);
  EXPECT_EQ(M.P().Reading.TopLine, 1);
}

TEST(MenuKeys, TheJumpStopsAutomaticScrollingAndBringsTheBlockUpToDate) {
  Menu M;
  M.P().Auto.AutoScroll = true;
  M.P().Auto.AutoScrollDown = false;
  M.P().Mark = {true, true, 3, 3, 3, 0};
  M.Open("<End><Enter>");
  EXPECT_FALSE(M.P().Auto.AutoScroll);
  EXPECT_TRUE(M.P().Auto.AutoScrollDown);
  EXPECT_EQ(M.P().Reading.TopLine, 26);
  EXPECT_EQ(M.P().Mark.MarkFrom, 3);
  EXPECT_EQ(M.P().Mark.MarkTo, 30);
}

// Q in the menu quits without the box. The resume file must exist before its bytes are read, hence
// the ASSERTs: first byte 1 for a quit from the menu, then the line that was on top when the menu
// was opened.
TEST(MenuQuit, QEndsTheProgramAtOnceWithAResumeFileFromTheMenu) {
  for (const char* Key : {"Q", "q"}) {
    Menu M;
    M.P().Reading.TopLine = 12;
    M.P().Reading.TopIndex = 11;
    const support::RunOutcome R = M.Open(Key);
    EXPECT_TRUE(R.Ended) << Key;
    EXPECT_EQ(R.Reason, EndReason::Normal) << Key;
    EXPECT_EQ(R.ExitCode, 0) << Key;
    const std::optional<std::string> File = M.T.Machine.Drive.ReadFile("QUIRE.|||");
    ASSERT_TRUE(File) << Key;
    ASSERT_EQ(File->size(), 69u);
    EXPECT_EQ(uint8_t((*File)[0]), 1) << "ExitFromMenu";
    EXPECT_EQ(uint8_t((*File)[2]), 12) << "the position at the quit is slot 1";
    EXPECT_EQ(support::RowText(M.T.M(), 1), std::string(80, ' ')) << "the screen is given back";
    EXPECT_TRUE(M.T.M().Screen().CursorVisible);
  }
}

TEST(MenuQuit, EscOpensTheQuitBoxWhichIgnoresOtherKeys) {
  Menu M;
  // The Down before Esc selects entry 2. The Up typed into the box must not take it back to 1, and
  // with no answer given the script runs out while the box is still on the screen.
  const support::RunOutcome R = M.Open("<Down><Esc><PgDn><Up>x<F1>");
  EXPECT_EQ(R.Reason, EndReason::ScriptExhausted);
  support::ExpectRows(M.T.M(), 9, R"(
    |│                                                                              │|
    |│                   ╔═══════════════════════════════════════╗                  │|
    |│                   ║                                       ║                  │|
    |│                   ║                                       ║                  │|
    |│                   ║             Quit ? (Y/N)              ║                  │|
    |│                   ║                                       ║                  │|
    |│                   ║                                       ║                  │|
    |│                   ╚═══════════════════════════════════════╝                  │|
    |│                                                                              │|
  )");
  EXPECT_EQ(M.P().Menu.MenuSelection, 2);
  EXPECT_EQ(M.P().Questions.DialogKey, 0x3B) << "F1's scan code, read and ignored";
}

// The box covers columns 21 to 61 of rows 10 to 16, and entry 2 is on row 12. Blanks in columns 20
// to 27 show that the box's left side is gone, and the entry must come back in the selection
// colour.
TEST(MenuQuit, NOrEscInTheBoxBringsBackTheWholeMenu) {
  for (const char* Key : {"n", "N", "<Esc>"}) {
    Menu M;
    M.Open(std::string("<Down><Esc>") + Key);
    EXPECT_EQ(support::RowText(M.T.M(), 12, 20, 8), "        ") << Key;
    EXPECT_EQ(support::RowText(M.T.M(), 12, 38, 7), "Entry 2") << Key;
    EXPECT_EQ(support::AttrAt(M.T.M(), 38, 12), M.P().Menu.SelectionColour) << Key;
    EXPECT_EQ(support::RowText(M.T.M(), 25, 4, 7), " Select") << Key;
    M.Open("<Enter>");
    EXPECT_EQ(M.P().Reading.TopLine, 6) << Key;
  }
}

TEST(MenuQuit, YOrQInTheBoxQuits) {
  for (const char* Key : {"y", "Y", "q"}) {
    Menu M;
    const support::RunOutcome R = M.Open(std::string("<Esc>") + Key);
    EXPECT_TRUE(R.Ended) << Key;
    EXPECT_EQ(R.ExitCode, 0) << Key;
    // Clearing bit 20h turns 'y' (79h) into 'Y' (59h) and leaves a capital alone, so both cases
    // expect the upper-case key.
    EXPECT_EQ(M.P().Questions.DialogKey, Key[0] & ~0x20) << Key;
    // A missing file turns into "?", whose first byte is not 1, so the check fails instead of
    // reading an empty optional.
    EXPECT_EQ(uint8_t(M.T.Machine.Drive.ReadFile("QUIRE.|||").value_or("?")[0]), 1) << Key;
  }
}

// TopRow is the row of the box's upper edge. The box is seven rows high, so the question stands
// three rows below it and the lower edge six.
struct BoxCase {
  uint8_t Rows;
  unsigned Headings;
  int TopRow;
};

class QuitBoxRows : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QuitBoxRows, FollowTheScreenHeightAndTheHeadings) {
  const BoxCase& C = GetParam();
  std::string Settings;
  for (unsigned I = 1; I <= C.Headings; ++I) Settings += "@heading H" + std::to_string(I) + "\n";
  Menu M(MenuBook(4, 2, Settings), support::Display(platform::DisplayProfile::VgaColour, C.Rows));
  M.Open("<Esc>");
  EXPECT_EQ(support::RowText(M.T.M(), C.TopRow, 21, 1), "╔");
  EXPECT_EQ(support::RowText(M.T.M(), C.TopRow + 6, 61, 1), "╝");
  EXPECT_EQ(support::RowText(M.T.M(), C.TopRow + 3, 35, 12), "Quit ? (Y/N)");
}

// In these cases the top row is half the screen height, rounded down, less 2: 25 gives 10, 43
// gives 19 and 50 gives 23. Three headings push the box down one row; two do not, as the 50-row
// pair shows.
INSTANTIATE_TEST_SUITE_P(Heights, QuitBoxRows,
                         ::testing::Values(BoxCase{25, 0, 10}, BoxCase{25, 3, 11},
                                           BoxCase{43, 0, 19}, BoxCase{43, 3, 20},
                                           BoxCase{50, 2, 23}, BoxCase{50, 3, 24}),
                         [](const auto& Info) {
                           return std::to_string(Info.param.Rows) + "Rows" +
                                  std::to_string(Info.param.Headings) + "Headings";
                         });

// The bottom frame and the help line move to row 50, but entry 1 stays on row 11, where six
// entries also start on 25 rows.
TEST(MenuQuit, OnATallScreenTheFrameAndHelpLineFollowTheHeight) {
  Menu M(SixSections, support::Display(platform::DisplayProfile::VgaColour, 50));
  M.Open("");
  EXPECT_EQ(support::RowText(M.T.M(), 50, 1, 3), "└──");
  EXPECT_EQ(support::RowText(M.T.M(), 50, 4, 7), " Select");
  EXPECT_EQ(support::RowText(M.T.M(), 11, 38, 7), "Entry 1") << "entries keep their rows";
}

}  // namespace
