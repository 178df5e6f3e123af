// Drive geometry and free space from the host file system (statvfs), creating a file only
// when its name is free, and setting a file's attributes by name.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/dos_low_memory.h"
#include "platform/dos/host_attributes.h"
#include "platform/pc/pc.h"

namespace platform {
namespace {

// Serves as the unit of every size sum here and, with one sector to a cluster, as the floppy's
// whole cluster.
constexpr uint16_t SectorBytes = 512;
constexpr uint16_t MostClusters = 0xFFFF;
constexpr uint8_t HardDiskMedia = 0xF8;
constexpr uint8_t FloppyMedia = 0xF0;  // 1.44 MB
constexpr uint16_t FloppyClusters = 2847;

// Counts whole clusters, dropping a partial one, and clamps at 65535 instead of letting the 16-bit
// result wrap: 2047 bytes in clusters of 512 give 3. ClusterBytes must not be zero.
uint16_t Clusters(uint64_t Bytes, uint32_t ClusterBytes) {
  return uint16_t(std::min<uint64_t>(Bytes / ClusterBytes, MostClusters));
}

}  // namespace

// Drive counts from 0 for A:. Numbers from 26 up share entry 25, so a wild drive number cannot
// push the offset further along.
FarPtr Dos::MediaBytePtr(uint8_t Drive) const {
  return FarPtr(DosDataSegment, Offset(uint16_t(MediaTableOffset + (Drive < 26 ? Drive : 25))));
}

// Indexes Drives_ unchecked, so the caller must have tested the drive first, as DriveInfo does.
// Free and Total are written just on success. Both block counts are in units of f_frsize, and
// f_bavail leaves out what the host reserves for privileged users.
uint16_t Dos::HostFreeBytes(uint8_t Drive, uint64_t& Free, uint64_t& Total) const {
  struct statvfs S;
  if (statvfs(Drives_[Drive].HostRoot.c_str(), &S) != 0) return DosError::DriveNotReady;
  Free = uint64_t(S.f_bavail) * S.f_frsize;
  Total = uint64_t(S.f_blocks) * S.f_frsize;
  // The allowance, when set, can lower the free space but not raise it, and Total is left as the
  // host gave it.
  if (DiskBytesLeft_) Free = std::min(Free, *DiskBytesLeft_);
  return DosError::None;
}

// Fills Out in stages: the media byte and a floppy's fixed geometry are set before the tests for
// readiness, so a caller that gets DriveNotReady still finds them there.
uint16_t Dos::DriveInfo(uint8_t Drive, DriveGeometry& Out) {
  Out = DriveGeometry{};
  if (!DriveExists(Drive)) return DosError::InvalidDrive;
  const DriveState& D = Drives_[Drive];
  Out.Media = D.Floppy ? FloppyMedia : HardDiskMedia;
  if (D.Floppy) {
    Out.SectorsPerCluster = 1;
    Out.TotalClusters = FloppyClusters;
  }
  if (D.HostRoot.empty()) return DosError::DriveNotReady;
  uint64_t Free = 0, Total = 0;
  if (uint16_t Code = HostFreeBytes(Drive, Free, Total)) return Code;
  if (D.Floppy) {
    Out.FreeClusters = Clusters(Free, SectorBytes);
    return DosError::None;
  }
  // The smallest cluster that counts the whole disk, at most 64 KiB: the product of the
  // three numbers then stays below 4 GiB.
  uint16_t PerCluster = 1;
  // A 1 GiB disk has 2097152 sectors. At 32 sectors per cluster that is 65536 clusters, one too
  // many, so the loop goes on to 64 and 32768 clusters. From 4 GiB up it stops at 128 and Clusters
  // clamps the count.
  while (PerCluster < 128 && Total / (uint64_t(PerCluster) * SectorBytes) > MostClusters)
    PerCluster = uint16_t(PerCluster * 2);
  Out.SectorsPerCluster = PerCluster;
  Out.TotalClusters = Clusters(Total, uint32_t(PerCluster) * SectorBytes);
  Out.FreeClusters = Clusters(Free, uint32_t(PerCluster) * SectorBytes);
  return DosError::None;
}

uint16_t Dos::CreateNew(std::string_view Name, uint16_t Attributes, uint16_t& Handle) {
  ResolvedName R;
  if (uint16_t Code = Resolve(Name, R)) return Code;
  if (R.Device || R.LeafExists) return DosError::FileExists;
  if (R.Leaf.empty() || R.LeafWildcard) return DosError::PathNotFound;
  if (Attributes & (DosAttr::Directory | DosAttr::VolumeLabel)) return DosError::AccessDenied;
  OpenFile F;
  F.Drive = R.Drive;
  F.Access = DosAccess::ReadWrite;
  // O_EXCL has the host test and create in one step, so a file that appears after Resolve looked
  // still gives FileExists and is not opened.
  F.Fd = ::open(R.HostPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (F.Fd < 0) return errno == EEXIST ? DosError::FileExists : DosError::AccessDenied;
  // The exclusive open proves that this call made the file, so if no handle is free it is removed
  // again and the failed call leaves no empty file behind.
  if (uint16_t Code = AttachHandle(F, Handle)) {
    ::close(F.Fd);
    ::unlink(R.HostPath.c_str());
    return Code;
  }
  SetHostAttributes(F.Fd, Attributes);
  return DosError::None;
}

uint16_t Dos::SetAttributes(std::string_view Name, uint16_t Attributes) {
  if (Attributes & (DosAttr::Directory | DosAttr::VolumeLabel)) return DosError::AccessDenied;
  ResolvedName R;
  if (uint16_t Code = Resolve(Name, R)) return Code;
  if (R.Device || R.Leaf.empty() || R.LeafWildcard || !R.LeafExists) return DosError::FileNotFound;
  struct stat St;
  if (stat(R.HostPath.c_str(), &St) != 0) return DosError::FileNotFound;
  bool Directory = S_ISDIR(St.st_mode);
  // Attributes are set through a descriptor, for which reading is enough. O_DIRECTORY makes the
  // open fail if the path stopped being a directory after the stat.
  int Fd = ::open(R.HostPath.c_str(), O_RDONLY | O_CLOEXEC | (Directory ? O_DIRECTORY : 0));
  if (Fd < 0) return DosError::AccessDenied;
  // A directory keeps its write permission: DOS's read-only bit means nothing for it.
  SetHostAttributes(Fd, Directory ? uint16_t(Attributes & ~DosAttr::ReadOnly) : Attributes);
  ::close(Fd);
  return DosError::None;
}

}  // namespace platform
