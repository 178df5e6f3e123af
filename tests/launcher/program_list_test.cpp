// The X command's program list: how many directive lines the screen shows decides between
// nothing, an immediate run and the selection prompt; the bar covers a whole row and
// moves with the arrow keys, wrapping; Enter or X runs the selected line, Esc none.
// A run here finds no program, so the report names the program that was chosen.
#include <gtest/gtest.h>

#include "launcher/run_directives.h"
#include "reading/bars.h"
#include "reading/line_drawing.h"
#include "tests/launcher/launcher_fixture.h"
#include "tests/support/screen_snapshot.h"

namespace launcher::testing {
namespace {

const char* ThreeDirectives =
    "@title Runs\n"
    "Line one.\n"
    "[X:ALPHA]first program\n"
    "Plain line.\n"
    "[X:BETA]second program\n"
    "[X:GAMMA]third program\n"
    "Last line.\n";

constexpr const char* Prompt =
    " Select program to execute with arrow keys, Press Enter or X to execute, or Esc ";

class ProgramList : public ::testing::Test {
 protected:
  // Runs the X command with Keys; the process ends when the keys run out.
  support::RunOutcome Select(LaunchedProgram& T, std::string_view Keys) {
    T.Front().Script(Keys);
    return T.Run([](viewer::Program& P) {
      reading::DrawBars(P);
      reading::RedrawText(P);
      SelectAndRun(P);
    });
  }
  // The row that carries the bar: every cell in BarColour; 0 when none does.
  int BarRow(LaunchedProgram& T, uint8_t BarColour = 0x30) {
    for (int Row = 2; Row < 25; ++Row) {
      bool All = true;
      for (int Column = 1; Column <= 80 && All; ++Column)
        All = support::AttrAt(T.M(), Column, Row) == BarColour;
      if (All) return Row;
    }
    return 0;
  }
  std::string Reported(LaunchedProgram& T) { return support::RowText(T.M(), 10); }
};

TEST_F(ProgramList, NoDirectiveOnTheScreenRunsNothing) {
  LaunchedProgram T("@title Runs\nJust text.\n");
  support::RunOutcome R = Select(T, "");
  EXPECT_FALSE(R.Ended) << "no key was waited for";
  EXPECT_EQ(T.Front().HandOverCount(), 0u);
  EXPECT_EQ(support::RowText(T.M(), 2).substr(0, 10), "Just text.");
}

TEST_F(ProgramList, OneDirectiveRunsAtOnce) {
  LaunchedProgram T("@title Runs\nText.\n[X:ALPHA]only one\n");
  Select(T, "");
  EXPECT_NE(Reported(T).find("ALPHA not found.  Press any key."), std::string::npos) << Reported(T);
}

TEST_F(ProgramList, SeveralBringUpThePromptWithTheFirstSelected) {
  LaunchedProgram T(ThreeDirectives);
  Select(T, "");
  EXPECT_EQ(support::RowText(T.M(), 25), Prompt);
  EXPECT_EQ(support::AttrAt(T.M(), 1, 25), 0x4E);
  EXPECT_EQ(support::AttrAt(T.M(), 80, 25), 0x4E);
  EXPECT_EQ(BarRow(T), 3);
  EXPECT_EQ(support::RowText(T.M(), 3).substr(0, 14), "first program ")
      << "the directive stays hidden";
}

struct Moves {
  const char* Name;
  const char* Keys;
  int Row;  // where the bar stands afterwards
};

void PrintTo(const Moves& M, std::ostream* Out) {
  *Out << M.Name;
}

class ProgramListMoves : public ProgramList, public ::testing::WithParamInterface<Moves> {};

TEST_P(ProgramListMoves, TheBarSkipsToDirectiveLinesAndWraps) {
  LaunchedProgram T(ThreeDirectives);
  Select(T, GetParam().Keys);
  EXPECT_EQ(BarRow(T), GetParam().Row);
  for (int Row : {3, 5, 6}) {
    if (Row == GetParam().Row) continue;
    EXPECT_EQ(support::AttrAt(T.M(), 1, Row), T.P.Colours.TextColour) << "row " << Row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ProgramListMoves,
    ::testing::Values(Moves{"Down", "<Down>", 5}, Moves{"DownTwice", "<Down><Down>", 6},
                      Moves{"DownWraps", "<Down><Down><Down>", 3}, Moves{"UpWraps", "<Up>", 6},
                      Moves{"RightIsDown", "<Right>", 5}, Moves{"LeftIsUp", "<Left><Left>", 5},
                      Moves{"AltF9FoldsOntoDown", "<Alt+F9>", 5},
                      Moves{"OtherKeysDoNothing", "a<F1><PgDn> ", 3}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ProgramList, EnterOrXRunsTheSelectedLine) {
  LaunchedProgram T(ThreeDirectives);
  Select(T, "<Down><Enter>");
  EXPECT_NE(Reported(T).find("BETA not found."), std::string::npos) << Reported(T);
  LaunchedProgram U(ThreeDirectives);
  Select(U, "<Up>x");
  EXPECT_NE(Reported(U).find("GAMMA not found."), std::string::npos) << Reported(U);
}

TEST_F(ProgramList, ShiftF5AndAlt1AreNotX) {
  LaunchedProgram T(ThreeDirectives);
  Select(T, "<Shift+F5><Alt+1>");
  EXPECT_EQ(BarRow(T), 3);
  EXPECT_EQ(support::RowText(T.M(), 25), Prompt) << "still choosing";
}

TEST_F(ProgramList, EscRunsNothingAndRedraws) {
  LaunchedProgram T(ThreeDirectives);
  support::RunOutcome R = Select(T, "<Down><Esc>");
  EXPECT_FALSE(R.Ended);
  EXPECT_EQ(T.Front().HandOverCount(), 0u);
  EXPECT_EQ(BarRow(T), 0);
  EXPECT_EQ(support::RowText(T.M(), 5).substr(0, 14), "second program");
  EXPECT_NE(support::RowText(T.M(), 25), Prompt) << "the command bar is back";
}

TEST_F(ProgramList, AMonochromeScreenHasGreyPromptAndBar) {
  LaunchedProgram T(ThreeDirectives, {.Profile = support::Display(platform::DisplayProfile::Mda)});
  Select(T, "");
  EXPECT_EQ(support::AttrAt(T.M(), 1, 25), 0x70);
  EXPECT_EQ(BarRow(T, 0x70), 3);
}

TEST_F(ProgramList, OnlyTheLinesOnTheScreenCount) {
  std::string Book = "@title Runs\n[X:ALPHA]above\n";
  for (int I = 0; I < 30; ++I) Book += "Filler line.\n";
  Book += "[X:BETA]below the window\n";
  LaunchedProgram T(Book);
  T.P.Reading.TopLine = 2;  // ALPHA is above the window, BETA below it
  T.P.Reading.TopIndex = 1;
  support::RunOutcome R = Select(T, "");
  EXPECT_FALSE(R.Ended);
  EXPECT_EQ(T.Front().HandOverCount(), 0u);
}

}  // namespace
}  // namespace launcher::testing
