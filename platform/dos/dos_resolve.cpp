// DOS names to host paths, and the functions that work on a name alone: delete and the
// attribute query.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/host_attributes.h"
#include "platform/pc/pc.h"

namespace platform {

// Walks the directories one by one, matching each to its host spelling. A missing directory is an
// error, but a missing leaf is not: it comes back with LeafExists false and a usable HostPath, and
// the caller decides what that means.
uint16_t Dos::Resolve(std::string_view Name, ResolvedName& Out) const {
  ParsedDosName P = ParseDosName(Name);
  uint8_t Drive = P.Drive.value_or(CurrentDrive_);
  // DOS answers a file function on a drive that does not exist with "path not found".
  if (!DriveExists(Drive)) return DosError::PathNotFound;
  const DriveState& D = Drives_[Drive];
  if (D.HostRoot.empty()) return DosError::DriveNotReady;
  // Clears results from an earlier use; the drive errors above return before Out is touched.
  Out = ResolvedName{};
  Out.Drive = Drive;
  // Checked before any directory is looked up, so "C:\NOSUCH\NUL" still finds the device.
  if (!P.Parts.empty() && P.Parts.back() != "." && P.Parts.back() != "..") {
    if (auto Device = DeviceNamed(P.Parts.back(), M_.Profile.EmsKiB != 0)) {
      Out.Device = Device;
      return DosError::None;
    }
  }
  // A relative name starts from the current directory of the drive it names, not that of the
  // current drive.
  std::vector<std::string> All =
      JoinParts(P.Absolute ? std::vector<std::string>{} : D.Cwd, P.Parts);
  std::string Leaf;
  // Such a name stands for a directory, so every part is walked below and Leaf stays empty.
  bool LastNamesDirectory =
      P.EndsWithSeparator || P.Parts.empty() || P.Parts.back() == "." || P.Parts.back() == "..";
  if (!LastNamesDirectory && !All.empty()) {
    Leaf = std::move(All.back());
    All.pop_back();
  }
  // A root of "/" becomes empty, so that adding "/" and a part gives "/X" and not "//X".
  std::string Host = D.HostRoot == "/" ? "" : D.HostRoot;
  while (!Host.empty() && Host.back() == '/') Host.pop_back();
  for (const std::string& Part : All) {
    std::string Actual;
    struct stat St;
    if (HasWildcard(Part) || !FindHostEntry(Host.empty() ? "/" : Host, Part, Actual))
      return DosError::PathNotFound;
    Host += "/" + Actual;
    // stat follows links, so a link to a directory can be walked through.
    if (stat(Host.c_str(), &St) != 0 || !S_ISDIR(St.st_mode)) return DosError::PathNotFound;
    Out.Dirs.push_back(std::move(Actual));
  }
  Out.HostDir = Host.empty() ? "/" : Host;
  Out.HostPath = Out.HostDir;
  if (Leaf.empty()) return DosError::None;
  Out.LeafWildcard = HasWildcard(Leaf);
  std::string Actual;
  if (!Out.LeafWildcard && FindHostEntry(Out.HostDir, Leaf, Actual)) {
    Out.LeafExists = true;
    Leaf = std::move(Actual);
  }
  // Built from Host rather than HostDir, which is "/" at the root and would double the slash.
  Out.HostPath = Host + "/" + Leaf;
  Out.Leaf = std::move(Leaf);
  return DosError::None;
}

// Success does not mean the file exists; the path may name a leaf still to be created.
uint16_t Dos::HostPathOf(std::string_view Name, std::string& HostPath) {
  ResolvedName R;
  if (uint16_t Code = Resolve(Name, R)) return Code;
  if (R.Device) return DosError::AccessDenied;
  HostPath = R.HostPath;
  return DosError::None;
}

uint16_t Dos::Delete(std::string_view Name) {
  ResolvedName R;
  if (uint16_t Code = Resolve(Name, R)) return Code;
  if (R.Device) return DosError::AccessDenied;
  if (R.Leaf.empty() || R.LeafWildcard || !R.LeafExists) return DosError::FileNotFound;
  struct stat St;
  // Needed because unlink depends on the permissions of the directory, not of the file, and would
  // remove a read-only one. If stat fails, unlink decides.
  if (stat(R.HostPath.c_str(), &St) == 0 &&
      (HostAttributes(R.HostPath, St) & (DosAttr::Directory | DosAttr::ReadOnly)))
    return DosError::AccessDenied;
  if (unlink(R.HostPath.c_str()) != 0)
    return errno == ENOENT ? DosError::FileNotFound : DosError::AccessDenied;
  return DosError::None;
}

uint16_t Dos::GetAttributes(std::string_view Name, uint16_t& Attributes) {
  ResolvedName R;
  if (uint16_t Code = Resolve(Name, R)) return Code;
  if (R.Device || R.Leaf.empty() || R.LeafWildcard || !R.LeafExists) return DosError::FileNotFound;
  struct stat St;
  // Also fails for a link without a target, which FindHostEntry accepts as existing.
  if (stat(R.HostPath.c_str(), &St) != 0) return DosError::FileNotFound;
  Attributes = HostAttributes(R.HostPath, St);
  return DosError::None;
}

}  // namespace platform
