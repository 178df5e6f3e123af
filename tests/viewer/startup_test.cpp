// Start-up and the give-back of the screen on the machines the program meets: the row
// count from the console's window, the adapter kind with its bright-background switch, the
// colours that depend on the display, the reading state a first screen needs, and the DOS
// screen the program leaves.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/screen_snapshot.h"

namespace {

using platform::DisplayProfile;
using screen::AdapterKind;

support::ProgramRunOptions On(DisplayProfile Display, uint8_t Rows = 25, uint8_t Mode = 0) {
  support::ProgramRunOptions O;
  O.Profile.Display = Display;
  O.Profile.StartRows = Rows;
  O.Profile.StartMode = Mode;
  return O;
}

struct RowsCase {
  DisplayProfile Display;
  uint8_t StartRows;
  uint8_t StartMode;
  uint8_t ScreenRows;
  const char* Position;  // the command bar's first 14 columns
};

class StartUpRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(StartUpRows, TheWindowBetweenTheBarsFillsTheScreen) {
  const RowsCase& C = GetParam();
  support::ProgramRun Run(support::NumberedBook(200), On(C.Display, C.StartRows, C.StartMode));
  Run.Run("");
  const uint8_t Rows = Run.Program().Reading.ScreenRows;
  EXPECT_EQ(Rows, C.ScreenRows);
  EXPECT_EQ(support::RowText(Run.Pc(), 1, 1, 8), "Numbered");
  EXPECT_EQ(support::RowText(Run.Pc(), Rows, 1, 14), C.Position);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, StartUpRows,
    ::testing::Values(RowsCase{DisplayProfile::VgaColour, 25, 0, 25, " L:   23  12% "},
                      RowsCase{DisplayProfile::VgaColour, 43, 0, 43, " L:   41  21% "},
                      RowsCase{DisplayProfile::VgaColour, 50, 0, 50, " L:   48  24% "},
                      RowsCase{DisplayProfile::EgaColour, 43, 0, 43, " L:   41  21% "},
                      // A graphics mode at start becomes 80 x 25 colour text.
                      RowsCase{DisplayProfile::VgaColour, 25, 0x13, 25, " L:   23  12% "},
                      RowsCase{DisplayProfile::Cga, 25, 0, 25, " L:   23  12% "},
                      RowsCase{DisplayProfile::Mda, 25, 0, 25, " L:   23  12% "}));

struct AdapterCase {
  const char* Name;
  DisplayProfile Display;
  uint8_t StartMode;
  AdapterKind Kind;
  bool Reapply;
  bool BrightBackgrounds;  // while the program runs
  uint8_t HitColour;
};

class StartUpAdapters : public ::testing::TestWithParam<AdapterCase> {};

TEST_P(StartUpAdapters, DecidesTheAdapterKindAndItsColours) {
  const AdapterCase& C = GetParam();
  support::ProgramRun Run(support::NumberedBook(200), On(C.Display, 25, C.StartMode));
  Run.Run("");
  const viewer::Program& P = Run.Program();
  EXPECT_EQ(P.Reading.AdapterKind, C.Kind);
  EXPECT_EQ(P.Reading.ReapplyBrightBackground, C.Reapply);
  EXPECT_EQ(Run.Pc().Screen().BrightBackgrounds, C.BrightBackgrounds);
  EXPECT_EQ(P.Colours.HitColour, C.HitColour);
  if (C.Kind == AdapterKind::MonoAdapter) {
    EXPECT_EQ(P.Colours.PromptColour, 0x0F);
  }
  EXPECT_FALSE(Run.Pc().Screen().CursorVisible);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, StartUpAdapters,
    ::testing::Values(
        AdapterCase{"Vga", DisplayProfile::VgaColour, 0, AdapterKind::EgaVgaAdapter, false, true,
                    0x30},
        AdapterCase{"Ega", DisplayProfile::EgaColour, 0, AdapterKind::EgaVgaAdapter, false, true,
                    0x30},
        AdapterCase{"Cga", DisplayProfile::Cga, 0, AdapterKind::CgaAdapter, true, true, 0x30},
        AdapterCase{"Mda", DisplayProfile::Mda, 0, AdapterKind::MonoAdapter, false, false, 0x70},
        AdapterCase{"VgaMono", DisplayProfile::VgaMono, 0, AdapterKind::MonoAdapter, false, false,
                    0x70},
        // Mode 2, 80-column black and white, counts as monochrome: no switch is made.
        AdapterCase{"CgaMode2", DisplayProfile::Cga, 2, AdapterKind::MonoAdapter, false, false,
                    0x70}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(StartUp, SetsTheReadingStateForTheFirstScreen) {
  support::ProgramRun Run("@title T\n@margin 5\nOne\nTwo\n");
  Run.Run("");
  const viewer::Program& P = Run.Program();
  EXPECT_EQ(P.Reading.TopLine, 1);
  EXPECT_EQ(P.Reading.TopIndex, 0);
  EXPECT_EQ(P.Reading.ColumnOffset, 0);
  EXPECT_EQ(P.Book.LineCount, 2);
  EXPECT_EQ(P.Reading.MarginText, "     ");
  EXPECT_TRUE(P.Search.GlobalSearch);
  EXPECT_EQ(P.Search.SearchLine, 1);
  EXPECT_TRUE(P.Search.SearchText.empty());
  EXPECT_EQ(P.Send.FirstLineNumber, 1);
  EXPECT_TRUE(P.Send.SendFileName.empty());
  EXPECT_EQ(P.History.Bookmark.TopLine, 0);
  EXPECT_EQ(P.Menu.MenuSelection, 1);
  EXPECT_EQ(P.Colours.MarkColour, 0x70);
  EXPECT_EQ(Run.Pc().Console.TextAttr, P.Colours.TextColour);
}

TEST(StartUp, TheMarginIsAtMost80Blanks) {
  for (int Margin : {0, 80, 81, 255}) {
    support::ProgramRun Run("@title T\n@margin " + std::to_string(Margin) + "\nOne\n");
    Run.Run("");
    EXPECT_EQ(Run.Program().Reading.MarginText, std::string(size_t(std::min(Margin, 80)), ' '))
        << Margin;
  }
}

// With one menu entry the first screen is the text window with its bars.
TEST(StartUp, OneMenuEntryOpensTheTextWindow) {
  support::ProgramRun Run("@title Single\n@section Only\nOne\nTwo\n");
  const support::RunOutcome End = Run.Run("");
  EXPECT_EQ(End.Reason, platform::EndReason::ScriptExhausted);
  EXPECT_EQ(support::RowText(Run.Pc(), 1, 1, 6), "Single");
  EXPECT_EQ(support::RowText(Run.Pc(), 25, 1, 14), " L:    2 100% ");
}

// The screen given back: blinking again, the cursor shown in the top left corner, the
// screen cleared in the attribute the console found at start.
TEST(RestoreDosScreen, ClearsInTheStartUpColourWithTheCursorShown) {
  for (DisplayProfile Display :
       {DisplayProfile::VgaColour, DisplayProfile::Cga, DisplayProfile::Mda}) {
    support::ProgramRun Run(support::NumberedBook(100), On(Display));
    Run.Fresh().Script("<PgDn>q");
    // The cell under the cursor at start gives the console its attribute (blink bit off).
    const bool Mono = Display == DisplayProfile::Mda;
    support::PutText(Run.Pc(), 1, 1, Mono ? 0x8F : 0x9E, " ");
    const support::RunOutcome End = Run.Run();
    EXPECT_EQ(End.ExitCode, 0);
    const uint8_t Startup = Mono ? 0x0F : 0x1E;
    EXPECT_EQ(Run.Program().Reading.StartupColour, Startup);
    for (int Row : {1, 12, 25}) {
      EXPECT_EQ(support::RowText(Run.Pc(), Row), std::string(80, ' '));
      EXPECT_EQ(support::AttrAt(Run.Pc(), 40, Row), Startup);
    }
    const platform::ScreenImage Screen = Run.Pc().Screen();
    EXPECT_TRUE(Screen.CursorVisible);
    EXPECT_EQ(Screen.CursorRow, 0);
    EXPECT_EQ(Screen.CursorColumn, 0);
    EXPECT_FALSE(Screen.BrightBackgrounds);
  }
}

}  // namespace

namespace {

struct ColourCase {
  const char* Name;
  std::string Settings;  // book settings
  DisplayProfile Display;
  uint8_t PromptColour;
  uint8_t MarkColour;
};

class StartUpSchemeColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(StartUpSchemeColours, PromptAndMarkColoursFromTheHeadersScheme) {
  const ColourCase& C = GetParam();
  support::ProgramRun Run("@title T\n" + C.Settings + "One\n", On(C.Display));
  Run.Run("");
  EXPECT_EQ(Run.Program().Colours.PromptColour, C.PromptColour);
  EXPECT_EQ(Run.Program().Colours.MarkColour, C.MarkColour);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, StartUpSchemeColours,
    ::testing::Values(
        ColourCase{"Scheme0", "", DisplayProfile::VgaColour, 0x1F, 0x70},
        ColourCase{"BlueBarScheme4", "@scheme 4\n", DisplayProfile::VgaColour, 0x0F, 0x70},
        ColourCase{"BlueBarScheme7", "@scheme 7\n", DisplayProfile::VgaColour, 0x0F, 0x70},
        ColourCase{"Scheme12", "@scheme 12\n", DisplayProfile::VgaColour, 0x1F, 0x70},
        ColourCase{"Monochrome", "@scheme 12\n", DisplayProfile::Mda, 0x0F, 0x70},
        // A text colour on light grey would hide the block: it is marked light grey on black.
        ColourCase{"TextOnLightGrey", "@scheme 1\n@custom-colours 1F 70 7E 7A 7B\n",
                   DisplayProfile::VgaColour, 0x1F, 0x07}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A wrong colour on the command line: the message on the DOS screen after an empty line,
// exit code 0, no resume file.
TEST(StartUp, AWrongColourParameterEndsTheProgramWithItsMessage) {
  support::ProgramRunOptions Options;
  Options.Args = {"19"};
  support::ProgramRun Run(support::NumberedBook(10), Options);
  const support::RunOutcome End = Run.Run("");
  EXPECT_TRUE(End.Ended);
  EXPECT_EQ(End.Reason, platform::EndReason::Normal);
  EXPECT_EQ(End.ExitCode, 0);
  EXPECT_EQ(support::RowText(Run.Pc(), 2, 1, 20), "Valid colours 0..18 ");
  EXPECT_EQ(Run.Pc().Screen().CursorRow, 2);  // on the row after it
  EXPECT_FALSE(Run.Drive.Exists("QUIRE.|||"));
}

}  // namespace
