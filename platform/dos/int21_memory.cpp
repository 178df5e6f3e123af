// INT 21h memory, process and vector functions: registers to the host-level methods.
#include "platform/dos/dos_low_memory.h"
#include "platform/dos/int21_handlers.h"
#include "platform/dos/int21_support.h"
#include "platform/pc/pc.h"

namespace platform {

void Int21AllocateMemory(Pc& M, Registers& R) {
  Segment Block;
  uint16_t Largest = 0;
  if (uint16_t Code = M.DosServices.AllocateMemory(R.BX, Block, Largest)) {
    // A failed request reports in BX the largest block that could be had. Programs use this by
    // asking for FFFFh paragraphs on purpose and then requesting the size they are told.
    R.BX = Largest;
    return Fail(R, Code);
  }
  R.AX = Block.Value;
  Succeed(R);
}

void Int21FreeMemory(Pc& M, Registers& R) {
  if (uint16_t Code = M.DosServices.FreeMemory(Segment(R.ES))) return Fail(R, Code);
  Succeed(R);
}

void Int21ResizeMemory(Pc& M, Registers& R) {
  uint16_t Largest = 0;
  if (uint16_t Code = M.DosServices.ResizeMemory(Segment(R.ES), R.BX, Largest)) {
    // BX changes only on failure, as in Int21AllocateMemory; after success it still holds the size
    // asked for.
    R.BX = Largest;
    return Fail(R, Code);
  }
  Succeed(R);
}

void Int21Exec(Pc& M, Registers& R) {
  if (R.AL() != 0x00) return Fail(R, DosError::InvalidFunction);
  std::string Program = ReadAsciiz(M.Mem, DsDx(R));
  if (uint16_t Code = M.DosServices.Exec(Program, FarPtr(Segment(R.ES), Offset(R.BX))))
    return Fail(R, Code);
  Succeed(R);
}

// There is no failure to report, so the carry flag is left alone.
void Int21ReturnCode(Pc& M, Registers& R) {
  R.AX = M.DosServices.ChildReturnCode();
}

void Int21SetVector(Pc& M, Registers& R) {
  SetVector(M.Mem, R.AL(), DsDx(R));
}

void Int21GetVector(Pc& M, Registers& R) {
  FarPtr V = GetVector(M.Mem, R.AL());
  R.ES = V.Seg.Value;
  R.BX = V.Off.Value;
}

}  // namespace platform
