// A CGA takes the whole mode-control byte for 80-column colour text (bit 5 the blink);
// an EGA or VGA BIOS toggles intensity and blinking through INT 10h function 1003h.
#include "screen/bright_background.h"

#include "platform/pc/pc.h"

namespace screen {

namespace {

constexpr uint16_t CgaModeControlPort = 0x3D8;
constexpr uint8_t CgaTextBlinkOff = 0x09;
constexpr uint8_t CgaTextBlinkOn = 0x29;

void ToggleIntensity(Screen& S, uint8_t Blink) {
  platform::Registers R;
  R.AX = 0x1003;
  R.SetBL(Blink);
  S.Machine->Interrupt(0x10, R);
}

void Switch(Screen& S, AdapterKind Kind, bool Blink) {
  switch (Kind) {
    case AdapterKind::CgaAdapter:
      S.Machine->PortOut(CgaModeControlPort, Blink ? CgaTextBlinkOn : CgaTextBlinkOff);
      break;
    case AdapterKind::EgaVgaAdapter:
      ToggleIntensity(S, Blink ? 0x01 : 0x00);
      break;
    default:
      break;
  }
}

}  // namespace

void SetBrightBackground(Screen& S, AdapterKind Kind) {
  Switch(S, Kind, false);
}

void RestoreBlink(Screen& S, AdapterKind Kind) {
  Switch(S, Kind, true);
}

}  // namespace screen
