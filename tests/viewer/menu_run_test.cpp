// Whole-program runs over the resume file and the first screen: the menu at the first
// start, the question after a quit from the text, Y, N and Esc at the next start, a quit
// from the menu, books with fewer than two entries, and every way the program ends with
// what it leaves in the resume file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/screen_snapshot.h"
#include "tests/viewer/menu_test_books.h"
#include "viewer/program.h"

namespace {

using platform::EndReason;

// Reads the guide from the source tree at run time. If the file cannot be opened the result is an
// empty string, so the failure shows up later, in the checks on the menu.
std::string DefaultBook() {
  std::ifstream In(std::string(QUIRE_SOURCE_DIR) + "/book/default/quire-guide.book");
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

support::ProgramRunOptions Options() {
  support::ProgramRunOptions O;
  O.Environment = {"COMSPEC=C:\\COMMAND.COM"};
  return O;
}

constexpr std::string_view Question = "Continue where you left off last time? (Y/N)";

// The question is 44 characters long, so starting in column 19 it is centred on the 80 columns,
// with 18 blanks on each side.
bool QuestionShown(support::ProgramRun& Run) {
  return support::RowText(Run.Pc(), 12, 19, int(Question.size())) == Question;
}

// The default book's ten entries stand from column 28 on rows 10 to 19.
bool MenuShown(support::ProgramRun& Run) {
  return support::RowText(Run.Pc(), 10, 28, 16) == "Welcome to quire" &&
         support::RowText(Run.Pc(), 19, 28, 26) == "Writing and binding a book";
}

// Reads the drive afresh on each call, so the result is the file as the latest run left it, or
// empty if none was written.
std::optional<std::string> ResumeFile(support::ProgramRun& Run) {
  return Run.Drive.ReadFile("QUIRE.|||");
}

// One Run object stands for several starts of the program. The drive lasts from one start to the
// next and carries the resume file, while Program() shows the state of the latest start.
class DefaultBookRuns : public ::testing::Test {
 protected:
  DefaultBookRuns() : Run(DefaultBook(), Options()) {}
  support::ProgramRun Run;
};

TEST_F(DefaultBookRuns, TheFirstStartOpensTheMenuWithoutAQuestion) {
  // The script ends while the menu waits. That is not a quit, so no resume file is written.
  const support::RunOutcome R = Run.Run("");
  EXPECT_EQ(R.Reason, EndReason::ScriptExhausted);
  EXPECT_TRUE(MenuShown(Run));
  EXPECT_FALSE(QuestionShown(Run));
  EXPECT_FALSE(ResumeFile(Run));
}

TEST_F(DefaultBookRuns, QuitFromTheTextThenYContinuesAtTheLineAndOffset) {
  // The first start opens the menu, so the keys first choose the third section, then page and
  // scroll in the text, and q quits from there.
  const support::RunOutcome First = Run.Run("<Down><Down><Enter><PgDn><Right>q");
  EXPECT_EQ(First.Reason, EndReason::Normal);
  EXPECT_EQ(First.ExitCode, 0);
  // The place is copied now because the next start replaces the state that Program() shows.
  const uint16_t Top = Run.Program().Reading.TopLine;
  EXPECT_GT(Top, 1);
  const uint8_t Offset = Run.Program().Reading.ColumnOffset;
  EXPECT_GT(Offset, 0);
  ASSERT_TRUE(ResumeFile(Run));
  EXPECT_EQ((*ResumeFile(Run))[0], '\0') << "ExitFromText";

  // This start is broken off at the question and leaves the resume file alone, so the start with
  // "y" after it meets the same question and the same saved place.
  const support::RunOutcome Second = Run.Run("");
  EXPECT_EQ(Second.Reason, EndReason::ScriptExhausted);
  EXPECT_TRUE(QuestionShown(Run));

  Run.Run("y");
  EXPECT_EQ(Run.Program().Reading.TopLine, Top);
  EXPECT_EQ(Run.Program().Reading.ColumnOffset, Offset);
  EXPECT_FALSE(MenuShown(Run));
  EXPECT_EQ(support::RowText(Run.Pc(), 1, 1, 15), "The quire guide");
}

TEST_F(DefaultBookRuns, NOrEscAtTheQuestionOpensTheMenu) {
  // Both answers use the same Run, so the second pass begins with the resume file left by the
  // first.
  for (const char* Answer : {"n", "<Esc>"}) {
    Run.Run("<Enter><PgDn>q");
    Run.Run(Answer);
    EXPECT_TRUE(MenuShown(Run)) << Answer;
    EXPECT_EQ(Run.Program().Reading.TopLine, 1) << Answer;
    EXPECT_EQ(Run.Program().History.HistoryCount, 10) << "restored all the same";
  }
}

TEST_F(DefaultBookRuns, AfterAQuitFromTheMenuTheMenuOpensAndBackspaceReachesTheSavedPlace) {
  // F10 opens the menu from the text and stores the place at the front of the history. The q after
  // it therefore quits from the menu, and the next start asks no question.
  Run.Run("<Down><Down><Down><Enter><PgDn><F10>q");
  EXPECT_EQ((*ResumeFile(Run))[0], '\x01') << "ExitFromMenu";
  const uint16_t Saved = Run.Program().History.History[0].TopLine;
  EXPECT_GT(Saved, 1);

  Run.Run("");
  EXPECT_FALSE(QuestionShown(Run));
  EXPECT_TRUE(MenuShown(Run));
  EXPECT_EQ(support::AttrAt(Run.Pc(), 28, 10), 0x30) << "the selection starts at entry 1";

  // The cancel leads to the text and Backspace goes back to the stored place, so the place
  // survives a quit from the menu even though it is not offered.
  Run.Run("c<Backspace>");
  EXPECT_EQ(Run.Program().Reading.TopLine, Saved);
}

TEST_F(DefaultBookRuns, TheMenuKeepsItsSelectionWithinARun) {
  // End selects the tenth entry, on row 19. When F10 opens the menu again in the same run, that
  // row must still have the selection colour.
  Run.Run("<End><Enter><F10>");
  EXPECT_TRUE(MenuShown(Run));
  EXPECT_EQ(support::AttrAt(Run.Pc(), 28, 19), 0x30);
  EXPECT_EQ(Run.Program().History.History[0].TopLine, Run.Program().Reading.TopLine)
      << "the menu key pushed the position first";
}

TEST(FewerThanTwoEntries, TheQuestionIsAskedAndNStartsAtLineOne) {
  for (const std::string& Book :
       {menutest::SectionBook(0, {{"Only", 80}}), support::NumberedBook(80)}) {
    support::ProgramRun Run(Book, Options());
    Run.Run("<PgDn><PgDn>q");
    Run.Run("");
    EXPECT_TRUE(QuestionShown(Run));
    Run.Run("n");
    EXPECT_EQ(Run.Program().Reading.TopLine, 1);
    EXPECT_EQ(support::RowText(Run.Pc(), 2, 1, 6), "Line 1");
    Run.Run("y");
    EXPECT_EQ(Run.Program().Reading.TopLine, 45);
  }
}

TEST(ColourScheme, TheSteppedSchemeIsKeptForTheNextStart) {
  support::ProgramRun Run("@title Colours\n@scheme 12\n" + menutest::NumberedLines(1, 40),
                          Options());
  Run.Run("<Alt+C>q");
  // The scheme is the last byte of the 69-byte record. Alt+C steps it from 12 to 13.
  EXPECT_EQ(uint8_t((*Run.Drive.ReadFile("QUIRE.|||"))[68]), 13);
  // N declines the saved place, but the saved scheme must apply all the same, ahead of the book's
  // own @scheme 12.
  Run.Run("n");
  EXPECT_EQ(Run.Program().Book.Header.SchemeNumber(), 13);
  EXPECT_EQ(Run.Program().Colours.TextColour, 0x1E);
}

// A record from the menu, so that a start shows the menu without a question.
std::string MenuRecord() {
  std::string B(69, '\0');
  B[0] = 1;
  B[1] = 10;
  B[2] = 5;  // slot 1: line 5
  B[4] = 4;
  return B;
}

struct EndCase {
  const char* Name;
  std::string Book;
  std::vector<std::string> Args;
  const char* Script;
  uint8_t ExitCode;
  int ExitKind;  // the record's first byte afterwards; -1: the file left as it was
};

class EveryEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(EveryEnd, ExitCodeAndResumeFile) {
  const EndCase& C = GetParam();
  support::ProgramRunOptions O = Options();
  O.Args = C.Args;
  support::ProgramRun Run(C.Book, O);
  // Written before the start for two reasons: the menu opens without a question, and a record that
  // the program leaves alone can be told from one it writes.
  Run.Drive.WriteFile("QUIRE.|||", MenuRecord());
  const support::RunOutcome R = Run.Run(C.Script);
  EXPECT_TRUE(R.Ended);
  EXPECT_EQ(R.Reason, EndReason::Normal);
  EXPECT_EQ(R.ExitCode, C.ExitCode);
  const std::string After = *Run.Drive.ReadFile("QUIRE.|||");
  if (C.ExitKind < 0) {
    EXPECT_EQ(After, MenuRecord());
  } else {
    EXPECT_EQ(uint8_t(After[0]), C.ExitKind);
    // For a quit from the menu the first byte is 1 both before and after, so this comparison is
    // what proves that the record was written anew.
    EXPECT_NE(After, MenuRecord());
  }
}

const std::string Sections = menutest::MenuBook(4, 10);
const std::string Plain = support::NumberedBook(40);

// A book with sections starts in the menu, so "c" has to come first to reach the text. The book
// without a menu starts in the text, where Esc needs an answer, and Enter counts as yes.
// Ctrl+Break and the invalid parameter end the program with the old record untouched, and
// Ctrl+Break alone gives exit code 255.
INSTANTIATE_TEST_SUITE_P(
    Table, EveryEnd,
    ::testing::Values(EndCase{"QInTheText", Sections, {}, "cq", 0, 0},
                      EndCase{"EscAndYInTheTextWithoutAMenu", Plain, {}, "<Esc>y", 0, 0},
                      EndCase{"EscAndEnterInTheTextWithoutAMenu", Plain, {}, "<Esc><Enter>", 0, 0},
                      EndCase{"QInTheMenu", Sections, {}, "q", 0, 1},
                      EndCase{"YInTheQuitBox", Sections, {}, "<Esc>y", 0, 1},
                      EndCase{"QInTheQuitBox", Sections, {}, "<Esc>q", 0, 1},
                      EndCase{"EscInTheTextOpensTheMenu", Sections, {}, "c<Esc>q", 0, 1},
                      EndCase{"InvalidColourParameter", Sections, {"19"}, "q", 0, -1},
                      EndCase{"CtrlBreak", Sections, {}, "<Down><Ctrl+Break>", 255, -1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
