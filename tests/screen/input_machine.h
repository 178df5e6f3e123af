// A machine with the real BIOS, console driver and headless front end, started up as the
// program starts its screen layer, for the key and line-input tests. Run catches the end
// of the process, so a key script that runs dry fails the test instead of hanging it.
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/profile.h"
#include "screen/screen.h"
#include "tests/support/machine_under_test.h"

namespace screen::test {

class InputMachine {
 public:
  explicit InputMachine(platform::MachineProfile Profile = {}) : T(Profile), S(T.M) {
    T.M.Console.Init();
    ScreenInit(S);
    WindowInit(S);
    InputInit(S);
  }

  // Runs Body with the script's keys; false when the process ended on the way.
  bool Run(std::string_view Keys, const std::function<void()>& Body) {
    T.Front.Script(Keys);
    return !T.Run([&](platform::Pc&) { Body(); }).Ended;
  }

  support::MachineUnderTest T;
  Screen S;
};

}  // namespace screen::test
