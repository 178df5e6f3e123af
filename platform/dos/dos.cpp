// The DOS services' state: drives and their current directories, the standard handles,
// the clock and the process end.
#include "platform/dos/dos.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <iterator>

#include "platform/pc/pc.h"
#include "platform/text/ascii.h"

namespace platform {

Dos::Dos(Pc& M) : M_(M) {
  Jft_.fill(NoFile);
  DriveState& C = Drives_[2];
  C.Present = true;
  C.HostRoot = M_.Profile.DriveCRoot.empty() ? "/" : M_.Profile.DriveCRoot;
  for (char Letter : M_.Profile.FloppyDrives) {
    char Up = UpperAscii(Letter);
    if (Up < 'A' || Up > 'Z' || Up == 'C') continue;
    Drives_[Up - 'A'].Present = true;
    Drives_[Up - 'A'].Floppy = true;
  }
  // The standard handles, as after boot: 0 to 2 share one CON entry, 3 AUX, 4 PRN.
  auto Device = [this](uint8_t Entry, DosDevice D, uint16_t Users) {
    Files_[Entry].InUse = true;
    Files_[Entry].Device = D;
    Files_[Entry].Access = DosAccess::ReadWrite;
    Files_[Entry].Users = Users;
  };
  Device(0, DosDevice::Aux, 1);
  Device(1, DosDevice::Console, 3);
  Device(2, DosDevice::Printer, 1);
  const uint8_t Standard[] = {1, 1, 1, 0, 2};
  std::copy(std::begin(Standard), std::end(Standard), Jft_.begin());
}

Dos::~Dos() {
  // The printer is gone by now (it is built after the DOS services); it closes itself.
  for (OpenFile& F : Files_)
    if (F.InUse && F.Fd >= 0) ::close(F.Fd);
}

bool Dos::DriveExists(uint8_t Drive) const {
  return Drive < 26 && Drives_[Drive].Present;
}

uint8_t Dos::SelectDrive(uint8_t Drive) {
  if (DriveExists(Drive)) CurrentDrive_ = Drive;
  uint8_t Last = 0;
  for (uint8_t D = 0; D < 26; ++D)
    if (Drives_[D].Present) Last = D;
  return std::max<uint8_t>(5, uint8_t(Last + 1));  // the default LASTDRIVE is E:
}

void Dos::MountDrive(uint8_t Drive, std::string HostRoot, bool Floppy) {
  if (Drive >= 26) return;
  DriveState& D = Drives_[Drive];
  D.Present = true;
  D.Floppy = Floppy;
  D.HostRoot = std::move(HostRoot);
  D.Cwd.clear();
}

uint16_t Dos::CurrentDirectory(uint8_t Drive, std::string& Path) const {
  if (!DriveExists(Drive)) return DosError::InvalidDrive;
  Path.clear();
  for (const std::string& Part : Drives_[Drive].Cwd) {
    if (!Path.empty()) Path += '\\';
    Path += Part;
  }
  return DosError::None;
}

uint16_t Dos::ChangeDirectory(std::string_view Path) {
  ResolvedName R;
  if (uint16_t Code = Resolve(Path, R)) return Code;
  if (R.Device || R.LeafWildcard) return DosError::PathNotFound;
  std::vector<std::string> Target = R.Dirs;
  if (!R.Leaf.empty()) {
    struct stat St;
    if (!R.LeafExists || stat(R.HostPath.c_str(), &St) != 0 || !S_ISDIR(St.st_mode))
      return DosError::PathNotFound;
    Target.push_back(R.Leaf);
  }
  // DOS keeps a current directory of at most 63 characters after the drive's "X:\".
  size_t Length = 0;
  for (const std::string& Part : Target) Length += Part.size() + 1;
  if (Length > 64) return DosError::PathNotFound;
  Drives_[R.Drive].Cwd = std::move(Target);
  return DosError::None;
}

DosDateTime Dos::Now() const {
  if (FixedClock_) return *FixedClock_;
  timespec Ts{};
  clock_gettime(CLOCK_REALTIME, &Ts);
  std::tm Local{};
  localtime_r(&Ts.tv_sec, &Local);
  DosDateTime T;
  T.Year = uint16_t(Local.tm_year + 1900);
  T.Month = uint8_t(Local.tm_mon + 1);
  T.Day = uint8_t(Local.tm_mday);
  T.DayOfWeek = uint8_t(Local.tm_wday);
  T.Hour = uint8_t(Local.tm_hour);
  T.Minute = uint8_t(Local.tm_min);
  T.Second = uint8_t(std::min(Local.tm_sec, 59));
  T.Hundredths = uint8_t(Ts.tv_nsec / 10000000);
  return T;
}

void Dos::Terminate(uint8_t ExitCode) {
  CloseAllHandles();
  M_.EndProcess(ExitCode);
}

}  // namespace platform
