/*
 * Wraps single INT 21h calls: a function loads a fresh register set, raises the interrupt and
 * reads the answer from the registers or from memory. Names, the search record and the directory
 * text lie in one block of the data area, reserved at first use and kept in CallArea. The name
 * slot is shared, so the text behind a pointer from PutName lasts only until the next PutName.
 */
#include "launcher/dos_calls.h"

#include "launcher/program.h"
#include "platform/dos/find_record.h"
#include "platform/text/ascii.h"

namespace launcher {
namespace {

constexpr uint16_t NameBytes = 128;
constexpr uint16_t RecordAt = NameBytes;
constexpr uint16_t DirectoryAt = RecordAt + platform::FindRecord::Bytes + 1;
constexpr uint16_t DirectoryBytes = 64;
constexpr uint16_t AreaBytes = DirectoryAt + DirectoryBytes;
constexpr uint16_t AnyAttribute = 0x3F;

platform::FarPtr Area(launcher::Program& P) {
  platform::FarPtr& A = P.Launcher.CallArea;
  if (A.IsNull()) A = P.Pc.Program.ReserveData(AreaBytes);
  return A;
}

platform::Registers Dos(launcher::Program& P, platform::Registers R) {
  P.Pc.Interrupt(0x21, R);
  return R;
}

}  // namespace

platform::FarPtr PutName(launcher::Program& P, std::string_view Text) {
  platform::FarPtr At = Area(P);
  // At most 127 characters go in, so the NUL fits in the 128-byte slot and cannot reach the search
  // record behind it.
  Text = Text.substr(0, NameBytes - 1);
  P.Pc.Mem.Write(At, Text.data(), Text.size());
  P.Pc.Mem.SetByte(At + uint16_t(Text.size()), 0);
  return At;
}

bool FindAnyEntry(launcher::Program& P, std::string_view Name, uint32_t& DateTime) {
  const platform::FarPtr Record = Area(P) + RecordAt;
  platform::Registers R;
  // Function 1Ah must come before 4Eh, which writes its find record to the transfer address
  // current at that moment.
  R.AX = 0x1A00;
  R.DS = Record.Seg.Value;
  R.DX = Record.Off.Value;
  Dos(P, R);
  const platform::FarPtr At = PutName(P, Name);
  R = platform::Registers{};
  R.AX = 0x4E00;
  R.CX = AnyAttribute;
  R.DS = At.Seg.Value;
  R.DX = At.Off.Value;
  // On failure DateTime keeps the caller's value.
  if (Dos(P, R).Carry()) return false;
  DateTime = platform::FindRecord(P.Pc.Mem, Record).DateTime();
  return true;
}

uint8_t CurrentMediaByte(launcher::Program& P) {
  platform::Registers R;
  R.AX = 0x1B00;
  R = Dos(P, R);
  return P.Pc.Mem.Byte(platform::FarPtr(platform::Segment(R.DS), platform::Offset(R.BX)));
}

uint8_t CurrentDriveNumber(launcher::Program& P) {
  platform::Registers R;
  R.AX = 0x1900;
  return Dos(P, R).AL();
}

std::string CurrentDirectoryPath(launcher::Program& P) {
  const uint8_t Drive = CurrentDriveNumber(P);
  const platform::FarPtr Dir = Area(P) + DirectoryAt;
  // An empty string beforehand makes a failed call yield just the root, such as "C:\".
  P.Pc.Mem.SetByte(Dir, 0);
  platform::Registers R;
  R.AX = 0x4700;
  // Here 0 means the current drive, whereas 19h uses 0 for A:.
  R.SetDL(0);
  R.DS = Dir.Seg.Value;
  R.SI = Dir.Off.Value;
  Dos(P, R);
  std::string Path = std::string(1, char('A' + Drive)) + ":\\";
  for (uint16_t I = 0; I < DirectoryBytes; ++I) {
    const uint8_t C = P.Pc.Mem.Byte(Dir + I);
    if (C == 0) break;
    Path += char(C);
  }
  return Path;
}

bool ChangeDirectoryPath(launcher::Program& P, std::string_view Path) {
  if (Path.size() >= 2 && Path[1] == ':') {
    const char Letter = platform::UpperAscii(Path[0]);
    platform::Registers R;
    R.AX = 0x0E00;
    R.SetDL(uint8_t(Letter - 'A'));
    Dos(P, R);
    // Function 0Eh reports no error, so the drive is asked back: "d:" selects 3 and must read back
    // 3. A directory failure further down leaves the new drive current.
    if (CurrentDriveNumber(P) != uint8_t(Letter - 'A')) return false;
    if (Path.size() == 2) return true;
  }
  const platform::FarPtr At = PutName(P, Path);
  platform::Registers R;
  R.AX = 0x3B00;
  R.DS = At.Seg.Value;
  R.DX = At.Off.Value;
  return !Dos(P, R).Carry();
}

void Today(launcher::Program& P, uint8_t& Month, uint8_t& Day) {
  platform::Registers R;
  R.AX = 0x2A00;
  R = Dos(P, R);
  Month = R.DH();
  Day = R.DL();
}

}  // namespace launcher
