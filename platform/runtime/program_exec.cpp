// Program execution as the run-time offers it, and the exchange of the interrupt vectors
// it took over at start-up. The vector table is the one at 0000:0000; the run-time's
// handlers lie in its code in the image, which the data area stands for here.
#include "platform/dos/dos_low_memory.h"
#include "platform/pc/pc.h"
#include "platform/runtime/runtime.h"

namespace platform {
namespace {

// The run-time's own handlers: division by zero, Ctrl+Break, Ctrl+C and critical errors.
constexpr uint8_t OwnVectors[] = {0x00, 0x1B, 0x23, 0x24};

// The execution area in the data area: the parameter block, the path, the tail, two FCBs.
constexpr uint16_t BlockAt = 0;
constexpr uint16_t PathAt = 14;
constexpr uint16_t PathBytes = 80;
constexpr uint16_t TailAt = PathAt + PathBytes;
constexpr uint16_t TailBytes = 128;
constexpr uint16_t FirstFcbAt = TailAt + TailBytes;
constexpr uint16_t SecondFcbAt = FirstFcbAt + 16;
constexpr uint16_t AreaBytes = SecondFcbAt + 16;
constexpr size_t PathMax = 79;
constexpr size_t TailMax = 126;

}  // namespace

void Runtime::TakeVectors() {
  Memory& Mem = M_.Mem;
  for (size_t I = 0; I < SavedVectorNumbers.size(); ++I)
    SavedVectors_[I] = GetVector(Mem, SavedVectorNumbers[I]);
  FarPtr Code = M_.Program.DataArea();
  for (uint8_t V : OwnVectors) SetVector(Mem, V, Code + uint16_t(V * 4));
}

void Runtime::SwapVectors() {
  Memory& Mem = M_.Mem;
  for (size_t I = 0; I < SavedVectorNumbers.size(); ++I) {
    FarPtr Current = GetVector(Mem, SavedVectorNumbers[I]);
    SetVector(Mem, SavedVectorNumbers[I], SavedVectors_[I]);
    SavedVectors_[I] = Current;
  }
}

uint16_t Runtime::Exec(std::string_view Path, std::string_view CommandLine) {
  if (ExecArea_.IsNull()) ExecArea_ = M_.Program.ReserveData(AreaBytes);
  if (ExecArea_.IsNull()) return ExecError = DosError::NotEnoughMemory;
  Memory& Mem = M_.Mem;
  const FarPtr A = ExecArea_;
  Path = Path.substr(0, PathMax);
  CommandLine = CommandLine.substr(0, TailMax);
  Mem.Fill(A, 0, AreaBytes);
  Mem.Write(A + PathAt, Path.data(), Path.size());
  Mem.SetByte(A + TailAt, uint8_t(CommandLine.size()));
  Mem.Write(A + uint16_t(TailAt + 1), CommandLine.data(), CommandLine.size());
  Mem.SetByte(A + uint16_t(TailAt + 1 + CommandLine.size()), 0x0D);

  Registers R;
  R.AX = 0x2901;  // the two file control blocks, leading separators skipped
  R.DS = A.Seg.Value;
  R.SI = uint16_t(A.Off.Value + TailAt + 1);
  R.ES = A.Seg.Value;
  R.DI = uint16_t(A.Off.Value + FirstFcbAt);
  M_.Interrupt(0x21, R);
  R.AX = 0x2901;
  R.DI = uint16_t(A.Off.Value + SecondFcbAt);
  M_.Interrupt(0x21, R);

  const uint16_t Environment = Mem.Word(FarPtr(M_.Program.PspSegment(), Offset(0x2C)));
  Mem.SetWord(A + BlockAt, Environment);
  auto SetFar = [&](uint16_t At, uint16_t Off) {
    Mem.SetWord(A + At, uint16_t(A.Off.Value + Off));
    Mem.SetWord(A + uint16_t(At + 2), A.Seg.Value);
  };
  SetFar(2, TailAt);
  SetFar(6, FirstFcbAt);
  SetFar(10, SecondFcbAt);

  R = Registers{};
  R.AX = 0x4B00;
  R.DS = A.Seg.Value;
  R.DX = uint16_t(A.Off.Value + PathAt);
  R.ES = A.Seg.Value;
  R.BX = uint16_t(A.Off.Value + BlockAt);
  M_.Interrupt(0x21, R);
  return ExecError = R.Carry() ? R.AX : 0;
}

}  // namespace platform
