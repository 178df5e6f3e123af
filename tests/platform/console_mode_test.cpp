// The console at start-up and on mode selection: the attribute under the cursor, the window
// as the screen's rows, graphics modes switched to mode 3, the 8x8 font's rows by adapter,
// and the retrace flag by adapter.
#include <gtest/gtest.h>

#include "tests/support/machine_under_test.h"
#include "tests/support/screen_snapshot.h"

namespace platform {
namespace {

MachineProfile ProfileOf(DisplayProfile D, uint8_t Rows = 25) {
  MachineProfile P;
  P.Display = D;
  P.StartRows = Rows;
  return P;
}

TEST(ConsoleStart, TakesTheAttributeUnderTheCursorWithoutTheBlinkBit) {
  support::MachineUnderTest T;
  support::PutText(T.M, 5, 3, 0x9E, "x");
  // The cursor is stored from 0 and PutText counts from 1, so {4, 2} is the cell at column 5, row
  // 3. Its attribute 9Eh loses bit 7 and becomes 1Eh.
  T.M.Video.Cursor[0] = {4, 2};
  T.M.Console.Init();
  EXPECT_EQ(T.M.Console.TextAttr, 0x1E);
  EXPECT_EQ(T.M.Console.StartAttr(), 0x1E);
  EXPECT_EQ(T.M.Console.WhereX(), 5);  // the cursor stays where DOS left it
  EXPECT_EQ(T.M.Console.WhereY(), 3);
}

TEST(ConsoleStart, TheWindowIsTheWholeScreenOfTheStartingRows) {
  support::MachineUnderTest T(ProfileOf(DisplayProfile::VgaColour, 50));
  T.M.Console.Init();
  EXPECT_EQ(T.M.Console.WindowBottom(), 50);
  EXPECT_EQ(T.M.Console.WindowRight(), 80);
  EXPECT_EQ(T.M.Console.LastMode(), 3);
}

TEST(ConsoleStart, AGraphicsModeIsSwitchedToColourText) {
  MachineProfile P;
  P.StartMode = 0x12;
  support::MachineUnderTest T(P);
  // If the profile's mode had not taken effect, the switch to mode 3 below would prove nothing.
  ASSERT_EQ(T.M.Video.Mode, 0x12);
  T.M.Console.Init();
  EXPECT_EQ(T.M.Video.Mode, 3);
  EXPECT_EQ(T.M.Console.WindowBottom(), 25);
  EXPECT_EQ(T.M.Console.TextAttr, 0x07);
}

struct FontCase {
  DisplayProfile Display;
  uint8_t Rows;
};

class ConsoleFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(ConsoleFont, TheEightByEightFontGivesTheAdaptersRows) {
  support::MachineUnderTest T(ProfileOf(GetParam().Display));
  T.M.Console.Init();
  // Changes the attribute and shrinks the window first, so the checks below show that selecting a
  // mode resets both.
  T.M.Console.TextAttr = 0x4F;
  T.M.Console.SetWindow(1, 2, 80, 10);
  T.M.Console.SelectTextMode(3, true);
  EXPECT_EQ(T.M.Video.Rows, GetParam().Rows);
  EXPECT_EQ(T.M.Console.WindowTop(), 1);
  EXPECT_EQ(T.M.Console.WindowBottom(), GetParam().Rows);
  EXPECT_EQ(T.M.Console.TextAttr, T.M.Console.StartAttr());
  // The flag records what was asked for: it is set on the CGA too, although its rows stay at 25.
  EXPECT_TRUE(T.M.Console.LastModeFont8x8());
  // Selecting the same mode without the font must bring the 25 rows back, and the window with
  // them.
  T.M.Console.SelectTextMode(3, false);
  EXPECT_EQ(T.M.Console.WindowBottom(), 25);
}

INSTANTIATE_TEST_SUITE_P(Adapters, ConsoleFont,
                         ::testing::Values(FontCase{DisplayProfile::VgaColour, 50},
                                           FontCase{DisplayProfile::EgaColour, 43},
                                           FontCase{DisplayProfile::Cga, 25}));

struct RetraceCase {
  DisplayProfile Display;
  uint8_t Mode;
  // The expected flag. Waiting for retrace matters on a CGA, where writing to video memory during
  // display causes snow.
  bool Wait;
};

class ConsoleRetraceFlag : public ::testing::TestWithParam<RetraceCase> {};

// SelectTextMode has to work the flag out from both adapter and mode: mode 3 gives true on the CGA
// but false on the EGA and VGA, and monochrome mode 7 gives false.
TEST_P(ConsoleRetraceFlag, IsOnInColourTextWithoutAnEgaOrVgaBios) {
  support::MachineUnderTest T(ProfileOf(GetParam().Display));
  T.M.Console.Init();
  T.M.Console.SelectTextMode(GetParam().Mode, false);
  EXPECT_EQ(T.M.Console.RetraceWait, GetParam().Wait);
}

// The CGA appears with modes 2 and 3 so that the flag is not tied to one colour text mode.
INSTANTIATE_TEST_SUITE_P(Adapters, ConsoleRetraceFlag,
                         ::testing::Values(RetraceCase{DisplayProfile::Cga, 3, true},
                                           RetraceCase{DisplayProfile::Cga, 2, true},
                                           RetraceCase{DisplayProfile::Mda, 7, false},
                                           RetraceCase{DisplayProfile::EgaColour, 3, false},
                                           RetraceCase{DisplayProfile::VgaColour, 3, false},
                                           RetraceCase{DisplayProfile::VgaMono, 7, false}));

}  // namespace
}  // namespace platform
