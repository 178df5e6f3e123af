// The pending I/O result, and the operations common to both kinds of file variable.
#include "platform/runtime/runtime.h"

#include "platform/pc/pc.h"

namespace platform {

uint16_t Runtime::IoResult() {
  uint16_t R = PendingIo_;
  PendingIo_ = 0;
  return R;
}

// The first failure wins: later codes are dropped until IoResult clears it. Codes in the critical
// range are moved up by CriticalBase, others are kept as they are.
void Runtime::NoteIo(uint16_t Code) {
  if (Code == 0 || PendingIo_ != 0) return;
  bool Critical = Code >= DosError::WriteProtect && Code <= DosError::LastCritical;
  PendingIo_ = Critical ? uint16_t(Code + IoError::CriticalBase) : Code;
}

bool Runtime::CheckAssigned(FileState State) {
  if (State != FileState::Unassigned) return true;
  NoteIo(IoError::NotAssigned);
  return false;
}

// Shared by both kinds of file variable, since only the state and the name matter here.
void Runtime::EraseName(FileState State, const std::string& Name) {
  if (!Idle() || !CheckAssigned(State)) return;
  NoteIo(M_.DosServices.Delete(Name));
}

void Runtime::Erase(RecordFile& F) {
  EraseName(F.State, F.Name);
}
void Runtime::Erase(TextFile& T) {
  EraseName(T.State, T.Name);
}

// Returns the DOS code directly, so it runs even while a result is pending and leaves that result
// alone.
uint16_t Runtime::GetFAttr(const RecordFile& F, uint16_t& Attributes) {
  return M_.DosServices.GetAttributes(F.Name, Attributes);
}

uint16_t Runtime::GetFAttr(const TextFile& T, uint16_t& Attributes) {
  return M_.DosServices.GetAttributes(T.Name, Attributes);
}

}  // namespace platform
