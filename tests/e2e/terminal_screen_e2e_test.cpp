// The terminal front end's screen as a terminal (tmux) shows it: glyphs of every code,
// colours, blink and bright backgrounds, monochrome rules, the cursor, the alternate
// screen, and what a resize or a too small terminal shows.
#include <gtest/gtest.h>

#include "platform/text/cp437.h"
#include "tests/e2e/pane_cells.h"
#include "tests/e2e/probe_run.h"

namespace {

class TerminalScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  void StartProbe(e2e::ProbeOptions Options = {}) { ASSERT_TRUE(Probe.Start(Options)); }
  std::vector<e2e::PaneRow> Cells() { return e2e::ParsePane(Tmux.Capture(true)); }
  // The cell where the probe's label Label starts on Row.
  // As it shows: reverse video folded into the colours.
  static e2e::PaneCell CellAt(const std::vector<e2e::PaneRow>& Rows, size_t Row, size_t Column) {
    if (Row >= Rows.size() || Column >= Rows[Row].size()) return {};
    return e2e::Folded(Rows[Row][Column]);
  }

  e2e::TmuxSession Tmux;
  e2e::ProbeRun Probe{Tmux};
};

TEST_F(TerminalScreen, EveryCharacterCodeShowsAsItsGlyph) {
  StartProbe();
  const std::vector<e2e::PaneRow> Rows = e2e::ParsePane(Tmux.Capture());
  ASSERT_EQ(Rows.size(), 25u) << Tmux.Capture();
  // A control byte reaching the terminal raw would move or drop cells.
  for (size_t Row = 0; Row < Rows.size(); ++Row) {
    EXPECT_EQ(Rows[Row].size(), 80u) << "row " << Row << ": " << e2e::RowText(Rows[Row]);
  }
  for (int Code = 0; Code < 256; ++Code) {
    EXPECT_EQ(uint32_t(CellAt(Rows, 2 + Code / 64, 8 + Code % 64).Ch),
              uint32_t(platform::Cp437Glyph(uint8_t(Code))))
        << "code " << Code;
  }
  EXPECT_EQ(e2e::RowText(Rows[24], 0, 11), "#bottom row");
  EXPECT_EQ(uint32_t(Rows[24][79].Ch), uint32_t('#'));  // the bottom right cell too
  EXPECT_EQ(Tmux.Query("#{alternate_on}"), "1");
}

TEST_F(TerminalScreen, SixteenColoursWithBlinkingAttributes) {
  StartProbe();
  const auto Rows = Cells();
  const e2e::PaneCell& Title = CellAt(Rows, 0, 1);  // 1Fh: bright white on blue
  EXPECT_EQ(Title.Fg, 15);
  EXPECT_EQ(Title.Bg, 4);
  EXPECT_EQ(CellAt(Rows, 7, 30).Fg, 3);                  // brown
  EXPECT_EQ(CellAt(Rows, 7, 45).Fg, 12);                 // light blue
  EXPECT_EQ(CellAt(Rows, 7, 70).Fg, 11);                 // yellow
  const e2e::PaneCell& BlinkBlue = CellAt(Rows, 8, 45);  // 9Fh
  EXPECT_EQ(BlinkBlue.Bg, 4);
  EXPECT_TRUE(BlinkBlue.Blink);
  EXPECT_FALSE(CellAt(Rows, 8, 5).Blink);
  const e2e::PaneCell& Blinking = CellAt(Rows, 9, 0);  // 8Eh
  EXPECT_TRUE(Blinking.Blink);
  EXPECT_EQ(Blinking.Fg, 11);
  EXPECT_EQ(Blinking.Bg, 0);
}

TEST_F(TerminalScreen, BrightBackgroundsInsteadOfBlinking) {
  StartProbe({.Args = {"--bright"}});
  const auto Rows = Cells();
  const e2e::PaneCell& BrightBlue = CellAt(Rows, 8, 45);  // 9Fh
  EXPECT_EQ(BrightBlue.Bg, 12);
  EXPECT_FALSE(BrightBlue.Blink);
  const e2e::PaneCell& OnGrey = CellAt(Rows, 9, 0);  // 8Eh: yellow on dark grey
  EXPECT_FALSE(OnGrey.Blink);
  EXPECT_EQ(OnGrey.Bg, 8);
}

TEST_F(TerminalScreen, EightColourTerminalShowsBrightForegroundsBold) {
  StartProbe({.Term = "screen"});
  const auto Rows = Cells();
  const e2e::PaneCell& LightBlue = CellAt(Rows, 7, 45);
  EXPECT_EQ(LightBlue.Fg, 4);
  EXPECT_TRUE(LightBlue.Bold);
  EXPECT_FALSE(CellAt(Rows, 7, 5).Bold);
}

