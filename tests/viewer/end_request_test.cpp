// The host's request to end (a hang-up, a terminate signal) at the next key wait: the
// program ends as its own quit does from where the reader stands, the resume record
// written as from the text view or as from the menu, the DOS screen given back and the
// host's exit code; before the resume file has been read nothing is written.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/screen_snapshot.h"
#include "tests/viewer/menu_test_books.h"
#include "viewer/program.h"

namespace {

using platform::EndReason;

constexpr uint8_t Terminated = 128 + 15;
constexpr uint8_t HungUp = 128 + 1;
constexpr char FromText = 0;
constexpr char FromMenu = 1;

support::ProgramRunOptions Options() {
  support::ProgramRunOptions O;
  O.Environment = {"COMSPEC=C:\\COMMAND.COM"};
  return O;
}

struct StandCase {
  const char* Where;
  bool WithMenu;     // a book of ten sections opens in its menu; else a plain book
  const char* Keys;  // typed before the request
  char Exit;         // the record's first byte
};

void PrintTo(const StandCase& C, std::ostream* Out) {
  *Out << C.Where;
}

class EndRequestWhere : public ::testing::TestWithParam<StandCase> {};

TEST_P(EndRequestWhere, EndsAsAQuitFromThere) {
  const StandCase& C = GetParam();
  support::ProgramRun Run(C.WithMenu ? menutest::MenuBook(10, 30) : support::NumberedBook(200),
                          Options());
  Run.Fresh().Script(C.Keys).EndRequest(Terminated).Script("q");
  const support::RunOutcome R = Run.Run();
  EXPECT_TRUE(R.Ended);
  EXPECT_EQ(R.Reason, EndReason::Normal);
  EXPECT_EQ(R.ExitCode, Terminated);
  EXPECT_EQ(Run.Front().StepsLeft(), 1u) << "no key after the request is read";
  EXPECT_EQ(support::RowText(Run.Pc(), 1), std::string(80, ' ')) << "the DOS screen is back";
  EXPECT_TRUE(Run.Pc().Screen().CursorVisible);
  const std::optional<std::string> Record = Run.Drive.ReadFile("QUIRE.|||");
  ASSERT_TRUE(Record);
  ASSERT_EQ(Record->size(), 69u);
  EXPECT_EQ((*Record)[0], C.Exit);
}

const StandCase Stands[] = {
    {"TextView", false, "<PgDn><PgDn>", FromText},
    {"QuitQuestion", false, "<PgDn><Esc>", FromText},
    {"FindPrompt", false, "<PgDn>fabc", FromText},
    {"RangeQuestion", false, "<PgDn>t", FromText},
    {"InfoWindow", false, "<PgDn>i", FromText},
    {"AutomaticScrolling", false, "1<wait 500>", FromText},
    {"FirstMenu", true, "", FromMenu},
    {"MenuFromTheText", true, "<Enter><PgDn>m", FromMenu},
    {"MenusQuitBox", true, "<Esc>", FromMenu},
    {"TextAfterTheMenu", true, "<Down><Enter>", FromText},
};

INSTANTIATE_TEST_SUITE_P(Stands, EndRequestWhere, ::testing::ValuesIn(Stands),
                         [](const auto& Info) { return std::string(Info.param.Where); });

// The next start continues where the request found the reader.
TEST(EndRequest, TheNextStartContinuesThere) {
  support::ProgramRun Run(support::NumberedBook(200), Options());
  Run.Fresh().Script("<PgDn><PgDn><Down>f").EndRequest(HungUp);
  EXPECT_EQ(Run.Run().ExitCode, HungUp);
  const uint16_t Top = Run.Program().Reading.TopLine;
  EXPECT_GT(Top, 40);
  const support::RunOutcome Again = Run.Run("y");
  EXPECT_EQ(Again.Reason, EndReason::ScriptExhausted);
  EXPECT_EQ(Run.Program().Reading.TopLine, Top);
}

// While the start-up question waits, the record read is not yet a place the reader
// stands: it stays as it was.
TEST(EndRequest, DuringTheStartUpQuestionTheRecordStays) {
  support::ProgramRun Run(support::NumberedBook(200), Options());
  ASSERT_EQ(Run.Run("<PgDn>q").ExitCode, 0);
  const std::optional<std::string> Before = Run.Drive.ReadFile("QUIRE.|||");
  ASSERT_TRUE(Before);
  Run.Fresh().EndRequest(Terminated);
  const support::RunOutcome R = Run.Run();
  EXPECT_EQ(R.ExitCode, Terminated);
  EXPECT_EQ(Run.Drive.ReadFile("QUIRE.|||"), Before);
}

}  // namespace
