// The run-time library facilities the program uses: number conversion, file search and
// path expansion, record and text files, the pending I/O result, the exit-handler chain
// and the normal end, and the parameters from the command tail.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class Pc;

// An exit handler; the chain is one pointer, and each handler puts back the one it replaced.
using ExitHandler = void (*)(Pc&);

class Runtime {
 public:
  explicit Runtime(Pc& M) : M_(M) {}

  // The head of the exit-handler chain; the normal end calls handlers until it is null.
  ExitHandler ExitProc = nullptr;
  uint8_t ExitCode = 0;

  // The normal end: runs the exit-handler chain, then ends the process with ExitCode.
  [[noreturn]] void Halt(uint8_t Code);

  // Takes and clears the pending result of the last file operation (0: none).
  uint16_t IoResult();

  // Parameters from the command tail in the program segment prefix.
  uint16_t ParamCount();
  std::string ParamStr(uint16_t Index);  // 0: the program's DOS path

 private:
  Pc& M_;
  uint16_t PendingIo_ = 0;
};

}  // namespace platform
