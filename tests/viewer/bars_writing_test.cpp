// The bottom-row notice with its key wait, and the small writing and string routines the
// viewer shares: writing at the cursor, centring, numbers in a width, trailing blanks.
#include <gtest/gtest.h>

#include <string>

#include "app/main_block.h"
#include "reading/bars.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_snapshot.h"
#include "viewer/startup.h"

namespace {

// The program started on a plain book, then Body.
support::RunOutcome StartedThen(support::ProgramRun& Run, std::string_view Keys,
                                const std::function<void(viewer::Program&)>& Body) {
  Run.Fresh().Script(Keys);
  return Run.Run([&](viewer::Program& P) {
    app::InitModules(P);
    viewer::StartUp(P);
    Body(P);
  });
}

TEST(ShowNoticeAndWait, ShowsTheNoticeUntilAKeyThenTheBars) {
  support::ProgramRun Run(support::NumberedBook(100));
  const support::RunOutcome End = StartedThen(
      Run, "x", [](viewer::Program& P) { reading::ShowNoticeAndWait(P, "Help not available.."); });
  EXPECT_FALSE(End.Ended);
  EXPECT_TRUE(Run.Front().ScriptDone());
  // While it waits: the notice in the prompt colour over the start of the command bar.
  EXPECT_TRUE(support::ScreenMatches(Run.Front().LastPresented().Image(), R"(
    |{p:  Help not available...  Press any key.  }{bar:, <R>epeat, <P>rint             <Q>uit }|
  )",
                                     {{"p", 0x1F}, {"bar", 0x70}}, 25));
  // After the key: the command bar again.
  EXPECT_EQ(support::RowText(Run.Pc(), 25, 1, 14), " L:   23  23% ");
}

// The bottom row while the notice waits, as character codes.
std::string NoticeRow(support::ProgramRun& Run) {
  const platform::ScreenImage Image = Run.Front().LastPresented().Image();
  std::string Row;
  for (int C = 0; C < 80; ++C) Row += char(Image.Cells[(Image.Rows - 1) * 160 + C * 2]);
  return Row;
}

TEST(ShowNoticeAndWait, ALongNoticeStopsAtColumn80) {
  support::ProgramRun Run(support::NumberedBook(100));
  const std::string Fits(59, 'm');  // 2 + 59 + 19 columns: the whole row
  StartedThen(Run, "x", [&](viewer::Program& P) { reading::ShowNoticeAndWait(P, Fits); });
  EXPECT_EQ(NoticeRow(Run), "  " + Fits + ".  Press any key.  ");

  StartedThen(Run, "x",
              [&](viewer::Program& P) { reading::ShowNoticeAndWait(P, std::string(100, 'm')); });
  EXPECT_EQ(NoticeRow(Run), "  " + std::string(78, 'm'));
}

TEST(WriteAtCursor, WritesInTheConsoleAttributeAndMovesTheCursorOn) {
  support::ProgramRun Run(support::NumberedBook(100));
  StartedThen(Run, "", [](viewer::Program& P) {
    screen::MoveCursorTo(P.Screen, 10, 5);
    P.Pc.Console.TextAttr = 0x2E;
    reading::WriteAtCursor(P, "abc");
    EXPECT_EQ(screen::CursorColumn(P.Screen), 13);
    EXPECT_EQ(screen::CursorRow(P.Screen), 5);
    // Beyond column 80 the cursor stays.
    screen::MoveCursorTo(P.Screen, 79, 6);
    reading::WriteAtCursor(P, "xyz");
    EXPECT_EQ(screen::CursorColumn(P.Screen), 79);
  });
  EXPECT_EQ(support::RowText(Run.Pc(), 5, 10, 3), "abc");
  EXPECT_EQ(support::AttrAt(Run.Pc(), 12, 5), 0x2E);
  EXPECT_EQ(support::RowText(Run.Pc(), 6, 79, 2), "xy");
}

TEST(WriteCentredAttr, CentresOrStartsAtTheLeftBound) {
  struct Case {
    int Length;
    int Start;
  };
  for (const Case& C : {Case{80, 1}, Case{79, 1}, Case{78, 2}, Case{10, 36}, Case{11, 35}}) {
    support::ProgramRun Run(support::NumberedBook(100));
    StartedThen(Run, "", [&](viewer::Program& P) {
      reading::WriteCentredAttr(P, 1, 80, 10, 0x4F, std::string(size_t(C.Length), '#'));
    });
    EXPECT_EQ(support::CharAt(Run.Pc(), C.Start, 10), '#') << C.Length;
    EXPECT_EQ(support::AttrAt(Run.Pc(), C.Start, 10), 0x4F) << C.Length;
    if (C.Start > 1) {
      EXPECT_NE(support::CharAt(Run.Pc(), C.Start - 1, 10), '#') << C.Length;
    }
  }
}

TEST(NumberToText, PadsOnTheLeftAndNeverCuts) {
  EXPECT_EQ(reading::NumberToText(7, 3), "  7");
  EXPECT_EQ(reading::NumberToText(12345, 3), "12345");
  EXPECT_EQ(reading::NumberToText(0, 1), "0");
  EXPECT_EQ(reading::NumberToText(65535, 5), "65535");
  EXPECT_EQ(reading::NumberToText(42, 0), "42");
  EXPECT_EQ(reading::NumberToText(42, -4), "42");
}

TEST(StripTrailingBlanks, RemovesOnlyBlanksAtTheEnd) {
  struct Case {
    std::string In, Out;
  };
  for (Case C : {Case{"name   ", "name"}, Case{"    ", ""}, Case{"", ""}, Case{"tab\t", "tab\t"},
                 Case{"a \t  ", "a \t"}, Case{"  lead", "  lead"}}) {
    std::string S = C.In;
    reading::StripTrailingBlanks(S);
    EXPECT_EQ(S, C.Out) << '"' << C.In << '"';
  }
}

}  // namespace
