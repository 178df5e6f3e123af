// INT 16h and INT 28h with keys from a scripted front end: the blocking read shows the
// screen and waits, the peek takes a waiting host key without consuming it, and the idle
// call counts and lets the front end wait.
#include <gtest/gtest.h>

#include "tests/platform/bios_test_machine.h"

namespace platform {
namespace {

using testing::Machine;

Registers Keyboard(Pc& M, uint16_t AX) {
  Registers R;
  R.AX = AX;
  M.Interrupt(0x16, R);
  return R;
}

TEST(KeyboardRead, WaitsForTheFrontEndAndShowsTheScreenFirst) {
  Machine T;
  T.Front.Keys = {0x1E61, 0x4800};
  EXPECT_EQ(Keyboard(T.M, 0x0000).AX, 0x1E61);
  EXPECT_EQ(T.Front.Presents, 1);
  EXPECT_EQ(T.Front.Timeouts.back(), -1);
  EXPECT_EQ(Keyboard(T.M, 0x1000).AX, 0x4800);
  EXPECT_EQ(T.Front.Presents, 2);
}

TEST(KeyboardRead, ABufferedKeyIsReturnedWithoutAsking) {
  Machine T;
  T.M.Keyboard.Words.push_back(0x1C0D);
  EXPECT_EQ(Keyboard(T.M, 0x0000).AX, 0x1C0D);
  EXPECT_EQ(T.Front.Presents, 0);
  EXPECT_TRUE(T.Front.Timeouts.empty());
}

TEST(KeyboardRead, AClosedScriptEndsTheProcess) {
  Machine T;
  try {
    Keyboard(T.M, 0x0000);
    FAIL() << "the read returned";
  } catch (const ProcessEnd& End) {
    EXPECT_EQ(End.ExitCode, 0xFF);
    EXPECT_EQ(End.Reason, EndReason::ScriptExhausted);
  }
}

TEST(KeyboardPeek, ReportsAWaitingKeyAndLeavesIt) {
  Machine T;
  T.Front.Keys = {0x011B};
  Registers R = Keyboard(T.M, 0x0100);
  EXPECT_FALSE(R.Zero());
  EXPECT_EQ(R.AX, 0x011B);
  EXPECT_EQ(T.Front.Timeouts.back(), 0);
  R = Keyboard(T.M, 0x0100);
  EXPECT_FALSE(R.Zero());
  EXPECT_EQ(R.AX, 0x011B);
  EXPECT_EQ(Keyboard(T.M, 0x0000).AX, 0x011B);
}

TEST(KeyboardPeek, SetsZeroWhenNoKeyWaits) {
  struct NoKeyYet : testing::ScriptedFrontEnd {
    KeyResult NextKey(int, uint16_t&) override { return KeyResult::Timeout; }
  } Front;
  Pc M(Front);
  Registers R;
  R.AX = 0x0100;
  R.Flags = 0;
  M.Interrupt(0x16, R);
  EXPECT_TRUE(R.Zero());
  EXPECT_EQ(R.AX, 0x0100);
}

TEST(KeyboardFunctions, OldFunctionsTurnGreyKeysIntoPlainExtendedKeys) {
  Machine T;
  T.M.Keyboard.Words = {0x48E0, 0x48E0, 0x00E0};
  EXPECT_EQ(Keyboard(T.M, 0x0100).AX, 0x4800);
  EXPECT_EQ(Keyboard(T.M, 0x1100).AX, 0x48E0);
  EXPECT_EQ(Keyboard(T.M, 0x0000).AX, 0x4800);
  EXPECT_EQ(Keyboard(T.M, 0x1000).AX, 0x48E0);
  EXPECT_EQ(Keyboard(T.M, 0x0000).AX, 0x00E0);  // Alt+224 typed: a character
}

TEST(KeyboardFunctions, ShiftFlagsAreClear) {
  Machine T;
  EXPECT_EQ(Keyboard(T.M, 0x0200).AL(), 0);
}

TEST(Idle, CountsAndLetsTheFrontEndWaitForAKey) {
  Machine T;
  T.Front.Keys = {0x1E61};
  Registers R;
  T.M.Interrupt(0x28, R);
  EXPECT_EQ(T.M.IdleCalls, 1u);
  EXPECT_EQ(T.Front.Presents, 1);
  EXPECT_LT(T.Front.Timeouts.back(), 0) << "nothing is pending: the wait has no limit";
  EXPECT_EQ(T.M.Keyboard.Words.size(), 1u);
  // With a key buffered it only counts.
  T.M.Interrupt(0x28, R);
  EXPECT_EQ(T.M.IdleCalls, 2u);
  EXPECT_EQ(T.Front.Presents, 1);
  EXPECT_EQ(T.Front.Timeouts.size(), 1u);
}

TEST(Idle, AKeyWaitLoopEndsOnTheScriptedKey) {
  Machine T;
  T.Front.Keys = {0x3B00};
  // The screen code's loop: idle, then test for a key, until one waits.
  int Rounds = 0;
  for (;;) {
    ++Rounds;
    Registers I;
    T.M.Interrupt(0x28, I);
    if (!Keyboard(T.M, 0x0100).Zero()) break;
  }
  EXPECT_EQ(Rounds, 1);
  EXPECT_EQ(Keyboard(T.M, 0x0000).AX, 0x3B00);
}

}  // namespace
}  // namespace platform
