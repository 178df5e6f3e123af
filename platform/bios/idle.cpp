// INT 28h, the DOS idle call a program makes while it waits for a key. It counts the calls
// and, when no key is buffered, shows the screen and lets the front end wait for a key,
// so a key-waiting loop sleeps instead of spinning.
#include "platform/bios/bios.h"
#include "platform/bios/services.h"
#include "platform/pc/pc.h"

namespace platform {

namespace {

void IdleInterrupt(Pc& M, Registers&) {
  ++M.IdleCalls;
  if (!M.Keyboard.Words.empty()) return;
  M.Present();
  M.FillKeyboard(IdleWaitMs);
}

}  // namespace

void InstallIdleService(Pc& M) {
  M.SetInterruptHandler(0x28, IdleInterrupt);
}

}  // namespace platform
