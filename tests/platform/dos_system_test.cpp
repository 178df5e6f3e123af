// INT 21h date, time, version and the process end through function 4Ch.
#include "platform/dos/dos.h"
#include "tests/platform/dos_test_machine.h"

namespace platform::testing {
namespace {

using DosSystem = DosMachine;

// Checks what the system functions leave in the registers, and how a process ends. The date and
// time come from the host clock unless SetFixedClock() has replaced it, which is what allows exact
// values here. The end of a process reaches the caller as a ProcessEnd exception thrown through
// Int21(), and the machine can still be called afterwards.
TEST_F(DosSystem, DateAndTimeInRegisters) {
  DosDateTime T;
  T.Year = 1994;
  T.Month = 3;
  T.Day = 15;
  T.DayOfWeek = 2;
  T.Hour = 13;
  T.Minute = 45;
  T.Second = 7;
  T.Hundredths = 50;
  M->DosServices.SetFixedClock(T);
  Registers R;
  R.AX = 0x2A00;
  R = Int21(R);
  EXPECT_EQ(R.CX, 1994);
  EXPECT_EQ(R.DH(), 3);
  EXPECT_EQ(R.DL(), 15);
  EXPECT_EQ(R.AL(), 2);
  R.AX = 0x2C00;
  R = Int21(R);
  EXPECT_EQ(R.CH(), 13);
  EXPECT_EQ(R.CL(), 45);
  EXPECT_EQ(R.DH(), 7);
  EXPECT_EQ(R.DL(), 50);
}

TEST_F(DosSystem, TheDateFollowsTheHostClock) {
  std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  Registers R;
  R.AX = 0x2A00;
  R = Int21(R);
  // The host clock is read before the call, so a year may turn in between; hence the tolerance of
  // one.
  EXPECT_NEAR(R.CX, Local.tm_year + 1900, 1);
  EXPECT_GE(R.DH(), 1);
  EXPECT_LE(R.DH(), 12);
  EXPECT_LE(R.AL(), 6);
}

TEST_F(DosSystem, VersionIsFive) {
  Registers R;
  R.AX = 0x3000;
  R = Int21(R);
  EXPECT_EQ(R.AL(), 5);
  EXPECT_EQ(R.AH(), 0);
}

TEST_F(DosSystem, UnknownFunctionsLeaveTheRegisters) {
  Registers R;
  R.AX = 0x6C00;
  R.BX = 0x1234;
  // Starting with clear flags makes a carry set by the call show up in the comparison below.
  R.Flags = 0;
  Registers After = Int21(R);
  EXPECT_EQ(After.AX, R.AX);
  EXPECT_EQ(After.BX, R.BX);
  EXPECT_EQ(After.Flags, R.Flags);
}

TEST_F(DosSystem, TerminateEndsTheProcessWithItsCodeAndClosesFiles) {
  uint16_t H = Create("OPEN.TXT").AX;
  bool ExitHandlerRan = false;
  // A static pointer can be used in the lambda without a capture. It is set on each run because
  // the flag it points to is a local.
  static bool* Ran = nullptr;
  Ran = &ExitHandlerRan;
  M->Rt.ExitProc = [](Pc&) { *Ran = true; };
  Registers R;
  // The low byte of AX is the exit code, here FEh.
  R.AX = 0x4CFE;
  try {
    Int21(R);
    FAIL() << "the process did not end";
  } catch (const ProcessEnd& E) {
    EXPECT_EQ(E.ExitCode, 0xFE);
    EXPECT_EQ(E.Reason, EndReason::Normal);
  }
  EXPECT_FALSE(ExitHandlerRan) << "DOS itself runs no exit handler";
  EXPECT_EQ(Close(H).AX, DosError::InvalidHandle) << "the handles were closed";
}

}  // namespace
}  // namespace platform::testing
