// Expanded memory (INT 67h) and its driver device "EMMXXXX0", present when the profile
// gives it a size.
#pragma once

namespace platform {

class Pc;

class Ems {
 public:
  explicit Ems(Pc& M) : M_(M) {}

 private:
  Pc& M_;
};

}  // namespace platform
