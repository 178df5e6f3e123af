// The swap file's drive and name. The drive test reads the media byte; the probe of drive
// C: puts the drive and directory back as it found them. The digit of the name only rises.
#include "launcher/dos_calls.h"
#include "launcher/program.h"
#include "launcher/run_program.h"

namespace launcher {
namespace {

constexpr uint8_t FixedDiskMedia = 0xF8;
constexpr size_t DigitAt = 6;

uint8_t LessOne(uint8_t V) {
  return V > 0 ? uint8_t(V - 1) : 0;
}

std::string SwapDirectory(launcher::Program& P) {
  std::string SwapPath;
  if (CurrentDriveIsHardDisk(P)) {
    SwapPath = CurrentDirectoryPath(P);
  } else {
    const std::string Noted = CurrentDirectoryPath(P);
    if (ChangeDirectoryPath(P, "C:")) {
      if (CurrentDriveIsHardDisk(P)) SwapPath = CurrentDirectoryPath(P);
      ChangeDirectoryPath(P, Noted);
    }
  }
  if (SwapPath.empty()) SwapPath = CurrentDirectoryPath(P);
  return SwapPath.substr(0, 3);
}

// Erases a swap file by name through a file variable; true when it is gone.
bool EraseStale(launcher::Program& P, const std::string& Name) {
  platform::Runtime& Rt = P.Pc.Rt;
  platform::RecordFile StaleSwapFile;
  Rt.Assign(StaleSwapFile, Name);
  Rt.Erase(StaleSwapFile);
  return Rt.IoResult() == 0;
}

}  // namespace

bool CurrentDriveIsHardDisk(launcher::Program& P) {
  return CurrentMediaByte(P) == FixedDiskMedia;
}

bool SwapFileIsStale(launcher::Program& P, uint32_t FileTime) {
  uint8_t Month = 0, Day = 0;
  Today(P, Month, Day);
  const uint16_t Date = uint16_t(FileTime >> 16);
  const uint8_t FileDay = Date & 0x1F;
  const uint8_t FileMonth = (Date >> 5) & 0x0F;
  return FileDay < LessOne(Day) || FileMonth < LessOne(Month);
}

std::string ChooseSwapFile(launcher::Program& P) {
  const std::string Directory = SwapDirectory(P);
  std::string& Template = P.Launcher.SwapFileTemplate;
  do {
    uint32_t FileTime = 0;
    const std::string Name = Directory + Template;
    if (!FindAnyEntry(P, Name, FileTime)) break;
    if (SwapFileIsStale(P, FileTime) && EraseStale(P, Name)) continue;
    if (Template[DigitAt] < '9') ++Template[DigitAt];
  } while (Template[DigitAt] != '9');
  return Directory + Template;
}

}  // namespace launcher
