// INT 67h: the expanded-memory functions, one small handler each, chosen by AH; AH comes
// back with the status. Without a driver nothing answers.
#include <array>

#include "platform/pc/pc.h"

namespace platform {
namespace {

// Carries INT 67h calls over to the machine's EmsServices. InstallEms hooks the interrupt only
// when the driver is present; Int67 then picks a handler from a table by AH, and the handler
// passes register values on and writes results back. Answer puts the status in AH, over the
// function number, and BX, DX or AL takes a result only when that status is None.
void Answer(Registers& R, uint8_t Status) {
  R.SetAH(Status);
}

void GetStatus(Pc& M, Registers& R) {
  Answer(R, M.EmsServices.InjectedStatus(EmsFunction::Status).value_or(EmsStatus::None));
}

void GetPageFrame(Pc& M, Registers& R) {
  uint16_t Segment = 0;
  uint8_t S = M.EmsServices.PageFrame(Segment);
  if (S == EmsStatus::None) R.BX = Segment;
  Answer(R, S);
}

void GetPageCounts(Pc& M, Registers& R) {
  // The two count getters return no status, so an injected failure is looked up here, before BX
  // and DX change.
  if (auto S = M.EmsServices.InjectedStatus(EmsFunction::PageCounts)) return Answer(R, *S);
  R.BX = M.EmsServices.FreePages();
  R.DX = M.EmsServices.TotalPages();
  Answer(R, EmsStatus::None);
}

void AllocatePages(Pc& M, Registers& R) {
  uint16_t Handle = 0;
  uint8_t S = M.EmsServices.Allocate(R.BX, Handle);
  if (S == EmsStatus::None) R.DX = Handle;
  Answer(R, S);
}

void MapPage(Pc& M, Registers& R) {
  Answer(R, M.EmsServices.Map(R.AL(), R.BX, R.DX));
}

void FreePages(Pc& M, Registers& R) {
  Answer(R, M.EmsServices.Free(R.DX));
}

void GetVersion(Pc& M, Registers& R) {
  if (auto S = M.EmsServices.InjectedStatus(EmsFunction::Version)) return Answer(R, *S);
  R.SetAL(0x32);  // LIM 3.2
  Answer(R, EmsStatus::None);
}

void SavePageMap(Pc& M, Registers& R) {
  Answer(R, M.EmsServices.SaveMap(R.DX));
}

void RestorePageMap(Pc& M, Registers& R) {
  Answer(R, M.EmsServices.RestoreMap(R.DX));
}

// The order matters: the index is AH minus 40h, so 44h gives 4, MapPage.
constexpr std::array<InterruptHandler, 9> Functions = {GetStatus,     GetPageFrame, GetPageCounts,
                                                       AllocatePages, MapPage,      FreePages,
                                                       GetVersion,    SavePageMap,  RestorePageMap};

void Int67(Pc& M, Registers& R) {
  const uint8_t F = R.AH();
  // With nine entries, 40h to 48h pass; 3Fh would index -1 and 49h one past the end.
  if (F < EmsFunction::Status || F >= EmsFunction::Status + Functions.size())
    return Answer(R, EmsStatus::UndefinedFunction);
  Functions[F - EmsFunction::Status](M, R);
}

}  // namespace

void InstallEms(Pc& M) {
  if (M.EmsServices.Present()) M.SetInterruptHandler(0x67, Int67);
}

}  // namespace platform
