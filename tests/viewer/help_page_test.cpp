// The help file search and the help page. By default the name is eight blanks and nothing
// is ever found; the tests give the search a name of their own. The page shows the file's
// first ScreenRows - 4 lines with the text up to the first colon in yellow.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/profile.h"
#include "reading/bars.h"
#include "reading/line_drawing.h"
#include "tests/support/program_fixture.h"
#include "tests/support/program_run.h"
#include "tests/viewer/menu_test_books.h"
#include "viewer/info_help.h"

namespace {

// Puts a help file on the test machine's drive, lets FindHelpFile look for it and then checks the
// screen that ShowHelp draws over a 60-line book. The search leaves its result in T.P.Reading,
// where the page finds it, so the order is fixed: write the file, set the base name, search, show.
// The table-driven tests cover the search alone, the fixture tests cover the page, and the last
// test presses the help keys in a whole running program.
const std::string Book = "@title Help\n@phrases off\n" + menutest::NumberedLines(1, 60);

// The constant and the copy a new program starts with are checked separately, because the other
// tests overwrite only the program's copy.
TEST(HelpFileName, IsEightBlanksByDefault) {
  EXPECT_EQ(reading::HelpFileBaseName, "        ");
  support::ProgramUnderTest T(Book);
  EXPECT_EQ(T.P.Reading.HelpFileBaseName, "        ");
}

struct Search {
  const char* Name;
  std::vector<std::string> Environment;
  std::vector<std::string> Files;  // written before the search
  const char* Found;               // full path, or "" for none
};

class HelpFileSearch : public ::testing::TestWithParam<Search> {};

TEST_P(HelpFileSearch, CurrentDirectoryThenPath) {
  const Search& C = GetParam();
  support::ProgramUnderTest T(Book, {.Environment = C.Environment});
  // Files are named from the root of the drive with forward slashes, while the search reports DOS
  // paths: DOCS/QUIREHLP is found as C:\DOCS\QUIREHLP.
  for (const std::string& F : C.Files) T.Machine.Drive.WriteFile(F, "Help\r\n");
  T.OpenBook();
  T.P.Reading.HelpFileBaseName = "QUIREHLP";
  viewer::FindHelpFile(T.P);
  EXPECT_EQ(T.P.Reading.HelpFileName, C.Found);
  // Found is a char pointer, so it is turned into a string first; comparing it with "" directly
  // would compare addresses.
  EXPECT_EQ(T.P.Reading.HelpAvailable, std::string(C.Found) != "");
}

// Each Name becomes part of a test name, so it must be unique and hold only letters, digits and
// underscores. In ADirectoryIsNoFile, writing QUIREHLP/X makes QUIREHLP a directory in the current
// directory, and the search has to pass over it and go on to PATH.
INSTANTIATE_TEST_SUITE_P(
    Table, HelpFileSearch,
    ::testing::Values(
        Search{"InTheCurrentDirectory", {}, {"QUIREHLP"}, "C:\\QUIREHLP"},
        Search{"CaseOfTheHostNameDoesNotMatter", {}, {"quirehlp"}, "C:\\QUIREHLP"},
        Search{"AlongPath", {"PATH=C:\\BIN;C:\\DOCS"}, {"DOCS/QUIREHLP"}, "C:\\DOCS\\QUIREHLP"},
        Search{"FirstOfPathWins",
               {"PATH=C:\\BIN;C:\\DOCS"},
               {"DOCS/QUIREHLP", "BIN/QUIREHLP"},
               "C:\\BIN\\QUIREHLP"},
        Search{"CurrentDirectoryBeforePath",
               {"PATH=C:\\BIN"},
               {"BIN/QUIREHLP", "QUIREHLP"},
               "C:\\QUIREHLP"},
        Search{"PathNotSet", {"COMSPEC=C:\\COMMAND.COM"}, {"BIN/QUIREHLP"}, ""},
        Search{"ADirectoryIsNoFile",
               {"PATH=C:\\BIN"},
               {"QUIREHLP/X", "BIN/QUIREHLP"},
               "C:\\BIN\\QUIREHLP"},
        Search{"Nowhere", {"PATH=C:\\BIN"}, {"BIN/OTHER"}, ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(HelpFileSearch, TheBlankNameMatchesNoFile) {
  support::ProgramUnderTest T(Book, {.Environment = {"PATH=C:\\BIN"}});
  T.Machine.Drive.WriteFile("BIN/HELP", "x");
  T.Machine.Drive.WriteFile("HELP", "x");
  T.OpenBook();
  viewer::FindHelpFile(T.P);
  EXPECT_FALSE(T.P.Reading.HelpAvailable);
  EXPECT_EQ(T.P.Reading.HelpFileName, "");
}

class HelpPage : public ::testing::Test {
 protected:
  // The text view is drawn before each test, so a test can tell whether the page covered it, left
  // it alone or brought it back.
  explicit HelpPage(platform::MachineProfile Profile = {}) : T(Book, {.Profile = Profile}) {
    T.OpenBook();
    reading::DrawBars(T.P);
    reading::RedrawText(T.P);
  }
  // Call this before Find, which looks at the drive as it is at that moment.
  void WriteHelp(const std::string& Text) { T.Machine.Drive.WriteFile("QUIREHLP", Text); }
  void Find() {
    T.P.Reading.HelpFileBaseName = "QUIREHLP";
    viewer::FindHelpFile(T.P);
  }
  // With no keys the run stops while ShowHelp still waits, which leaves the page on the screen to
  // be examined. With a key, ShowHelp returns and the screen is the one after closing.
  support::RunOutcome Show(std::string_view Keys) {
    T.Front().Script(Keys);
    return T.Run([](viewer::Program& P) { viewer::ShowHelp(P); });
  }
  support::ProgramUnderTest T;
};

TEST_F(HelpPage, WithoutAHelpFileOnlyTheBottomRowNotice) {
  T.P.Auto.AutoScroll = true;
  Show("");
  EXPECT_FALSE(T.P.Auto.AutoScroll);
  EXPECT_EQ(support::RowText(T.M(), 25, 1, 41), "  Help not available...  Press any key.  ");
  EXPECT_EQ(support::RowText(T.M(), 2, 1, 7), "Line 1 ");
  EXPECT_EQ(support::RowText(T.M(), 24, 1, 7), "Line 23");
}

// Only the first colon counts, so "and more" after the second one stays white. A leading colon is
// highlighted by itself, and a tab appears as its glyph in one cell instead of moving the column.
// Row 2 stays blank, which puts the first help line on row 3.
TEST_F(HelpPage, ColonsHighlightTheStartOfALine) {
  WriteHelp(
      "Keys: what they do\r\n"
      "PgDn: a page on: and more\r\n"
      ":begins with a colon\r\n"
      "No colon at all\r\n"
      "\r\n"
      "Tab\there\r\n");
  Find();
  Show("");
  support::ExpectRows(T.M(), 1, R"(
    |┌────────────────────────────────────{y: Help }────────────────────────────────────┐|
    |│                                                                              │|
    |│{y:Keys:} what they do                                                            │|
    |│{y:PgDn:} a page on: and more                                                     │|
    |│{y::}begins with a colon                                                          │|
    |│No colon at all                                                               │|
    |│                                                                              │|
    |│Tab○here                                                                      │|
    |│                                                                              │|
  )",
                      {{"", 0x1F}, {"y", 0x1E}});
  support::ExpectRows(T.M(), 24, R"(
    |│                                                                              │|
    |└───────────────────────────────{y: Press any key }────────────────────────────────┘|
  )",
                      {{"", 0x1F}, {"y", 0x1E}});
}

TEST_F(HelpPage, TheClosingKeyIsKeptAsItCameAndTheTextViewComesBack) {
  WriteHelp("Line: one\r\n");
  Find();
  const support::RunOutcome R = Show("q");
  EXPECT_FALSE(R.Ended);
  // The key is stored in lower case, just as it was typed.
  EXPECT_EQ(T.P.Questions.DialogKey, 'q');
  EXPECT_EQ(support::RowText(T.M(), 2, 1, 7), "Line 1 ");
  EXPECT_EQ(support::AttrAt(T.M(), 1, 2), T.P.Colours.TextColour);
}

TEST_F(HelpPage, AnEmptyFileGivesTheFrameAndNoLines) {
  WriteHelp("");
  Find();
  Show("");
  EXPECT_EQ(support::RowText(T.M(), 1, 38, 6), " Help ");
  for (int Row = 2; Row <= 24; ++Row) {
    EXPECT_EQ(support::RowText(T.M(), Row, 2, 78), std::string(78, ' ')) << "row " << Row;
  }
  EXPECT_EQ(support::RowText(T.M(), 25, 33, 15), " Press any key ");
}

// The inside of the frame is columns 2 to 79, or 78 cells: "Wide: " takes 6 and 72 of the 100
// letters fit. The rest is dropped, not wrapped, so the next line of the file stands directly
// below.
TEST_F(HelpPage, ALineWiderThanTheFrameIsCutAtColumn79) {
  WriteHelp("Wide: " + std::string(100, 'w') + "\r\nNext\r\n");
  Find();
  Show("");
  EXPECT_EQ(support::RowText(T.M(), 3, 2, 78), "Wide: " + std::string(72, 'w'));
  EXPECT_EQ(support::RowText(T.M(), 3, 80, 1), "│");
  EXPECT_EQ(support::RowText(T.M(), 4, 1, 6), "│Next ");
}

TEST_F(HelpPage, AFileThatCannotBeOpenedLeavesTheScreenUntouched) {
  WriteHelp("Keys: x\r\n");
  Find();
  // Removing the file after the search leaves a recorded path that no longer opens, which is the
  // failure this test needs.
  std::filesystem::remove(T.Machine.Drive.HostPath("QUIREHLP"));
  Show("");
  EXPECT_EQ(support::RowText(T.M(), 25, 1, 41), "  Help not available...  Press any key.  ");
  EXPECT_EQ(support::RowText(T.M(), 2, 1, 7), "Line 1 ");
  // The failed open must not leave its error code behind.
  EXPECT_EQ(T.M().Rt.PendingIoResult(), 0);
}

// Needs Linux, where this link can be opened but a read at offset 0 fails. The assertion on
// HelpAvailable makes sure the search accepted the link, so that the page gets as far as reading.
TEST_F(HelpPage, AReadErrorShowsThePageWithTheLinesReadSoFar) {
  // The host refuses to read this file from its first byte on.
  std::filesystem::create_symlink("/proc/self/mem", T.Machine.Drive.HostPath("QUIREHLP"));
  Find();
  ASSERT_TRUE(T.P.Reading.HelpAvailable);
  const support::RunOutcome R = Show("");
  EXPECT_EQ(R.Reason, platform::EndReason::ScriptExhausted) << "waits for its key";
  EXPECT_EQ(support::RowText(T.M(), 1, 38, 6), " Help ");
  EXPECT_EQ(support::RowText(T.M(), 3, 2, 78), std::string(78, ' '));
  EXPECT_EQ(support::RowText(T.M(), 25, 33, 15), " Press any key ");
  EXPECT_EQ(T.M().Rt.PendingIoResult(), 0);
}

struct HeightCase {
  uint8_t Rows;
  int Lines;
};

class HelpPageHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(HelpPageHeight, ShowsScreenRowsLessFourLines) {
  const HeightCase& C = GetParam();
  support::ProgramUnderTest T(
      Book, {.Profile = support::Display(platform::DisplayProfile::VgaColour, C.Rows)});
  std::string Text;
  // Sixty lines are more than the tallest case can show (46), so the screen height is what limits
  // the page in each case.
  for (int I = 1; I <= 60; ++I) Text += "Help line " + std::to_string(I) + "\r\n";
  T.Machine.Drive.WriteFile("QUIREHLP", Text);
  T.OpenBook();
  T.P.Reading.HelpFileBaseName = "QUIREHLP";
  viewer::FindHelpFile(T.P);
  T.Run([](viewer::Program& P) { viewer::ShowHelp(P); });
  const std::string Last = "Help line " + std::to_string(C.Lines);
  EXPECT_EQ(support::RowText(T.M(), 3, 2, 11), "Help line 1");
  EXPECT_EQ(support::RowText(T.M(), C.Lines + 2, 2, int(Last.size())), Last);
  EXPECT_EQ(support::RowText(T.M(), C.Lines + 3, 2, 10), std::string(10, ' '));
  EXPECT_EQ(support::RowText(T.M(), C.Rows, 1, 1), "└");
}

INSTANTIATE_TEST_SUITE_P(Heights, HelpPageHeight,
                         ::testing::Values(HeightCase{25, 21}, HeightCase{43, 39},
                                           HeightCase{50, 46}));

class HelpPageMono : public HelpPage {
 protected:
  HelpPageMono() : HelpPage(support::Display(platform::DisplayProfile::Mda)) {}
};

// AttrAt takes the column before the row, unlike RowText. "Key:" fills columns 2 to 5 of row 3, so
// column 2 is yellow and column 6 is the first cell back in light grey; column 38 of row 1 is
// where the title starts.
TEST_F(HelpPageMono, LightGreyOnBlackWithYellowHighlights) {
  WriteHelp("Key: text\r\n");
  Find();
  Show("");
  EXPECT_EQ(support::AttrAt(T.M(), 1, 1), 0x07);
  EXPECT_EQ(support::AttrAt(T.M(), 2, 3), 0x0E);
  EXPECT_EQ(support::AttrAt(T.M(), 6, 3), 0x07);
  EXPECT_EQ(support::AttrAt(T.M(), 38, 1), 0x0E);
}

TEST(HelpKeys, HAndF1WithoutAHelpFileShowTheNoticeInTheRunningProgram) {
  for (const char* Key : {"h", "<F1>"}) {
    support::ProgramRun Run(Book);
    const support::RunOutcome R = Run.Run(std::string("<PgDn>") + Key);
    EXPECT_EQ(R.Reason, platform::EndReason::ScriptExhausted) << Key;
    EXPECT_EQ(support::RowText(Run.Pc(), 25, 1, 41), "  Help not available...  Press any key.  ")
        << Key;
    EXPECT_EQ(support::RowText(Run.Pc(), 2, 1, 7), "Line 23") << Key;
  }
}

}  // namespace
