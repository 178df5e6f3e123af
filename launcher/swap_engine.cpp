// Preparing and releasing swap space, and the exit handler that releases it at the end.
// Expanded memory is taken whenever it holds the whole image; the disk needs strictly
// more free bytes than the image; an image is never split between the two.
#include "launcher/swap_engine.h"

#include "launcher/program.h"
#include "platform/text/ascii.h"

namespace launcher {
namespace {

constexpr uint32_t EmsPageBytes = 16384;
constexpr size_t SwapFileNameMax = 80;

}  // namespace

int32_t LinearDistance(platform::FarPtr Upper, platform::FarPtr Lower) {
  return int32_t(Upper.Seg.Value * 16 + Upper.Off.Value) -
         int32_t(Lower.Seg.Value * 16 + Lower.Off.Value);
}

void SwapEngineInit(launcher::Program& P) {
  P.Launcher.Swap.SavedExitProc = P.Pc.Rt.ExitProc;
  P.Pc.Rt.ExitProc = [&P](platform::Pc&) { SwapExitHandler(P); };
}

void SwapExitHandler(launcher::Program& P) {
  P.Pc.Rt.ExitProc = P.Launcher.Swap.SavedExitProc;
  ReleaseSwap(P);
}

bool PrepareSwap(launcher::Program& P, uint32_t ImageTopLinear, const std::string& SwapFile) {
  SwapEngineState& S = P.Launcher.Swap;
  if (S.SwapInEms || S.SwapInFile) return false;
  S.SwapBytes = int32_t(ImageTopLinear) - int32_t(P.Pc.Program.ImageStart().Linear());
  if (S.SwapBytes <= 0) return false;
  if (P.Launcher.UseEms && EmsPresent(P)) {
    const uint16_t Pages = uint16_t((uint32_t(S.SwapBytes) + EmsPageBytes - 1) / EmsPageBytes);
    S.SwapEmsHandle = EmsAllocate(P, Pages);
    if (S.SwapEmsHandle != 0xFFFF) {
      S.SwapInEms = true;
      S.SwapFrameSegment = EmsFrameSegment(P);
      if (S.SwapFrameSegment != 0) return true;
      // Pages without a frame to reach them by are no use.
      EmsFree(P, S.SwapEmsHandle);
      S.SwapInEms = false;
    }
  }
  if (SwapFile.empty()) return false;
  if (S.SwapFileName.IsNull()) S.SwapFileName = P.Pc.Program.ReserveData(SwapFileNameMax + 2);
  if (S.SwapFileName.IsNull()) return false;
  const std::string Name = SwapFile.substr(0, SwapFileNameMax);
  platform::Memory& Mem = P.Pc.Mem;
  Mem.SetByte(S.SwapFileName, uint8_t(Name.size()));
  Mem.Write(S.SwapFileName + 1, Name.data(), Name.size());
  Mem.SetByte(S.SwapFileName + uint16_t(1 + Name.size()), 0);

  char Letter = CurrentDriveLetter(P);
  if (SwapFile.find(':') == 1) Letter = SwapFile[0];
  Letter = platform::UpperAscii(Letter);
  const uint32_t Free = DriveFreeBytes(P, uint8_t(Letter - 64));
  S.SwapInFile = Free != 0xFFFFFFFF && Free > uint32_t(S.SwapBytes) && CreateSwapFile(P);
  return S.SwapInFile;
}

void ReleaseSwap(launcher::Program& P) {
  SwapEngineState& S = P.Launcher.Swap;
  if (S.SwapInEms) {
    EmsFree(P, S.SwapEmsHandle);
    S.SwapInEms = false;
  } else if (S.SwapInFile) {
    DeleteSwapFile(P);
    S.SwapInFile = false;
  }
}

}  // namespace launcher
