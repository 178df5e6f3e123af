// The run-time library facilities the program uses: number conversion, file search and
// path expansion, record and text files, the pending I/O result, the exit-handler chain
// and the normal end, and the parameters from the command tail.
#pragma once

namespace platform {

class Pc;

class Runtime {
 public:
  explicit Runtime(Pc& M) : M_(M) {}

 private:
  Pc& M_;
};

}  // namespace platform
