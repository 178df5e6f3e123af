// INT 10h by display profile: the probes the screen code uses to tell adapters apart, the
// power-on state, mode sets, the 8x8 font, the cursor and the blink switch.
#include <gtest/gtest.h>

#include "platform/bios/bios.h"
#include "tests/platform/bios_test_machine.h"

namespace platform {
namespace {

using testing::Machine;
using testing::SameRegisters;

// What each profile answers. 0 in a probe column means "no answer" (registers unchanged).
struct ProbeCase {
  const char* Name;
  DisplayProfile Display;
  uint8_t CombinationCode;  // BL of 1A00h, or 0xFF for no answer
  int EgaMonitor;           // BH of 12h/BL=10h: 0 colour, 1 mono, -1 no answer
  bool StateBuffer;         // 1C00h, CX=7
  bool Addressing;          // 1200h, BL=32h
  uint8_t StartMode;
  uint8_t EquipmentVideo;  // bits 4-5 of INT 11h
  uint8_t FontRows;        // rows after 1112h; 25: not available
  bool BlinkToggle;        // 1003h
};

const ProbeCase Probes[] = {
    {"VgaColour", DisplayProfile::VgaColour, 0x08, 0, true, true, 3, 0, 50, true},
    {"VgaMono", DisplayProfile::VgaMono, 0x07, 1, true, true, 7, 0, 50, true},
    {"EgaColour", DisplayProfile::EgaColour, 0xFF, 0, false, false, 3, 0, 43, true},
    {"EgaMono", DisplayProfile::EgaMono, 0xFF, 1, false, false, 7, 0, 43, true},
    {"McgaColour", DisplayProfile::McgaColour, 0x0C, -1, false, true, 3, 2, 25, true},
    {"McgaMono", DisplayProfile::McgaMono, 0x0B, -1, false, true, 3, 2, 25, true},
    {"Cga", DisplayProfile::Cga, 0xFF, -1, false, false, 3, 2, 25, false},
    {"Mda", DisplayProfile::Mda, 0xFF, -1, false, false, 7, 3, 25, false},
    {"NoDisplay", DisplayProfile::NoDisplay, 0x00, 0, true, true, 3, 0, 50, true},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the profile's name in a
// failure; without it the parameter would show as raw bytes.
void PrintTo(const ProbeCase& C, std::ostream* Out) {
  *Out << C.Name;
}

// Each TEST_P below runs once for every row of Probes and builds its own Machine, so a mode set or
// font load in one run cannot affect another.
class ProfileProbes : public ::testing::TestWithParam<ProbeCase> {};

// Calls INT 10h and reports whether any register changed.
bool Answers(Machine& T, Registers In) {
  Registers Out = In;
  T.M.Interrupt(0x10, Out);
  // A call that writes back the values it was given counts as no answer, so the inputs must differ
  // from a real reply.
  return !SameRegisters(In, Out);
}

TEST_P(ProfileProbes, DisplayCombination) {
  const ProbeCase& C = GetParam();
  Machine T(C.Display);
  // BEEFh is a marker: its low byte EFh is no code in the table, so a BX left alone cannot be
  // mistaken for a reply.
  Registers R = T.Video(0x1A00, 0xBEEF);
  if (C.CombinationCode == 0xFF) {
    EXPECT_EQ(R.AX, 0x1A00);
    EXPECT_EQ(R.BX, 0xBEEF);
  } else {
    EXPECT_EQ(R.AL(), 0x1A);
    EXPECT_EQ(R.BL(), C.CombinationCode);
  }
}

TEST_P(ProfileProbes, EgaInformation) {
  const ProbeCase& C = GetParam();
  Machine T(C.Display);
  Registers R = T.Video(0x1200, 0x0010, 0xFFFF);
  if (C.EgaMonitor < 0) {
    EXPECT_EQ(R.BX, 0x0010);
    EXPECT_EQ(R.CX, 0xFFFF);
  } else {
    // On a colour adapter BH comes back 0, the value passed in, so there this inequality holds
    // only if BL was overwritten too.
    EXPECT_NE(R.BX, 0x0010);
    EXPECT_NE(R.CX, 0xFFFF);
    EXPECT_EQ(R.BH(), C.EgaMonitor);
  }
}

TEST_P(ProfileProbes, StateBufferAndVideoAddressing) {
  const ProbeCase& C = GetParam();
  Machine T(C.Display);
  // Both calls pass AL = 0, so finding the function number in AL means that the BIOS answered.
  EXPECT_EQ(T.Video(0x1C00, 0, 0x0007).AL() == 0x1C, C.StateBuffer);
  EXPECT_EQ(T.Video(0x1200, 0x0032).AL() == 0x12, C.Addressing);
  Registers Lacking;
  Lacking.AX = 0x1C00;
  Lacking.CX = 0x0007;
  // The same call must also leave all registers alone where the function is lacking, not merely
  // return a different AL.
  EXPECT_EQ(Answers(T, Lacking), C.StateBuffer);
}

TEST_P(ProfileProbes, PowerOnStateAndEquipmentWord) {
  const ProbeCase& C = GetParam();
  Machine T(C.Display);
  Registers R = T.Video(0x0F00);
  EXPECT_EQ(R.AL(), C.StartMode);
  EXPECT_EQ(R.AH(), 80);
  EXPECT_EQ(R.BH(), 0);
  Registers E;
  T.M.Interrupt(0x11, E);
  // Bits 4-5 are masked and moved down: the Mda's 30h gives 3, the Cga's 20h gives 2.
  EXPECT_EQ((E.AL() & 0x30) >> 4, C.EquipmentVideo);
  EXPECT_EQ(BiosDataArea(T.M.Mem).EquipmentWord(), E.AX);
  EXPECT_EQ(T.M.VideoSegment(), C.StartMode == 7 ? MonoVideoSegment : ColourVideoSegment);
  // Every cell starts as a blank in light grey on black.
  const uint8_t* Cells = T.M.Screen().Cells;
  // A cell is two bytes, character then attribute, so the 80 x 25 page takes 4,000 bytes and the
  // step is 2. As a little-endian word the same blank reads 0720h.
  for (int I = 0; I < 80 * 25 * 2; I += 2) {
    ASSERT_EQ(Cells[I], 0x20);
    ASSERT_EQ(Cells[I + 1], 0x07);
  }
  // So is all of both video segments' 32 KiB.
  for (Segment Seg : {MonoVideoSegment, ColourVideoSegment}) {
    for (uint32_t Off = 0; Off < 0x8000; Off += 2) {
      ASSERT_EQ(T.M.Mem.Word(FarPtr(Seg, Offset(uint16_t(Off)))), 0x0720) << Off;
    }
  }
}

TEST_P(ProfileProbes, EightByEightFontRows) {
  const ProbeCase& C = GetParam();
  Machine T(C.Display);
  Registers Load;
  Load.AX = 0x1112;
  EXPECT_FALSE(Answers(T, Load));  // loading a font returns nothing in registers
  // Eight-line characters give 50 rows on a VGA's 400 scan lines and 43 on an EGA's 350. Profiles
  // with 25 in the table must ignore the call.
  EXPECT_EQ(T.M.Video.Rows, C.FontRows);
  // The BIOS data area stores the number of the last row, so 50 rows are kept as 49.
  EXPECT_EQ(BiosDataArea(T.M.Mem).RowsMinusOne(), C.FontRows - 1);
  T.Video(0x1114);
  EXPECT_EQ(T.M.Video.Rows, 25);
  EXPECT_FALSE(T.M.Video.Font8x8);
}

TEST_P(ProfileProbes, BlinkOrIntensity) {
  const ProbeCase& C = GetParam();
  Machine T(C.Display);
  T.Video(0x1003, 0x0000);
  EXPECT_EQ(T.M.Screen().BrightBackgrounds, C.BlinkToggle);
  // Bit 5 of the mode-control byte means blinking. It must be cleared together with the switch to
  // bright backgrounds, and stay set on the Cga and Mda, which ignore the call.
  EXPECT_EQ((BiosDataArea(T.M.Mem).ModeControl() & 0x20) == 0, C.BlinkToggle);
  T.Video(0x1003, 0x0001);
  EXPECT_FALSE(T.M.Screen().BrightBackgrounds);
}

// The display type the screen code derives from the probes, as it asks them.
int DisplayTypeOf(Machine& T) {
  // The probes run from the newest adapters to the oldest: 1A00h settles VGA, MCGA and no display,
  // 12h/BL=10h then settles EGA, and only the equipment word is left to part MDA from CGA. Asking
  // for EGA information first would take a VGA for an EGA, since it answers that call too.
  Registers R = T.Video(0x1A00);
  if (R.AL() == 0x1A) {
    switch (R.BL()) {
      case 0x00:
        return 0;
      case 0x01:
        return 1;
      case 0x04:
        return 6;
      case 0x05:
        return 5;
      case 0x07:
        return 7;
      case 0x08:
        return 8;
      case 0x0A:
      case 0x0C:
        return 4;
      case 0x0B:
        return 3;
      default:
        return 2;
    }
  }
  R = T.Video(0x1200, 0x0010);
  // BX unchanged means no EGA BIOS replied. Equipment video bits of 3 then stand for monochrome,
  // type 1; other values give type 2.
  if (R.BX == 0x0010) {
    Registers E;
    T.M.Interrupt(0x11, E);
    return (E.AL() & 0x30) >> 4 == 3 ? 1 : 2;
  }
  return R.BH() == 0 ? 6 : 5;
}

// The nine profiles must give nine different types, 0 to 8, so no two adapters are confused.
TEST(ProfileDetection, EachProfileIsTakenForItsOwnDisplay) {
  const std::pair<DisplayProfile, int> Cases[] = {
      {DisplayProfile::NoDisplay, 0},  {DisplayProfile::Mda, 1},
      {DisplayProfile::Cga, 2},        {DisplayProfile::McgaMono, 3},
      {DisplayProfile::McgaColour, 4}, {DisplayProfile::EgaMono, 5},
      {DisplayProfile::EgaColour, 6},  {DisplayProfile::VgaMono, 7},
      {DisplayProfile::VgaColour, 8},
  };
  for (auto [Display, Type] : Cases) {
    Machine T(Display);
    EXPECT_EQ(DisplayTypeOf(T), Type) << int(Display);
  }
}

// The row's name becomes the test's suffix, so names in Probes must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bios, ProfileProbes, ::testing::ValuesIn(Probes),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(VideoStart, RowsComeFromTheProfileWithTheEightByEightFont) {
  struct Case {
    DisplayProfile Display;
    uint8_t Asked, Rows;
  } Cases[] = {
      {DisplayProfile::VgaColour, 50, 50}, {DisplayProfile::VgaColour, 43, 43},
      {DisplayProfile::EgaColour, 43, 43}, {DisplayProfile::EgaColour, 50, 25},
      {DisplayProfile::Cga, 43, 25},       {DisplayProfile::VgaMono, 50, 50},
  };
  // A row count the adapter cannot show falls back to 25, not to the nearest one: an EGA asked for
  // 50 starts with 25, not 43.
  for (const Case& C : Cases) {
    Machine T(C.Display, C.Asked);
    EXPECT_EQ(T.M.Video.Rows, C.Rows) << int(C.Display) << " " << int(C.Asked);
    EXPECT_EQ(T.M.Video.Font8x8, C.Rows != 25);
    EXPECT_EQ(BiosDataArea(T.M.Mem).RowsMinusOne(), C.Rows - 1);
    if (C.Rows != 25) {
      EXPECT_EQ(BiosDataArea(T.M.Mem).CharHeight(), 8);
    }
  }
}

TEST(VideoStart, AModeAboveSevenFromTheProfileIsKept) {
  // The profile is built by hand because ProfileFor sets only the display and the rows.
  MachineProfile P;
  P.StartMode = 0x13;
  Machine T(P);
  EXPECT_EQ(T.Video(0x0F00).AL(), 0x13);
  EXPECT_EQ(BiosDataArea(T.M.Mem).VideoMode(), 0x13);
}

TEST(ModeSet, ClearsThePageHomesTheCursorAndSetsTheModesShape) {
  Machine T(DisplayProfile::VgaColour, 50);
  T.M.Mem.SetWord(FarPtr(Segment(0xB800), Offset(0)), 0x1E41);
  // Row 49, at byte 7,840, lies beyond the 4,000 bytes of a 25-row page. The mode set must
  // therefore clear what the old 50-row screen showed, not just the rows of the new one.
  T.M.Mem.SetWord(FarPtr(Segment(0xB800), Offset(49 * 160)), 0x1E41);
  // The cursor is moved and bright backgrounds are switched on first, so that the checks after the
  // mode set can see both being reset.
  T.Video(0x0200, 0, 0, 0x0A05);
  T.Video(0x1003, 0x0000);

  T.Video(0x0003);
  EXPECT_EQ(T.M.Mem.Word(FarPtr(Segment(0xB800), Offset(0))), 0x0720);
  EXPECT_EQ(T.M.Mem.Word(FarPtr(Segment(0xB800), Offset(49 * 160))), 0x0720);
  EXPECT_EQ(T.M.Video.Rows, 25);
  EXPECT_FALSE(T.M.Screen().BrightBackgrounds);
  Registers R = T.Video(0x0300);
  EXPECT_EQ(R.DX, 0x0000);
  EXPECT_EQ(R.CX, 0x0607);

  T.Video(0x0007);
  EXPECT_EQ(T.M.VideoSegment(), MonoVideoSegment);
  EXPECT_EQ(T.Video(0x0300).CX, 0x0B0C);
  EXPECT_TRUE(T.M.Screen().Monochrome);
  BiosDataArea Bda(T.M.Mem);
  EXPECT_EQ(Bda.VideoMode(), 7);
  EXPECT_EQ(Bda.Columns(), 80);
  EXPECT_EQ(Bda.RowsMinusOne(), 24);
  EXPECT_EQ(Bda.CursorType(), 0x0B0C);
}

TEST(ModeSet, BitSevenKeepsVideoMemoryOnAVga) {
  Machine T(DisplayProfile::VgaColour);
  T.M.Mem.SetWord(FarPtr(Segment(0xB800), Offset(0)), 0x1E41);
  // 83h is mode 3 with bit 7 set, which asks for the mode without clearing the screen.
  T.Video(0x0083);
  EXPECT_EQ(T.M.Mem.Word(FarPtr(Segment(0xB800), Offset(0))), 0x1E41);
}

TEST(ModeSet, AModeTheAdapterLacksChangesNothing) {
  struct Case {
    DisplayProfile Display;
    uint8_t Mode;
  } Cases[] = {{DisplayProfile::Mda, 3},        {DisplayProfile::Cga, 7},
               {DisplayProfile::EgaMono, 3},    {DisplayProfile::EgaColour, 7},
               {DisplayProfile::McgaColour, 7}, {DisplayProfile::VgaColour, 0x20}};
  for (const Case& C : Cases) {
    Machine T(C.Display);
    uint8_t Before = T.M.Video.Mode;
    // The mode number alone is a whole AX: it fits in AL and leaves AH = 0, the mode-set function.
    T.Video(C.Mode);
    EXPECT_EQ(T.M.Video.Mode, Before) << int(C.Display) << " mode " << int(C.Mode);
  }
}

TEST(ModeSet, FortyColumnModesReportFortyColumns) {
  Machine T(DisplayProfile::Cga);
  T.Video(0x0001);
  // AH holds the columns and AL the mode: 2801h is 40 columns in mode 1.
  EXPECT_EQ(T.Video(0x0F00).AX, 0x2801);
  EXPECT_EQ(BiosDataArea(T.M.Mem).Columns(), 40);
}

TEST(Cursor, PositionAndShapeRoundTripThroughTheBiosDataArea) {
  Machine T(DisplayProfile::VgaColour);
  T.Video(0x0200, 0x0000, 0, 0x1810);  // row 24, column 16
  T.Video(0x0100, 0, 0x2000);          // hidden
  Registers R = T.Video(0x0300);
  EXPECT_EQ(R.DH(), 0x18);
  EXPECT_EQ(R.DL(), 0x10);
  EXPECT_EQ(R.CX, 0x2000);
  // Bit 5 of CH, set in 2000h, hides the cursor, yet its position must still be reported. The
  // shape 0607h has the bit clear and shows it again.
  EXPECT_FALSE(T.M.Screen().CursorVisible);
  EXPECT_EQ(T.M.Screen().CursorRow, 0x18);
  BiosDataArea Bda(T.M.Mem);
  EXPECT_EQ(Bda.CursorRow(0), 0x18);
  EXPECT_EQ(Bda.CursorColumn(0), 0x10);
  EXPECT_EQ(Bda.CursorType(), 0x2000);

  T.Video(0x0100, 0, 0x0607);
  EXPECT_TRUE(T.M.Screen().CursorVisible);
}

TEST(Cursor, EachPageKeepsItsOwnPosition) {
  Machine T(DisplayProfile::VgaColour);
  // BH selects the page, so 0300h is page 3; DX 0102h is row 1, column 2. Page 0 must stay at its
  // home position.
  T.Video(0x0200, 0x0300, 0, 0x0102);
  EXPECT_EQ(T.Video(0x0300, 0x0300).DX, 0x0102);
  EXPECT_EQ(T.Video(0x0300, 0x0000).DX, 0x0000);
  // A page the BIOS does not have is ignored.
  Registers Before;
  // The call asks for page 9, while pages run from 0 to 7. DX starts as 7777h so that a zeroed
  // reply would be noticed.
  Before.AX = 0x0300;
  Before.BX = 0x0900;
  Before.DX = 0x7777;
  Registers After = Before;
  T.M.Interrupt(0x10, After);
  EXPECT_TRUE(SameRegisters(Before, After));
}

TEST(VideoInterrupt, UnknownFunctionsLeaveEveryRegister) {
  Machine T(DisplayProfile::VgaColour);
  // 1A05h and 1C01h belong to functions that a VGA does answer with AL = 0, so the BIOS must check
  // the subfunction in AL as well as AH.
  for (int AX : {0x0400, 0x0E41, 0x1B00, 0x2000, 0xFF00, 0x1A05, 0x1C01}) {
    Registers Before;
    Before.AX = uint16_t(AX);
    Before.BX = 0x1234;
    Before.CX = 0x5678;
    Before.DX = 0x9ABC;
    Registers After = Before;
    T.M.Interrupt(0x10, After);
    EXPECT_TRUE(SameRegisters(Before, After)) << std::hex << AX;
  }
}

}  // namespace
}  // namespace platform
