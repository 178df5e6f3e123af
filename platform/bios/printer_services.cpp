// INT 17h for LPT1 (DX = 0): 00h prints the character in AL, 01h initialises, 02h reads
// the status. Each returns the status byte of the Printer in AH; other printer numbers
// have no port and leave the registers alone.
#include <array>

#include "platform/bios/services.h"
#include "platform/pc/pc.h"

namespace platform {

namespace {

using PrinterFunction = void (*)(Pc&, Registers&);

void PrintCharacter(Pc& M, Registers& R) {
  uint8_t Ch = R.AL();
  bool Sent = M.Lpt1.Open() && M.Lpt1.Write(&Ch, 1);
  M.Lpt1.Close();
  R.SetAH(uint8_t(M.Lpt1.Status() | (Sent ? 0 : PrinterStatus::TimeOut)));
}

void Initialise(Pc& M, Registers& R) {
  R.SetAH(M.Lpt1.Status());
}
void ReadStatus(Pc& M, Registers& R) {
  R.SetAH(M.Lpt1.Status());
}

constexpr std::array<PrinterFunction, 3> Functions = {PrintCharacter, Initialise, ReadStatus};

void PrinterInterrupt(Pc& M, Registers& R) {
  if (R.DX != 0 || R.AH() >= Functions.size()) return;
  Functions[R.AH()](M, R);
}

}  // namespace

void InstallPrinterServices(Pc& M) {
  M.SetInterruptHandler(0x17, PrinterInterrupt);
}

}  // namespace platform
