// Every key of the command loop's two tables, the folded extended keys among them: a short
// script reaches a starting position, the key is pressed, Q ends the run, and the reading
// state tells where the window went and what automatic scrolling does.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/screen_snapshot.h"

namespace {

// A book of 200 lines on 25 rows: 23 lines in the window, pages of 22, the last window
// starting at line 178.
struct KeyCase {
  // Also the suffix of the test's name, through the lambda in both instantiations, so it must be
  // letters, digits or underscores and unique within its table.
  const char* Name;
  // Keys typed before the one under test. No script in the two tables holds a wait, so a key is
  // ready whenever the loop looks for one, and TopLine comes from the keys and not from an
  // automatic step.
  std::string Setup;
  std::string Key;
  // The expected first line of the window, counted from 1.
  uint16_t TopLine;
  uint8_t ColumnOffset;
  // This and the next field are the state after the run; Q changes neither, so they show what
  // Setup and Key left behind.
  bool AutoScroll;
  bool AutoScrollDown;
};

// Gives an empty string when N is zero or negative.
std::string Times(int N, const std::string& Key) {
  std::string S;
  for (int I = 0; I < N; ++I) S += Key;
  return S;
}

// GoogleTest finds this through the namespace of KeyCase and prints the case's name when a test
// fails; without it the message would show the bytes of the struct.
std::ostream& operator<<(std::ostream& Out, const KeyCase& C) {
  return Out << C.Name;
}

class CommandKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CommandKeys, MoveTheWindowAndSetAutomaticScrolling) {
  const KeyCase& C = GetParam();
  support::ProgramRun Run(support::NumberedBook(200));
  const support::RunOutcome End = Run.Run(C.Setup + C.Key + "q");
  EXPECT_TRUE(End.Ended);
  EXPECT_EQ(End.ExitCode, 0);
  // The two checks above would also hold if the key under test had ended the program itself. A
  // script used up to its last key shows that the loop was still running when Q came.
  EXPECT_TRUE(Run.Front().ScriptDone()) << "the loop ended before the Q";
  const viewer::Program& P = Run.Program();
  EXPECT_EQ(P.Reading.TopLine, C.TopLine);
  EXPECT_EQ(P.Reading.TopIndex, C.TopLine - 1);
  EXPECT_EQ(P.Reading.ColumnOffset, C.ColumnOffset);
  EXPECT_EQ(P.Auto.AutoScroll, C.AutoScroll);
  EXPECT_EQ(P.Auto.AutoScrollDown, C.AutoScrollDown);
}

// One page from the first line: 1 + 22 = 23.
const std::string At23 = "<PgDn>";
// 200 - 23 + 1 = 178. End also turns the direction upwards, which the cases that start from here
// rely on.
const std::string AtEnd = "<End>";
const std::string Scrolling = "<Space>";
const std::string At184 = Times(23, "<Tab>");