TEST_F(TerminalScreen, MonochromeDisplayRules) {
  StartProbe({.Args = {"--mono"}});
  const auto Rows = Cells();
  struct Want {
    size_t Column;
    bool Bold, Underline, Reverse, Blink;
  };
  // Row 10 holds 07h, 0Fh, 70h, 01h, 09h, 00h, 87h, six columns apart.
  const std::vector<Want> Wants = {
      {0, false, false, false, false}, {6, true, false, false, false},
      {12, false, false, true, false}, {18, false, true, false, false},
      {24, true, true, false, false},  {36, false, false, false, true}};
  for (const Want& W : Wants) {
    const e2e::PaneCell& C = CellAt(Rows, 10, W.Column);
    EXPECT_EQ(C.Bold, W.Bold) << "column " << W.Column;
    EXPECT_EQ(C.Underline, W.Underline) << "column " << W.Column;
    EXPECT_EQ(C.Reverse, W.Reverse) << "column " << W.Column;
    EXPECT_EQ(C.Blink, W.Blink) << "column " << W.Column;
    EXPECT_EQ(C.Fg, -1) << "column " << W.Column;  // the terminal's own colours
  }
  EXPECT_EQ(e2e::RowText(Rows[10], 30, 3), "   ");  // 00h shows nothing
  EXPECT_EQ(e2e::RowText(Rows[7], 40, 2), "  ");    // 08h shows nothing
  EXPECT_EQ(CellAt(Rows, 7, 45).Fg, -1);            // no colours at all
}

TEST_F(TerminalScreen, CursorWhereTheBiosCursorIsOrHidden) {
  StartProbe({.Args = {"--cursor"}});
  EXPECT_EQ(Tmux.Query("#{cursor_flag} #{cursor_x} #{cursor_y}"), "1 10 20");

  e2e::TmuxSession Other;
  e2e::ProbeRun Hidden(Other);
  ASSERT_TRUE(Hidden.Start());
  EXPECT_EQ(Other.Query("#{cursor_flag}"), "0");
}

TEST_F(TerminalScreen, ResizeShowsTheNoticeThenTheScreenAgain) {
  StartProbe();
  Tmux.Resize(70, 20);
  EXPECT_TRUE(Probe.WaitForScreen("quire needs a terminal of 80 x 25; this one is 70 x 20"))
      << Tmux.Capture();
  EXPECT_FALSE(Probe.ScreenShows("quire terminal probe"));
  Tmux.Resize(100, 30);
  ASSERT_TRUE(Probe.WaitForScreen("quire terminal probe")) << Tmux.Capture();
  const auto Rows = e2e::ParsePane(Tmux.Capture());
  ASSERT_EQ(Rows.size(), 30u);
  EXPECT_EQ(e2e::RowText(Rows[0], 0, 21), " quire terminal probe");
  EXPECT_EQ(e2e::RowText(Rows[24], 0, 11), "#bottom row");
  EXPECT_EQ(e2e::RowText(Rows[25], 0, 80), std::string(80, ' '));
  EXPECT_EQ(uint32_t(Rows[3][8].Ch), uint32_t(platform::Cp437Glyph(0x40)));
}

// Each resize wakes the key wait wherever in it the signal comes; the last size is drawn
// without a key.
TEST_F(TerminalScreen, AStormOfResizesEndsWithTheLastSizeDrawn) {
  StartProbe();
  for (int I = 0; I < 20; ++I) {
    Tmux.Resize(70, 20);
    Tmux.Resize(100, 30);
  }
  Tmux.Resize(70, 20);
  EXPECT_TRUE(Probe.WaitForScreen("quire needs a terminal of 80 x 25; this one is 70 x 20"))
      << Tmux.Capture();
  Tmux.Resize(100, 30);
  ASSERT_TRUE(Probe.WaitForScreen("quire terminal probe")) << Tmux.Capture();
  const auto Rows = e2e::ParsePane(Tmux.Capture());
  ASSERT_EQ(Rows.size(), 30u);
  EXPECT_EQ(e2e::RowText(Rows[24], 0, 11), "#bottom row");
  EXPECT_FALSE(Probe.ScreenShows("quire needs a terminal"));
}

TEST_F(TerminalScreen, TooSmallFromTheStartShowsTheNotice) {
  StartProbe({.Width = 60, .Height = 20});
  EXPECT_TRUE(Probe.WaitForScreen("quire needs a terminal of 80 x 25; this one is 60 x 20"))
      << Tmux.Capture();
  Tmux.Resize(80, 25);
  EXPECT_TRUE(Probe.WaitForScreen("quire terminal probe")) << Tmux.Capture();
}

TEST_F(TerminalScreen, SizeComesFromTheTerminalNotFromStaleVariables) {
  StartProbe({.Env = {"LINES=10", "COLUMNS=40"}});
  const auto Rows = e2e::ParsePane(Tmux.Capture());
  ASSERT_EQ(Rows.size(), 25u);
  EXPECT_EQ(e2e::RowText(Rows[24], 0, 11), "#bottom row");
}

TEST_F(TerminalScreen, RowsThatFitTheTerminal) {
  StartProbe({.Args = {"--rows", "fit"}, .Height = 50});
  const auto Rows = e2e::ParsePane(Tmux.Capture());
  ASSERT_EQ(Rows.size(), 50u);
  EXPECT_EQ(e2e::RowText(Rows[49], 0, 11), "#bottom row");
}

}  // namespace
