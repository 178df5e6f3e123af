// Keys and time for the console: the key test and read over the BIOS keyboard (INT 16h),
// the two-step report of extended keys, Ctrl+Break, and the delay.
#include "platform/pc/pc.h"

namespace platform {

void ConsoleDriver::CheckBreak() {
  if (M_.Keyboard.BreakPending) HandleBreak();
}

// Ctrl+Break ends the program through the normal end, so the exit handlers run.
void ConsoleDriver::HandleBreak() {
  M_.Keyboard.BreakPending = false;
  M_.Keyboard.Words.clear();
  PendingScanCode_ = -1;
  Write("^C\r\n");
  M_.Rt.Halt(255);
}

bool ConsoleDriver::KeyPressed() {
  if (PendingScanCode_ >= 0) return true;
  Registers R;
  R.SetAH(0x01);
  R.SetZero(true);  // no answer: no key
  M_.Interrupt(0x16, R);
  return !R.Zero();
}

uint8_t ConsoleDriver::ReadKey() {
  CheckBreak();
  if (PendingScanCode_ >= 0) {
    const auto Scan = uint8_t(PendingScanCode_);
    PendingScanCode_ = -1;
    return Scan;
  }
  Registers R;
  R.SetAH(0x00);
  M_.Interrupt(0x16, R);
  CheckBreak();  // the break may be the key just read
  const uint8_t Ch = R.AL(), Scan = R.AH();
  if (Ch == 0 || (Ch == 0xE0 && Scan != 0)) {
    PendingScanCode_ = Scan;
    return 0;
  }
  return Ch;
}

void ConsoleDriver::Delay(uint32_t Ms) {
  M_.Present();
  M_.Front.Pause(Ms);
}

}  // namespace platform
