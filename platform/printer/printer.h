// The printer on LPT1: BIOS status (INT 17h) and the DOS device that writes to the host
// file or device the profile names. With no target the printer is not ready.
#pragma once

namespace platform {

class Pc;

class Printer {
 public:
  explicit Printer(Pc& M) : M_(M) {}

 private:
  Pc& M_;
};

}  // namespace platform
