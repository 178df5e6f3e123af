// A fresh simulated PC for one test: a scripted headless front end, a Pc built with the
// given profile and, unless asked otherwise, a temporary directory as drive C:. Run calls
// a body and catches the process end, the way the program's runner does.
//
//   support::MachineUnderTest T;
//   T.Front.Script("F<wait 100>hello<Enter>");
//   support::RunOutcome R = T.Run([](platform::Pc& M) { ... });
//   EXPECT_EQ(R.ExitCode, 0);
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/profile.h"
#include "platform/frontend/headless_front_end.h"
#include "platform/pc/pc.h"
#include "tests/support/temp_drive.h"

namespace support {

enum class DriveC : uint8_t {
  Temporary,      // drive C: is Drive, a fresh temporary directory
  AsProfileSays,  // the profile's DriveCRoot stands
};

struct RunOutcome {
  bool Ended = false;  // the process ended (ProcessEnd); false when the body returned
  uint8_t ExitCode = 0;
  platform::EndReason Reason = platform::EndReason::Normal;
};

class MachineUnderTest {
 public:
  explicit MachineUnderTest(platform::MachineProfile Profile = {},
                            DriveC Drive = DriveC::Temporary);

  TempDrive Drive;
  platform::HeadlessFrontEnd Front;
  platform::Pc M;

  RunOutcome Run(const std::function<void(platform::Pc&)>& Body);
};

}  // namespace support