INSTANTIATE_TEST_SUITE_P(
    ExtendedKeys, CommandKeys,
    ::testing::Values(
        KeyCase{"Down", "", "<Down>", 2, 0, false, true},
        KeyCase{"AltF9AsDown", "<Up>", "<Alt+F9>", 2, 0, false, true},
        KeyCase{"DownKeepsScrolling", Scrolling, "<Down>", 2, 0, true, true},
        KeyCase{"Up", "<Down><Down>", "<Up>", 2, 0, false, false},
        KeyCase{"AltF1AsUp", "<Down><Down>", "<Alt+F1>", 2, 0, false, false},
        KeyCase{"UpOnLineOneDoesNothing", Scrolling, "<Up>", 1, 0, true, true},
        KeyCase{"PgDn", "", "<PgDn>", 23, 0, false, true},
        KeyCase{"AltF10AsPgDn", "", "<Alt+F10>", 23, 0, false, true},
        KeyCase{"PgDnKeepsScrolling", "<Up><Space>", "<PgDn>", 23, 0, true, true},
        KeyCase{"PgDnAtTheEnd", Scrolling + AtEnd + Scrolling, "<PgDn>", 178, 0, false, false},
        KeyCase{"PgDnToTheLastTwoLines", "<End><Up>", "<PgDn>", 199, 0, false, true},
        KeyCase{"PgUpToLineOne", At23, "<PgUp>", 1, 0, false, false},
        KeyCase{"PgUpByAPage", At23 + "<Down>", "<PgUp>", 2, 0, false, false},
        KeyCase{"AltF2AsPgUp", At23 + "<Down>", "<Alt+F2>", 2, 0, false, false},
        KeyCase{"PgUpBelowAPageGoesToLineOne", "<Down><Down><Down>", "<PgUp>", 1, 0, false, false},
        KeyCase{"PgUpOnLineOneStops", "<End><Home><Space>", "<PgUp>", 1, 0, false, true},
        KeyCase{"Home", At23 + Scrolling, "<Home>", 1, 0, false, true},
        KeyCase{"CtrlF10AsHome", At23 + Scrolling, "<Ctrl+F10>", 1, 0, false, true},
        KeyCase{"CtrlPgUpAsHome", At23, "<Ctrl+PgUp>", 1, 0, false, true},
        KeyCase{"End", Scrolling, "<End>", 178, 0, false, false},
        KeyCase{"AltF8AsEnd", "", "<Alt+F8>", 178, 0, false, false},
        KeyCase{"ShiftF3AsEnd", "", "<Shift+F3>", 178, 0, false, false},
        KeyCase{"CtrlPgDnAsEnd", "", "<Ctrl+PgDn>", 178, 0, false, false},
        KeyCase{"LeftAtZeroDoesNothing", "", "<Left>", 1, 0, false, true},
        KeyCase{"Right", "", "<Right>", 1, 1, false, true},
        KeyCase{"AltF6AsRight", "", "<Alt+F6>", 1, 1, false, true},
        KeyCase{"Left", "<Right><Right>", "<Left>", 1, 1, false, true},
        KeyCase{"AltF4AsLeft", "<Right><Right>", "<Alt+F4>", 1, 1, false, true},
        KeyCase{"RightStopsAt186", At184 + "<Right><Right>", "<Right>", 1, 186, false, true},
        KeyCase{"RightFrom185", At184 + "<Right>", "<Right>", 1, 186, false, true},
        KeyCase{"TabFrom185To193", At184 + "<Right>", "<Tab>", 1, 193, false, true},
        KeyCase{"TabAbove185DoesNothing", At184 + "<Right><Right>", "<Tab>", 1, 186, false, true},
        KeyCase{"TabAt193DoesNothing", At184 + "<Right><Tab>", "<Tab>", 1, 193, false, true},
        KeyCase{"RightAt193DoesNothing", At184 + "<Right><Tab>", "<Right>", 1, 193, false, true},
        KeyCase{"ShiftF1", "", "<Shift+F1>", 1, 8, false, true},
        KeyCase{"CtrlRightAsShiftF1", "", "<Ctrl+Right>", 1, 8, false, true},
        KeyCase{"ShiftTab", "<Tab><Tab><Right>", "<Shift+Tab>", 1, 9, false, true},
        KeyCase{"ShiftTabBelowEightGivesZero", "<Right><Right><Right><Right><Right>", "<Shift+Tab>",
                1, 0, false, true},
        KeyCase{"Del", "<Tab><Tab><Right>", "<Del>", 1, 9, false, true},
        KeyCase{"CtrlLeftAsDel", "<Tab><Tab><Right>", "<Ctrl+Left>", 1, 9, false, true},
        KeyCase{"SidewaysKeepsTheLineAndScrolling", At23 + Scrolling, "<Tab>", 23, 8, true, true},
        // Scan codes that fold onto codes the table does not hold.
        KeyCase{"CtrlF4", Scrolling, "<Ctrl+F4>", 1, 0, true, true},
        KeyCase{"AltF3", Scrolling, "<Alt+F3>", 1, 0, true, true},
        KeyCase{"CtrlHome", At23, "<Ctrl+Home>", 23, 0, false, true},
        KeyCase{"CtrlEnd", "", "<Ctrl+End>", 1, 0, false, true},
        KeyCase{"Ins", "", "<Ins>", 1, 0, false, true},
        KeyCase{"AltQ", "", "<Alt+Q>", 1, 0, false, true},
        KeyCase{"F2", "", "<F2>", 1, 0, false, true},
        // No section menu in this book: F10, Ctrl+F7 and M do nothing.
        KeyCase{"F10WithoutMenu", Scrolling, "<F10>", 1, 0, true, true},
        KeyCase{"CtrlF7WithoutMenu", Scrolling, "<Ctrl+F7>", 1, 0, true, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    PlainKeys, CommandKeys,
    ::testing::Values(KeyCase{"Space", "", " ", 1, 0, true, true},
                      KeyCase{"SpaceAgainStops", Scrolling, " ", 1, 0, false, true},
                      KeyCase{"SpaceKeepsTheDirection", "<Down><Up>", " ", 1, 0, true, false},
                      KeyCase{"Digit", "", "5", 1, 0, true, true},
                      KeyCase{"DigitKeepsTheDirection", AtEnd, "9", 178, 0, true, false},
                      KeyCase{"ZeroDoesNothing", "", "0", 1, 0, false, true},
                      KeyCase{"Tab", "", "<Tab>", 1, 8, false, true},
                      KeyCase{"MWithoutMenu", Scrolling, "m", 1, 0, true, true},
                      KeyCase{"EnterWithoutSearchText", Scrolling, "<Enter>", 1, 0, true, true},
                      KeyCase{"RWithoutSearchText", Scrolling, "r", 1, 0, true, true},
                      KeyCase{"CtrlLWithoutSearchText", Scrolling, "<Ctrl+L>", 1, 0, true, true},
                      KeyCase{"BackspaceWithoutHistory", Scrolling, "<Backspace>", 1, 0, true,
                              true},
                      KeyCase{"CtrlSWithoutBookmark", Scrolling, "<Ctrl+S>", 1, 0, true, true},
                      KeyCase{"PlusWithoutSections", Scrolling, "+", 1, 0, true, true},
                      KeyCase{"OtherCharacter", Scrolling, "z", 1, 0, true, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The delay that the digits set, read back from the loop's state.
TEST(CommandKeysSpeed, DigitsSetTheDelay) {
  // From 1 * 22 = 22 ms to 9 * 22 = 198 ms. Zero is left out because it sets nothing; the table
  // above has its case.
  for (char Digit = '1'; Digit <= '9'; ++Digit) {
    // A new run for each digit: a quit leaves a resume file, and a second run on the same object
    // would begin with its question, which would take the digit.
    support::ProgramRun Run(support::NumberedBook(200));
    Run.Run(std::string(1, Digit) + "q");
    EXPECT_EQ(Run.Program().Auto.AutoScrollDelay, (Digit - '0') * 22) << Digit;
  }
}

// Both a plain Q and a capital end the loop; an extended key whose scan code is "Q"
// (PgDn, 51h) does not, and the run waits for more keys.
TEST(CommandKeysQuit, OnlyAPlainQEndsTheLoop) {
  for (const char* Key : {"q", "Q"}) {
    support::ProgramRun Run(support::NumberedBook(200));
    const support::RunOutcome End = Run.Run(Key);
    EXPECT_EQ(End.Reason, platform::EndReason::Normal) << Key;
    EXPECT_EQ(End.ExitCode, 0);
  }
  support::ProgramRun Run(support::NumberedBook(200));
  // ScriptExhausted means that the loop was still waiting for a key when the script ran out.
  EXPECT_EQ(Run.Run("<PgDn>").Reason, platform::EndReason::ScriptExhausted);
  // Alt+F10 has scan code 71h, the code of a small "q", so the pair covers both letters.
  EXPECT_EQ(Run.Run("<Alt+F10>").Reason, platform::EndReason::ScriptExhausted);
}

// On 43 and 50 rows the window holds 41 and 48 lines and a page is one line less.
struct RowsCase {
  uint8_t Rows;
  const char* Key;
  uint16_t TopLine;
};

class CommandKeysOnRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(CommandKeysOnRows, PagesFollowTheWindow) {
  support::ProgramRunOptions Options;
  // Must be set before the run is built, since the options are handed to its constructor.
  Options.Profile.StartRows = GetParam().Rows;
  support::ProgramRun Run(support::NumberedBook(200), Options);
  Run.Run(std::string(GetParam().Key) + "q");
  // Shows that the program took up the row count; without this a wrong TopLine could come from the
  // screen mode as well as from the paging.
  EXPECT_EQ(Run.Program().Reading.ScreenRows, GetParam().Rows);
  EXPECT_EQ(Run.Program().Reading.TopLine, GetParam().TopLine);
}

// The window is the rows less the two bars. On 50 rows it holds 48 lines and a page is 47: PgDn
// gives 1 + 47 = 48, End gives 200 - 48 + 1 = 153, and PgUp from there 153 - 47 = 106.
INSTANTIATE_TEST_SUITE_P(Rows, CommandKeysOnRows,
                         ::testing::Values(RowsCase{25, "<PgDn>", 23}, RowsCase{43, "<PgDn>", 41},
                                           RowsCase{50, "<PgDn>", 48}, RowsCase{25, "<End>", 178},
                                           RowsCase{43, "<End>", 160}, RowsCase{50, "<End>", 153},
                                           RowsCase{43, "<PgDn><PgUp>", 1},
                                           RowsCase{50, "<End><PgUp>", 106}));

// A book no longer than the window: Down, PgDn and automatic steps stop scrolling and turn
// it upwards without moving; End does nothing at all.
TEST(CommandKeysShortBook, NothingMovesInABookShorterThanTheWindow) {
  struct Case {
    const char* Keys;
    bool AutoScroll;
    bool AutoScrollDown;
  };
  for (const Case& C : {Case{"<Space><Down>", false, false}, Case{"<Space><PgDn>", false, false},
                        Case{"<Space><wait 500>", false, false}, Case{"<Space><End>", true, true},
                        Case{"<Space><Home>", false, true}}) {
    // 23 lines fill the window exactly, the longest book that cannot move on 25 rows: its last
    // window starts at 23 - 23 + 1 = 1.
    support::ProgramRun Run(support::NumberedBook(23));
    Run.Run(std::string(C.Keys) + "q");
    const viewer::Program& P = Run.Program();
    EXPECT_EQ(P.Reading.TopLine, 1) << C.Keys;
    EXPECT_EQ(P.Auto.AutoScroll, C.AutoScroll) << C.Keys;
    EXPECT_EQ(P.Auto.AutoScrollDown, C.AutoScrollDown) << C.Keys;
  }
}

}  // namespace

namespace {

// The keys the loop hands to other modules reach them: Alt+C steps the scheme and draws the
// bars in it, S sets the bookmark, Ctrl+S returns to it, Backspace steps back.
TEST(CommandKeysDispatch, AltCStepsTheSchemeOnAColourDisplayOnly) {
  const std::string Book = "@title Colours\n@custom-colours 1F 17 1E 1A 1B\nOne\nTwo\n";
  support::ProgramRun Run(Book);
  // No Q here: a quit clears the screen in the start-up colour, and the attributes below would be
  // gone.
  Run.Run("<Alt+C>");
  EXPECT_EQ(Run.Program().Book.Header.SchemeNumber(), 1);
  // The arguments are column, then row: row 1 is the title bar and row 2 the first text row. They
  // take the first and second values of the book's colour line.
  EXPECT_EQ(support::AttrAt(Run.Pc(), 1, 1), 0x1F);
  EXPECT_EQ(support::AttrAt(Run.Pc(), 1, 2), 0x17);

  support::ProgramRunOptions Mda;
  Mda.Profile.Display = platform::DisplayProfile::Mda;
  support::ProgramRun OnMda(Book, Mda);
  OnMda.Run("<Alt+C>");
  // The same book and key on a monochrome display: the scheme stays at 0 and the title bar keeps
  // its reverse attribute.
  EXPECT_EQ(OnMda.Program().Book.Header.SchemeNumber(), 0);
  EXPECT_EQ(support::AttrAt(OnMda.Pc(), 1, 1), 0x70);
}

TEST(CommandKeysDispatch, BookmarkAndBack) {
  struct Case {
    const char* Keys;
    uint16_t TopLine;
    bool AutoScroll;
  };
  for (const Case& C :
       {Case{"<PgDn>s<Home><Ctrl+S>", 23, false}, Case{"<PgDn>S<Home><Space><Ctrl+S>", 23, false},
        Case{"<PgDn>s<Space>", 23, true},  // S leaves scrolling alone
        Case{"<PgDn>s<Home><Ctrl+S><Backspace>", 1, false},
        Case{"<PgDn>s<Home><Ctrl+S><Space><Backspace>", 1, false}}) {
    support::ProgramRun Run(support::NumberedBook(200));
    Run.Run(std::string(C.Keys) + "q");
    EXPECT_EQ(Run.Program().Reading.TopLine, C.TopLine) << C.Keys;
    EXPECT_EQ(Run.Program().Auto.AutoScroll, C.AutoScroll) << C.Keys;
  }
}

}  // namespace

namespace {

// I, H and F1 open a window or a notice and stop automatic scrolling first; B marks without
// touching it; "+" and "-" move between section starts.
TEST(CommandKeysDispatch, WindowsStopAutomaticScrolling) {
  // The x answers what the key has opened, so that the q added below reaches the loop.
  for (const char* Keys : {"<Space>ix", "<Space>Ix", "<Space>hx", "<Space><F1>x"}) {
    support::ProgramRun Run(support::NumberedBook(200));
    const support::RunOutcome End = Run.Run(std::string(Keys) + "q");
    EXPECT_EQ(End.ExitCode, 0) << Keys;
    EXPECT_TRUE(Run.Front().ScriptDone()) << Keys;
    // Q leaves AutoScroll as it finds it, so the key before it must have cleared the flag.
    EXPECT_FALSE(Run.Program().Auto.AutoScroll) << Keys;
  }
}

TEST(CommandKeysDispatch, BMarksAndUnmarks) {
  support::ProgramRun Run(support::NumberedBook(200));
  Run.Run("<Space>bq");
  EXPECT_TRUE(Run.Program().Mark.Marking);
  EXPECT_EQ(Run.Program().Mark.MarkAnchor, 23);
  EXPECT_TRUE(Run.Program().Auto.AutoScroll);
  Run.Run("bBq");
  EXPECT_FALSE(Run.Program().Mark.Marking);
}

TEST(CommandKeysDispatch, PlusAndMinusGoToSectionStarts) {
  std::string Book = "@title Sections\nfront\n@section One\n";
  for (int I = 0; I < 50; ++I) Book += "one\n";
  Book += "@section\n";
  for (int I = 0; I < 50; ++I) Book += "two\n";
  struct Case {
    const char* Keys;
    uint16_t TopLine;
  };
  // Section 1 starts at line 2, section 2 at line 52.
  for (const Case& C : {Case{"+", 52}, Case{"++", 52}, Case{"+-", 2}, Case{"+<Down>-", 52},
                        Case{"-", 2}, Case{"<End>-", 52}}) {
    support::ProgramRun Run(Book);
    // The Space first, so that the check below sees scrolling being stopped and not merely found
    // off.
    Run.Run(std::string("<Space>") + C.Keys + "q");
    EXPECT_EQ(Run.Program().Reading.TopLine, C.TopLine) << C.Keys;
    EXPECT_FALSE(Run.Program().Auto.AutoScroll) << C.Keys;
    // End turns the direction upwards, so its case shows that minus sets it downwards again.
    EXPECT_TRUE(Run.Program().Auto.AutoScrollDown) << C.Keys;
  }
}

}  // namespace
