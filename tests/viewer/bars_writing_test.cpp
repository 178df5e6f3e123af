// The bottom-row notice with its key wait.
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

}  // namespace
