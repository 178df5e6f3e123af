// The display ports: the status port's moving bits end every retrace wait, and the
// mode-control register's blink bit acts on the adapters that have the register.
#include <gtest/gtest.h>

#include "platform/bios/bios.h"
#include "tests/platform/bios_test_machine.h"

namespace platform {
namespace {

using testing::Machine;

// The wait before one video access: in vertical retrace go at once; while a retrace is
// under way poll again; then poll until the next retrace begins. Returns the reads.
int RetraceWait(Pc& M, uint16_t Port, int Limit) {
  int Reads = 0;
  for (;;) {
    ++Reads;
    uint8_t S = M.PortIn(Port);
    if (S & 0x08) return Reads;
    if (S & 0x01) {
      if (Reads > Limit) return -1;
      continue;
    }
    break;
  }
  while (!(M.PortIn(Port) & 0x01)) {
    if (++Reads > Limit) return -1;
  }
  return Reads + 1;
}

TEST(StatusPort, EveryRetraceWaitEndsWithinAFewReads) {
  Machine T(DisplayProfile::Cga);
  // Start the wait from every phase of the port's cycle.
  for (int Start = 0; Start < 40; ++Start) {
    T.M.Video.StatusReads = uint32_t(Start);
    int Reads = RetraceWait(T.M, 0x3DA, 100);
    EXPECT_GT(Reads, 0) << "from read " << Start;
    EXPECT_LE(Reads, 6) << "from read " << Start;
  }
}

TEST(StatusPort, RetraceBitIsSetOnSomeReadsAndClearOnOthers) {
  Machine T(DisplayProfile::Cga);
  int Set = 0, Vertical = 0;
  for (int I = 0; I < 64; ++I) {
    uint8_t S = T.M.PortIn(0x3DA);
    Set += S & 0x01;
    Vertical += (S & 0x08) ? 1 : 0;
    if (S & 0x08) {
      EXPECT_TRUE(S & 0x01);
    }
  }
  EXPECT_GT(Set, 0);
  EXPECT_LT(Set, 64);
  EXPECT_GT(Vertical, 0);
  EXPECT_LT(Vertical, Set);
}

TEST(StatusPort, LiesWhereTheAdapterHasIt) {
  struct Case {
    DisplayProfile Display;
    uint16_t Status, Absent;
  } Cases[] = {{DisplayProfile::Cga, 0x3DA, 0x3BA},       {DisplayProfile::VgaColour, 0x3DA, 0x3BA},
               {DisplayProfile::EgaColour, 0x3DA, 0x3BA}, {DisplayProfile::McgaMono, 0x3DA, 0x3BA},
               {DisplayProfile::Mda, 0x3BA, 0x3DA},       {DisplayProfile::EgaMono, 0x3BA, 0x3DA},
               {DisplayProfile::VgaMono, 0x3BA, 0x3DA}};
  for (const Case& C : Cases) {
    Machine T(C.Display);
    EXPECT_GT(RetraceWait(T.M, C.Status, 100), 0) << int(C.Display);
    // Nothing answers at the other address: the open bus reads FFh.
    EXPECT_EQ(T.M.PortIn(C.Absent), 0xFF) << int(C.Display);
  }
}

TEST(ModeControlPort, BlinkBitSwitchesBrightBackgroundsOnACga) {
  Machine T(DisplayProfile::Cga);
  T.M.PortOut(0x3D8, 0x09);
  EXPECT_TRUE(T.M.Screen().BrightBackgrounds);
  EXPECT_EQ(T.M.Video.CgaModeControl, 0x09);
  EXPECT_EQ(BiosDataArea(T.M.Mem).ModeControl(), 0x09);
  T.M.PortOut(0x3D8, 0x09);
  EXPECT_TRUE(T.M.Screen().BrightBackgrounds);
  T.M.PortOut(0x3D8, 0x29);
  EXPECT_FALSE(T.M.Screen().BrightBackgrounds);
}

TEST(ModeControlPort, AVgaIgnoresTheBlinkBitThere) {
  Machine T(DisplayProfile::VgaColour);
  T.M.PortOut(0x3D8, 0x09);
  EXPECT_FALSE(T.M.Screen().BrightBackgrounds);
}

TEST(ModeControlPort, AMonochromeAdapterHasNoneAtTheColourAddress) {
  Machine T(DisplayProfile::Mda);
  T.M.PortOut(0x3D8, 0x09);
  EXPECT_FALSE(T.M.Screen().BrightBackgrounds);
  EXPECT_TRUE(T.M.Screen().Monochrome);
}

}  // namespace
}  // namespace platform
