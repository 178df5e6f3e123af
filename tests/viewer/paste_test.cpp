// Pasted text is typed text: while a prompt's line editor waits, the paste's printable
// characters go into its field and its line ends and tabs act as nothing; anywhere else
// (the text view, the menu, a yes/no or a letter question) the paste is dropped whole.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/screen_snapshot.h"
#include "tests/viewer/menu_test_books.h"
#include "viewer/program.h"

namespace {

using platform::EndReason;

support::ProgramRunOptions Options() {
  support::ProgramRunOptions O;
  O.Environment = {"COMSPEC=C:\\COMMAND.COM"};
  return O;
}

TEST(Paste, IntoTheFindPromptItsCharactersFillTheField) {
  support::ProgramRun Run(support::NumberedBook(200), Options());
  Run.Fresh().Script("f").Paste("Line 1\r\nT\tout.txt\n").Script("9");
  const support::RunOutcome R = Run.Run();
  EXPECT_EQ(R.Reason, EndReason::ScriptExhausted);
  EXPECT_EQ(support::RowText(Run.Pc(), 25, 1, 40), " Text to find: Line 1Tout.txt9          ");
  EXPECT_TRUE(Run.Pc().Screen().CursorVisible) << "the prompt still waits";
}

// The typed Enter after the paste answers the prompt with the pasted name.
TEST(Paste, IntoTheFileNameOfASend) {
  support::ProgramRun Run(support::NumberedBook(20), Options());
  Run.Fresh().Script("tw").Paste("out.txt\r\n").Script("<Enter>");
  const support::RunOutcome R = Run.Run();
  EXPECT_EQ(R.Reason, EndReason::ScriptExhausted);
  const std::optional<std::string> Sent = Run.Drive.ReadFile("out.txt");
  ASSERT_TRUE(Sent);
  EXPECT_NE(Sent->find("Line 20"), std::string::npos);
}

struct DropCase {
  const char* Where;
  bool WithMenu;      // a book of ten sections opens in its menu; else a plain book
  const char* Keys;   // typed before the paste
  const char* After;  // typed after it; the run must then stand as it would without it
};

void PrintTo(const DropCase& C, std::ostream* Out) {
  *Out << C.Where;
}

class PasteDropped : public ::testing::TestWithParam<DropCase> {};

// A paste that would quit, answer, move and open questions if its keys were typed.
TEST_P(PasteDropped, ElsewhereThePasteIsDroppedWhole) {
  const DropCase& C = GetParam();
  const std::string Book = C.WithMenu ? menutest::MenuBook(10, 30) : support::NumberedBook(200);
  support::ProgramRun Without(Book, Options());
  const support::RunOutcome Plain = Without.Run(std::string(C.Keys) + C.After);
  support::ProgramRun With(Book, Options());
  With.Fresh().Script(C.Keys).Paste("yq\r\nwT 9\tM\x1b").Script(C.After);
  const support::RunOutcome R = With.Run();
  EXPECT_EQ(R.Reason, Plain.Reason);
  EXPECT_EQ(R.ExitCode, Plain.ExitCode);
  EXPECT_EQ(support::Snapshot(With.Pc()), support::Snapshot(Without.Pc()));
  EXPECT_FALSE(With.Drive.Exists("QUIRE.|||")) << "nothing quit";
}

const DropCase Drops[] = {
    {"TextView", false, "<PgDn>", "<Down>"},
    {"QuitQuestion", false, "<Esc>", ""},
    {"RangeQuestion", false, "t", ""},
    {"FindsGlobalOrLocal", false, "fLine 7<Enter>", ""},
    {"Menu", true, "", "<Down>"},
    {"MenusQuitBox", true, "<Esc>", ""},
};

INSTANTIATE_TEST_SUITE_P(Drops, PasteDropped, ::testing::ValuesIn(Drops),
                         [](const auto& Info) { return std::string(Info.param.Where); });

}  // namespace
