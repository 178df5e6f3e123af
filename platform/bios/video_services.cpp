// INT 10h: the video functions the program and its console driver call, one small handler
// per function, chosen by AH from a table. A function the adapter lacks leaves every
// register as it was, which is how the probes tell the adapters apart.
#include <array>

#include "platform/bios/adapter.h"
#include "platform/bios/bios.h"
#include "platform/bios/services.h"
#include "platform/bios/video_state.h"
#include "platform/pc/pc.h"

namespace platform {

namespace {

using VideoFunction = void (*)(Pc&, Registers&, const AdapterTraits&);

// AH = 00h: set mode. AL bit 7 keeps video memory on adapters with an EGA-class BIOS.
void SetMode(Pc& M, Registers& R, const AdapterTraits& T) {
  uint8_t Mode = R.AL() & 0x7F;
  if (!T.SupportsMode(Mode)) return;
  bool Keep =
      (R.AL() & 0x80) != 0 && T.Family != AdapterFamily::Mda && T.Family != AdapterFamily::Cga;
  EnterMode(M, Mode, !Keep);
}

// AH = 01h: cursor type; CH bit 5 switches the cursor off.
void SetCursorType(Pc& M, Registers& R, const AdapterTraits&) {
  M.Video.CursorStart = R.CH();
  M.Video.CursorEnd = R.CL();
  SyncBiosDataArea(M);
}

// AH = 02h: cursor position of page BH.
void SetCursorPosition(Pc& M, Registers& R, const AdapterTraits&) {
  if (R.BH() >= M.Video.Cursor.size()) return;
  M.Video.Cursor[R.BH()] = {R.DL(), R.DH()};
  SyncBiosDataArea(M);
}

// AH = 03h: cursor position of page BH and the cursor type.
void ReadCursor(Pc& M, Registers& R, const AdapterTraits&) {
  if (R.BH() >= M.Video.Cursor.size()) return;
  const auto& C = M.Video.Cursor[R.BH()];
  R.SetDL(C.Column);
  R.SetDH(C.Row);
  R.SetCH(M.Video.CursorStart);
  R.SetCL(M.Video.CursorEnd);
}

// AH = 0Fh: AL mode, AH columns, BH active page.
void GetMode(Pc& M, Registers& R, const AdapterTraits&) {
  R.SetAL(M.Video.Mode);
  R.SetAH(ColumnsOfMode(M.Video.Mode));
  R.SetBH(M.Video.ActivePage);
}

// AH = 10h: palette functions; only AL = 03h (blink or intensity) changes anything here.
void PaletteFunctions(Pc& M, Registers& R, const AdapterTraits& T) {
  if (!T.HasBlinkToggle() || R.AL() != 0x03 || R.BL() > 1) return;
  M.Video.BlinkEnabled = R.BL() == 1;
  SyncBiosDataArea(M);
}

// AH = 11h: character generator. AL = 12h loads the 8x8 font (43 rows on an EGA, 50 on a
// VGA); AL = 11h (8x14) and 14h (8x16) go back to 25 rows.
void CharacterGenerator(Pc& M, Registers& R, const AdapterTraits& T) {
  uint8_t FontRows = T.Font8x8Rows();
  if (FontRows == 0) return;
  switch (R.AL()) {
    case 0x12:
      M.Video.Font8x8 = true;
      M.Video.Rows = FontRows;
      break;
    case 0x11:
    case 0x14:
      M.Video.Font8x8 = false;
      M.Video.Rows = 25;
      break;
    default:
      return;
  }
  SyncBiosDataArea(M);
}

// AH = 12h, BL = 10h: EGA information. BH 0 colour, 1 mono; BL memory (3: 256 KiB);
// CH feature bits, CL the configuration switches.
void EgaInformation(Pc&, Registers& R, const AdapterTraits& T) {
  if (!T.HasEgaBios()) return;
  R.SetBH(T.MonoMonitor ? 1 : 0);
  R.SetBL(0x03);
  R.SetCH(0x00);
  R.SetCL(T.MonoMonitor ? 0x0B : 0x09);
}

// AH = 12h, BL = 32h: enable or disable video addressing; AL = 12h when supported.
void VideoAddressing(Pc&, Registers& R, const AdapterTraits& T) {
  if (!T.HasVideoAddressing()) return;
  R.SetAL(0x12);
}

void AlternateSelect(Pc& M, Registers& R, const AdapterTraits& T) {
  switch (R.BL()) {
    case 0x10:
      EgaInformation(M, R, T);
      break;
    case 0x32:
      VideoAddressing(M, R, T);
      break;
    default:
      break;
  }
}

// AH = 1Ah, AL = 00h: display combination; BL the active display, BH no alternate.
void DisplayCombination(Pc&, Registers& R, const AdapterTraits& T) {
  if (!T.HasDisplayCombination() || R.AL() != 0x00) return;
  R.SetAL(0x1A);
  R.SetBL(T.DisplayCode);
  R.SetBH(0x00);
}

// AH = 1Ch, AL = 00h: size of the video state buffer for the states in CX (bit 0
// hardware, bit 1 BIOS data, bit 2 colour registers); BX in 64-byte blocks.
void VideoStateSize(Pc&, Registers& R, const AdapterTraits& T) {
  if (!T.HasStateBuffer() || R.AL() != 0x00) return;
  constexpr std::array<uint16_t, 3> BytesPerState = {0x46, 0x3A, 0x303};
  uint32_t Bytes = 0;
  for (size_t Bit = 0; Bit < BytesPerState.size(); ++Bit)
    if (R.CX & (1u << Bit)) Bytes += BytesPerState[Bit];
  R.SetAL(0x1C);
  R.BX = uint16_t((Bytes + 63) / 64);
}

constexpr std::array<VideoFunction, 0x20> Functions = [] {
  std::array<VideoFunction, 0x20> F{};
  F[0x00] = SetMode;
  F[0x01] = SetCursorType;
  F[0x02] = SetCursorPosition;
  F[0x03] = ReadCursor;
  F[0x0F] = GetMode;
  F[0x10] = PaletteFunctions;
  F[0x11] = CharacterGenerator;
  F[0x12] = AlternateSelect;
  F[0x1A] = DisplayCombination;
  F[0x1C] = VideoStateSize;
  return F;
}();

void VideoInterrupt(Pc& M, Registers& R) {
  if (R.AH() >= Functions.size()) return;
  if (VideoFunction F = Functions[R.AH()]) F(M, R, TraitsOf(M.Profile.Display));
}

}  // namespace

void InstallVideoServices(Pc& M) {
  M.SetInterruptHandler(0x10, VideoInterrupt);
}

}  // namespace platform
