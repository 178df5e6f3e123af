// The normal end: the exit-handler chain, then DOS ends the process.
#include "platform/pc/pc.h"
#include "platform/runtime/runtime.h"

namespace platform {

void Runtime::Halt(uint8_t Code) {
  ExitCode = Code;
  // Each handler may put back the one it replaced, so the pointer is taken and cleared
  // before the call.
  while (ExitHandler H = ExitProc) {
    ExitProc = nullptr;
    H(M_);
  }
  PendingIo_ = 0;
  Flush(Output);
  M_.DosServices.Terminate(ExitCode);
}

}  // namespace platform
