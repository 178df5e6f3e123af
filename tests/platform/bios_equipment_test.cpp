// INT 11h: the equipment word's video bits follow the adapter, the floppy bits the
// profile's floppy drives.
#include <gtest/gtest.h>

#include "platform/bios/bios.h"
#include "tests/platform/bios_test_machine.h"

namespace platform {
namespace {

TEST(EquipmentWord, FloppiesFollowTheProfile) {
  struct Case {
    const char* Floppies;
    bool Present;
    int Count;
  } Cases[] = {{"", false, 0}, {"A", true, 1}, {"ab", true, 2}, {"AD", true, 1}};
  for (const Case& C : Cases) {
    MachineProfile P;
    P.FloppyDrives = C.Floppies;
    uint16_t W = EquipmentWordOf(P);
    EXPECT_EQ((W & 1) != 0, C.Present) << C.Floppies;
    if (C.Present) {
      EXPECT_EQ(((W >> 6) & 3) + 1, C.Count) << C.Floppies;
    }
    EXPECT_EQ((W >> 14) & 3, 1) << "one printer port";
  }
}

TEST(EquipmentWord, InterruptReturnsItInAx) {
  MachineProfile P;
  P.Display = DisplayProfile::Mda;
  P.FloppyDrives = "A";
  testing::Machine T(P);
  Registers R;
  T.M.Interrupt(0x11, R);
  EXPECT_EQ(R.AX, EquipmentWordOf(P));
  EXPECT_EQ(R.AX & 0x30, 0x30);
}

}  // namespace
}  // namespace platform
