// INT 21h drive, directory, clock, version and process-end functions.
#include "platform/dos/int21_handlers.h"
#include "platform/dos/int21_support.h"
#include "platform/pc/pc.h"

namespace platform {

void Int21SelectDrive(Pc& M, Registers& R) {
  R.SetAL(M.DosServices.SelectDrive(R.DL()));
}

void Int21CurrentDrive(Pc& M, Registers& R) {
  R.SetAL(M.DosServices.CurrentDrive());
}

void Int21ChangeDirectory(Pc& M, Registers& R) {
  if (uint16_t Code = M.DosServices.ChangeDirectory(ReadAsciiz(M.Mem, DsDx(R))))
    return Fail(R, Code);
  Succeed(R);
}

void Int21CurrentDirectory(Pc& M, Registers& R) {
  // DL: 0 the current drive, 1 A:, 2 B: ...
  uint8_t Drive = R.DL() == 0 ? M.DosServices.CurrentDrive() : uint8_t(R.DL() - 1);
  std::string Path;
  if (uint16_t Code = M.DosServices.CurrentDirectory(Drive, Path)) return Fail(R, Code);
  WriteAsciiz(M.Mem, DsSi(R), Path, 64);
  Succeed(R);
}

void Int21GetDate(Pc& M, Registers& R) {
  DosDateTime T = M.DosServices.Now();
  R.CX = T.Year;
  R.SetDH(T.Month);
  R.SetDL(T.Day);
  R.SetAL(T.DayOfWeek);
}

void Int21GetTime(Pc& M, Registers& R) {
  DosDateTime T = M.DosServices.Now();
  R.SetCH(T.Hour);
  R.SetCL(T.Minute);
  R.SetDH(T.Second);
  R.SetDL(T.Hundredths);
}

void Int21GetVersion(Pc&, Registers& R) {
  R.AX = 0x0005;  // DOS 5.00: major in AL, minor in AH
  R.BX = 0xFF00;  // MS-DOS, no serial number
  R.CX = 0;
}

void Int21Terminate(Pc& M, Registers& R) {
  M.DosServices.Terminate(R.AL());
}

}  // namespace platform
