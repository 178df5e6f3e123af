// The machine under test, and the runner's catch of the process end.
#include "tests/support/machine_under_test.h"

namespace support {

namespace {

platform::MachineProfile WithDrive(platform::MachineProfile P, DriveC Choice,
                                   const TempDrive& Drive) {
  if (Choice == DriveC::Temporary) P.DriveCRoot = Drive.Root().string();
  return P;
}

}  // namespace

MachineUnderTest::MachineUnderTest(platform::MachineProfile Profile, DriveC Choice)
    : M(Front, WithDrive(std::move(Profile), Choice, Drive)) {}

RunOutcome MachineUnderTest::Run(const std::function<void(platform::Pc&)>& Body) {
  try {
    Body(M);
  } catch (const platform::ProcessEnd& End) {
    return {true, End.ExitCode, End.Reason};
  }
  return {};
}

}  // namespace support
