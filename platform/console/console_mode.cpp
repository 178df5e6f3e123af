// Start-up and text mode selection of the console: the attribute taken from the screen,
// the mode set through INT 10h with the 8x8 font for 43 or 50 rows, and the retrace flag,
// on in a colour text mode when no EGA or VGA BIOS answers.
#include "platform/pc/pc.h"

namespace platform {

namespace {

bool IsTextMode(uint8_t Mode) {
  return Mode <= 3 || Mode == 7;
}

uint8_t CurrentMode(Pc& M) {
  Registers R;
  R.SetAH(0x0F);
  R.SetAL(M.Video.Mode);  // no answer: the mode the hardware holds
  M.Interrupt(0x10, R);
  return R.AL();
}

bool EgaOrVgaAnswers(Pc& M) {
  Registers R;
  R.AX = 0x1A00;  // display combination: VGA and MCGA
  M.Interrupt(0x10, R);
  if (R.AL() == 0x1A) return true;
  R = {};
  R.SetAH(0x12);  // EGA information: BX changes when an EGA BIOS answers
  R.BX = 0x0010;
  M.Interrupt(0x10, R);
  return R.BX != 0x0010;
}

}  // namespace

void ConsoleDriver::DecideRetraceWait() {
  const uint8_t Mode = CurrentMode(M_);
  RetraceWait = Mode != 7 && !EgaOrVgaAnswers(M_);
}

void ConsoleDriver::Init() {
  const uint8_t Mode = CurrentMode(M_);
  uint8_t Attr = 0x07;
  if (IsTextMode(Mode)) {
    const Position P = Cursor();
    Attr = CellAt(P.Column, P.Row)[1];
  }
  StartAttr_ = Attr & 0x7F;
  TextAttr = StartAttr_;
  PendingScanCode_ = -1;
  if (!IsTextMode(Mode)) {
    SelectTextMode(3, false);
    return;
  }
  LastMode_ = Mode;
  LastFont8x8_ = M_.Video.Font8x8;
  FullScreenWindow();
  DecideRetraceWait();
}

void ConsoleDriver::SelectTextMode(uint8_t BiosMode, bool Font8x8) {
  if (!IsTextMode(BiosMode)) BiosMode = 3;
  Registers R;
  R.SetAH(0x00);
  R.SetAL(BiosMode);
  M_.Interrupt(0x10, R);
  if (Font8x8) {
    R = {};
    R.AX = 0x1112;  // load the ROM's 8x8 font: 43 rows on an EGA, 50 on a VGA
    R.SetBL(0);
    M_.Interrupt(0x10, R);
  }
  LastMode_ = BiosMode;
  LastFont8x8_ = Font8x8;
  TextAttr = StartAttr_;
  FullScreenWindow();
  DecideRetraceWait();
}

}  // namespace platform
