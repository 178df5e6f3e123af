// DOS (INT 21h) over the host: files, drives and directories, dates, the printer IOCTL,
// the environment. Drive C: is a host directory; names resolve case-insensitively.
#pragma once

namespace platform {

class Pc;

class Dos {
 public:
  explicit Dos(Pc& M) : M_(M) {}

 private:
  Pc& M_;
};

}  // namespace platform
