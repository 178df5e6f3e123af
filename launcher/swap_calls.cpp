// The swap engine's small routines over DOS (INT 21h) and the EMS driver (INT 67h). They
// run only while the image is in place.
#include "launcher/program.h"
#include "launcher/swap_engine.h"

namespace launcher {
namespace {

constexpr uint16_t HiddenAndSystem = 0x06;

platform::Registers Call(launcher::Program& P, uint8_t Vector, platform::Registers R) {
  P.Pc.Interrupt(Vector, R);
  return R;
}

platform::Registers Dos(launcher::Program& P, platform::Registers R) {
  return Call(P, 0x21, R);
}

platform::Registers Emm(launcher::Program& P, platform::Registers R) {
  return Call(P, 0x67, R);
}

// DS:DX at the swap file's name: the counted string's characters, which a NUL ends.
platform::Registers NameCall(launcher::Program& P, uint16_t AX, uint16_t CX = 0) {
  // Skips the length byte of the counted string.
  const platform::FarPtr Name = P.Launcher.Swap.SwapFileName + 1;
  platform::Registers R;
  R.AX = AX;
  R.CX = CX;
  R.DS = Name.Seg.Value;
  R.DX = Name.Off.Value;
  return Dos(P, R);
}

}  // namespace

// Tries to open the driver's device name through DOS, so INT 67h is not raised before a driver is
// known to be there. The handle is closed again at once.
bool EmsPresent(launcher::Program& P) {
  const platform::FarPtr Device = P.Pc.Program.EmsDeviceName();
  platform::Registers R;
  R.AX = 0x3D02;
  R.DS = Device.Seg.Value;
  R.DX = Device.Off.Value;
  R = Dos(P, R);
  if (R.Carry()) return false;
  platform::Registers Close;
  Close.AX = 0x3E00;
  Close.BX = R.AX;
  Dos(P, Close);
  return true;
}

uint16_t EmsFrameSegment(launcher::Program& P) {
  platform::Registers R;
  R.AX = 0x4100;
  R = Emm(P, R);
  // AH is the driver's status, 0 for success. Failure is returned as segment 0, on which
  // PrepareSwap frees the pages and turns to the disk.
  return R.AH() == 0 ? R.BX : 0;
}

uint16_t EmsAllocate(launcher::Program& P, uint16_t Pages) {
  platform::Registers R;
  R.AX = 0x4300;
  R.BX = Pages;
  R = Emm(P, R);
  // FFFFh marks failure, since 0 could be a real handle. For an image of 300000 bytes PrepareSwap
  // asks for 19 pages of 16384.
  return R.AH() == 0 ? R.DX : 0xFFFF;
}

void EmsFree(launcher::Program& P, uint16_t Handle) {
  platform::Registers R;
  R.AX = 0x4500;
  R.DX = Handle;
  Emm(P, R);
}

char CurrentDriveLetter(launcher::Program& P) {
  platform::Registers R;
  R.AX = 0x1900;
  return char('A' + Dos(P, R).AL());
}

uint32_t DriveFreeBytes(launcher::Program& P, uint8_t Drive) {
  platform::Registers R;
  R.AX = 0x3600;
  // Drives count from 1 here, so C: is 3, while 19h above gives 2 for it.
  R.SetDL(Drive);
  R = Dos(P, R);
  if (R.AX == 0xFFFF) return 0xFFFFFFFF;
  // Sectors per cluster, bytes per sector and free clusters: 8 * 512 * 50000 is 204800000. The
  // cast comes first so that the whole product is 32 bits wide.
  return uint32_t(R.AX) * R.CX * R.BX;
}

bool CreateSwapFile(launcher::Program& P) {
  // Function 5Bh fails when the name exists, so another file is never overwritten. The handle is
  // stored only on success.
  platform::Registers R = NameCall(P, 0x5B00, HiddenAndSystem);
  if (R.Carry()) return false;
  P.Launcher.Swap.SwapFileHandle = R.AX;
  return true;
}

void DeleteSwapFile(launcher::Program& P) {
  platform::Registers Close;
  Close.AX = 0x3E00;
  Close.BX = P.Launcher.Swap.SwapFileHandle;
  // The order is close, clear the hidden and system attributes, delete. SwapFileName must still
  // hold the name used at creation; the results are not checked.
  Dos(P, Close);
  NameCall(P, 0x4301, 0);
  NameCall(P, 0x4100);
}

}  // namespace launcher
