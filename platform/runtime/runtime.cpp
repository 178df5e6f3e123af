// Placeholder bodies; the runtime room replaces this file.
#include "platform/runtime/runtime.h"

#include "platform/core/pc.h"

namespace platform {

void Runtime::Halt(uint8_t Code) {
  ExitCode = Code;
  while (ExitHandler H = ExitProc) {
    ExitProc = nullptr;
    H(M_);
  }
  M_.EndProcess(ExitCode);
}

uint16_t Runtime::IoResult() {
  uint16_t R = PendingIo_;
  PendingIo_ = 0;
  return R;
}

uint16_t Runtime::ParamCount() { return 0; }
std::string Runtime::ParamStr(uint16_t) { return {}; }

}  // namespace platform
