// INT 21h transfer area and file search functions.
#include "platform/dos/int21_handlers.h"
#include "platform/dos/int21_support.h"
#include "platform/pc/pc.h"

namespace platform {

void Int21SetTransferArea(Pc& M, Registers& R) {
  M.DosServices.SetTransferArea(DsDx(R));
}

void Int21GetTransferArea(Pc& M, Registers& R) {
  FarPtr Area = M.DosServices.TransferArea();
  R.ES = Area.Seg.Value;
  R.BX = Area.Off.Value;
}

// No search handle goes back in a register. The search's place is kept in the transfer area, which
// is why Int21FindNext passes no arguments.
void Int21FindFirst(Pc& M, Registers& R) {
  if (uint16_t Code = M.DosServices.FindFirst(ReadAsciiz(M.Mem, DsDx(R)), R.CX))
    return Fail(R, Code);
  // The entry found is not returned in registers, so AX only says that there was no error.
  R.AX = 0;
  Succeed(R);
}

void Int21FindNext(Pc& M, Registers& R) {
  if (uint16_t Code = M.DosServices.FindNext()) return Fail(R, Code);
  R.AX = 0;
  Succeed(R);
}

}  // namespace platform
