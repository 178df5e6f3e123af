// The swapped run: the image copied out to the EMS pages or the swap file, the program's
// block shrunk to the resident head, the child run, the block grown back and the image
// copied back. Once the copy-out has begun nothing but the head is read: what the run
// needs is in its work area first. A failure before the shrink returns 1 with the image
// still in place; a failure after the child, when the image is not whole, ends the
// process through DOS at once (255, 254, 253), with no exit handler run.
#include <algorithm>
#include <vector>

#include "launcher/program.h"
#include "launcher/swap_engine.h"
#include "launcher/swap_work_area.h"
#include "platform/machine/memory_control_block.h"

namespace launcher {
namespace {

constexpr uint32_t FileBlockBytes = 32768;
constexpr uint32_t EmsBlockBytes = 16384;
constexpr uint16_t FileBlockParagraphs = 0x800;
constexpr uint16_t EmsBlockParagraphs = 0x400;
constexpr size_t PathMax = 63;
constexpr size_t TailMax = 126;
constexpr uint8_t CannotRegrow = 255;
constexpr uint8_t CannotReadBack = 254;
constexpr uint8_t CannotMapBack = 253;

platform::Registers Dos(launcher::Program& P, platform::Registers R) {
  P.Pc.Interrupt(0x21, R);
  return R;
}

platform::Registers Emm(launcher::Program& P, uint16_t AX, uint16_t BX, uint16_t DX) {
  platform::Registers R;
  R.AX = AX;
  R.BX = BX;
  R.DX = DX;
  P.Pc.Interrupt(0x67, R);
  return R;
}

[[noreturn]] void EndAtOnce(launcher::Program& P, uint8_t Code) {
  platform::Registers R;
  R.AX = uint16_t(0x4C00 | Code);
  Dos(P, R);
  P.Pc.EndProcess(Code);  // DOS does not come back from 4Ch
}

platform::FarPtr NextBlock(platform::FarPtr Block, uint16_t Paragraphs) {
  return platform::FarPtr(platform::Segment(uint16_t(Block.Seg.Value + Paragraphs)),
                          platform::Offset(Block.Off.Value));
}

void CopyBytes(platform::Memory& Mem, platform::FarPtr From, platform::FarPtr To, uint32_t Count) {
  std::vector<uint8_t> Buffer(Count);
  Mem.Read(From, Buffer.data(), Count);
  Mem.Write(To, Buffer.data(), Count);
}

bool SeekToStart(launcher::Program& P, uint16_t Handle) {
  platform::Registers R;
  R.AX = 0x4200;
  R.BX = Handle;
  return !Dos(P, R).Carry();
}

// One block between the image and the swap file; false on a failure or a short count.
bool MoveFileBlock(launcher::Program& P, uint8_t Function, uint16_t Handle, platform::FarPtr Block,
                   uint16_t Count) {
  platform::Registers R;
  R.SetAH(Function);
  R.BX = Handle;
  R.CX = Count;
  R.DS = Block.Seg.Value;
  R.DX = Block.Off.Value;
  R = Dos(P, R);
  return !R.Carry() && R.AX == Count;
}

bool CopyOutToFile(launcher::Program& P, SwapWorkArea& W) {
  const uint16_t Handle = W.FileHandleCopy();
  if (!SeekToStart(P, Handle)) return false;
  platform::FarPtr Block = P.Pc.Program.ImageStart();
  do {
    const uint32_t Size = std::min(FileBlockBytes, W.BytesLeft());
    W.SetBytesLeft(W.BytesLeft() - Size);
    if (!MoveFileBlock(P, 0x40, Handle, Block, uint16_t(Size))) return false;
    Block = NextBlock(Block, FileBlockParagraphs);
  } while (W.BytesLeft() != 0);
  W.SetImageInEms(0);
  // Closing a duplicate makes DOS write the buffers and the directory entry; the handle
  // itself stays open for the read-back.
  platform::Registers Dup;
  Dup.AX = 0x4500;
  Dup.BX = Handle;
  Dup = Dos(P, Dup);
  if (!Dup.Carry()) {
    platform::Registers Close;
    Close.AX = 0x3E00;
    Close.BX = Dup.AX;
    Dos(P, Close);
  }
  return true;
}

bool CopyOutToEms(launcher::Program& P, SwapWorkArea& W) {
  const uint16_t Handle = W.EmsHandleCopy();
  const platform::FarPtr Frame(platform::Segment(W.FrameSegmentCopy()), platform::Offset(0));
  Emm(P, 0x4700, 0, Handle);
  platform::FarPtr Block = P.Pc.Program.ImageStart();
  for (uint16_t Page = 0; W.BytesLeft() != 0; ++Page) {
    if (Emm(P, 0x4400, Page, Handle).AH() != 0) {
      Emm(P, 0x4800, 0, Handle);
      return false;
    }
    const uint32_t Size = std::min(EmsBlockBytes, W.BytesLeft());
    W.SetBytesLeft(W.BytesLeft() - Size);
    CopyBytes(P.Pc.Mem, Block, Frame, Size);
    Block = NextBlock(Block, EmsBlockParagraphs);
  }
  Emm(P, 0x4800, 0, Handle);
  W.SetImageInEms(1);
  return true;
}

void CopyBackFromFile(launcher::Program& P, SwapWorkArea& W) {
  const uint16_t Handle = W.FileHandleCopy();
  if (!SeekToStart(P, Handle)) EndAtOnce(P, CannotReadBack);
  platform::FarPtr Block = P.Pc.Program.ImageStart();
  do {
    const uint32_t Size = std::min(FileBlockBytes, W.BytesLeft());
    W.SetBytesLeft(W.BytesLeft() - Size);
    if (!MoveFileBlock(P, 0x3F, Handle, Block, uint16_t(Size))) EndAtOnce(P, CannotReadBack);
    Block = NextBlock(Block, FileBlockParagraphs);
  } while (W.BytesLeft() != 0);
}

void CopyBackFromEms(launcher::Program& P, SwapWorkArea& W) {
  const uint16_t Handle = W.EmsHandleCopy();
  const platform::FarPtr Frame(platform::Segment(W.FrameSegmentCopy()), platform::Offset(0));
  Emm(P, 0x4700, 0, Handle);
  platform::FarPtr Block = P.Pc.Program.ImageStart();
  for (uint16_t Page = 0; W.BytesLeft() != 0; ++Page) {
    if (Emm(P, 0x4400, Page, Handle).AH() != 0) EndAtOnce(P, CannotMapBack);
    const uint32_t Size = std::min(EmsBlockBytes, W.BytesLeft());
    W.SetBytesLeft(W.BytesLeft() - Size);
    CopyBytes(P.Pc.Mem, Frame, Block, Size);
    Block = NextBlock(Block, EmsBlockParagraphs);
  }
  Emm(P, 0x4800, 0, Handle);
}

// PathBuffer, TailBuffer, the two file control blocks parsed from the tail, ExecBlock.
void BuildExecData(launcher::Program& P, SwapWorkArea& W, const std::string& ProgramPath,
                   const std::string& CommandTail) {
  platform::Memory& Mem = P.Pc.Mem;
  const std::string Path = ProgramPath.substr(0, PathMax);
  Mem.Fill(W.PathBuffer(), 0, SwapWorkArea::PathBufferBytes);
  Mem.Write(W.PathBuffer(), Path.data(), Path.size());
  const std::string Tail = CommandTail.substr(0, TailMax);
  Mem.SetByte(W.TailBuffer(), uint8_t(Tail.size()));
  Mem.Write(W.TailBuffer() + 1, Tail.data(), Tail.size());
  Mem.SetByte(W.TailBuffer() + uint16_t(1 + Tail.size()), 0x0D);

  const platform::FarPtr Block = W.ExecBlock();
  Mem.SetWord(Block, Mem.Word(platform::FarPtr(platform::Segment(W.PrefixSegment()),
                                               platform::Offset(0x2C))));
  auto SetFar = [&](uint16_t At, platform::FarPtr To) {
    Mem.SetWord(Block + At, To.Off.Value);
    Mem.SetWord(Block + uint16_t(At + 2), To.Seg.Value);
  };
  SetFar(2, W.TailBuffer());
  SetFar(6, W.FirstFcb());
  SetFar(10, W.SecondFcb());

  platform::Registers R;
  R.AX = 0x2901;
  const platform::FarPtr From = W.TailBuffer() + 1;
  R.DS = From.Seg.Value;
  R.SI = From.Off.Value;
  R.ES = W.FirstFcb().Seg.Value;
  R.DI = W.FirstFcb().Off.Value;
  R = Dos(P, R);
  R.AX = 0x2901;
  R.ES = W.SecondFcb().Seg.Value;
  R.DI = W.SecondFcb().Off.Value;
  Dos(P, R);
}

platform::Registers Resize(launcher::Program& P, uint16_t Prefix, uint16_t Paragraphs) {
  platform::Registers R;
  R.AX = 0x4A00;
  R.ES = Prefix;
  R.BX = Paragraphs;
  return Dos(P, R);
}

}  // namespace

uint16_t RunSwapped(launcher::Program& P, std::string& ProgramPath, std::string& CommandTail) {
  platform::ProgramBlock& Block = P.Pc.Program;
  const SwapEngineState& S = P.Launcher.Swap;
  SwapWorkArea W(P.Pc.Mem, Block.SwapWorkArea());
  W.SetRunResult(1);
  W.SetImageBytes(S.SwapBytes);
  W.SetEmsHandleCopy(S.SwapEmsHandle);
  W.SetFrameSegmentCopy(S.SwapFrameSegment);
  W.SetFileHandleCopy(S.SwapFileHandle);
  W.SetPrefixSegment(Block.PspSegment().Value);
  W.SetBytesLeft(uint32_t(S.SwapBytes));

  bool CopiedOut = false;
  if (S.SwapInEms) {
    CopiedOut = CopyOutToEms(P, W);
  } else if (S.SwapInFile) {
    CopiedOut = CopyOutToFile(P, W);
  }
  if (!CopiedOut) return W.RunResult();

  // From here the image is a copy in the swap space; only the head is read.
  BuildExecData(P, W, ProgramPath, CommandTail);
  const uint16_t Prefix = W.PrefixSegment();
  platform::MemoryControlBlock Owner(P.Pc.Mem, platform::Segment(uint16_t(Prefix - 1)));
  W.SetBlockParagraphs(Owner.Size());
  const uint16_t HeadParagraphs = platform::ParagraphsFor(uint32_t(LinearDistance(
      Block.ImageStart(), platform::FarPtr(platform::Segment(Prefix), platform::Offset(0)))));
  if (Resize(P, Prefix, HeadParagraphs).Carry()) return W.RunResult();

  platform::Registers Exec;
  Exec.AX = 0x4B00;
  Exec.DS = W.PathBuffer().Seg.Value;
  Exec.DX = W.PathBuffer().Off.Value;
  Exec.ES = W.ExecBlock().Seg.Value;
  Exec.BX = W.ExecBlock().Off.Value;
  Exec = Dos(P, Exec);
  W.SetRunResult(Exec.Carry() ? Exec.AX : 0);

  if (Resize(P, Prefix, W.BlockParagraphs()).Carry()) EndAtOnce(P, CannotRegrow);
  W.SetBytesLeft(uint32_t(W.ImageBytes()));
  if (W.ImageInEms() == 0) {
    CopyBackFromFile(P, W);
  } else {
    CopyBackFromEms(P, W);
  }
  return W.RunResult();
}

}  // namespace launcher
