// The bright-background switch per adapter kind: the CGA mode-control port, the EGA/VGA
// BIOS toggle, and nothing at all for a monochrome adapter or an unknown kind.
#include <gtest/gtest.h>

#include "fake_machine.h"

namespace screen::test {
namespace {

// Matches the whole of AX, so the tests can ask about the blink toggle alone while other INT 10h
// calls sit in the same log.
std::vector<VideoCall> ToggleCalls(const FakeState& Fake) {
  std::vector<VideoCall> Out;
  for (const VideoCall& C : Fake.VideoCalls) {
    if (C.AX == 0x1003) Out.push_back(C);
  }
  return Out;
}

TEST(BrightBackground, EachKindUsesItsOwnHardware) {
  struct Case {
    AdapterKind Kind;
    std::vector<uint8_t> PortOnSwitch, PortOnRestore;
    int BiosCalls;
  };
  const Case Cases[] = {
      {AdapterKind::CgaAdapter, {0x09}, {0x29}, 0},
      {AdapterKind::EgaVgaAdapter, {}, {}, 1},
      {AdapterKind::MonoAdapter, {}, {}, 0},
      {AdapterKind{0}, {}, {}, 0},
      {AdapterKind{4}, {}, {}, 0},
  };
  for (const Case& C : Cases) {
    FakeMachine F;
    SetBrightBackground(*F.S, C.Kind);
    EXPECT_EQ(F.Fake.ModeControlWrites, C.PortOnSwitch) << int(C.Kind);
    auto Calls = ToggleCalls(F.Fake);
    // Fatal on a mismatch, because Calls[0] is read next and must exist.
    ASSERT_EQ(int(Calls.size()), C.BiosCalls);
    if (C.BiosCalls) {
      EXPECT_EQ(Calls[0].BX & 0xFF, 0x00);
    }
    // Both logs are emptied so the restore is judged alone; otherwise the CGA row would read 09h,
    // 29h instead of just 29h.
    F.Fake.ModeControlWrites.clear();
    F.Fake.VideoCalls.clear();
    RestoreBlink(*F.S, C.Kind);
    EXPECT_EQ(F.Fake.ModeControlWrites, C.PortOnRestore) << int(C.Kind);
    Calls = ToggleCalls(F.Fake);
    ASSERT_EQ(int(Calls.size()), C.BiosCalls);
    if (C.BiosCalls) {
      EXPECT_EQ(Calls[0].BX & 0xFF, 0x01);
    }
    // ToggleCalls sees AX 1003h only, so this also rules out other video calls during the restore
    // on these kinds.
    if (C.Kind != AdapterKind::EgaVgaAdapter) {
      EXPECT_TRUE(F.Fake.VideoCalls.empty());
    }
  }
}

// Looks at the resulting state, not the number of calls: a switch that flipped the state would
// have blinking on again after the second call.
TEST(BrightBackground, SwitchingTwiceIsSwitchingOnce) {
  FakeMachine F;
  SetBrightBackground(*F.S, AdapterKind::EgaVgaAdapter);
  SetBrightBackground(*F.S, AdapterKind::EgaVgaAdapter);
  EXPECT_FALSE(F.M->Video.BlinkEnabled);
  RestoreBlink(*F.S, AdapterKind::EgaVgaAdapter);
  EXPECT_TRUE(F.M->Video.BlinkEnabled);
}

}  // namespace
}  // namespace screen::test
