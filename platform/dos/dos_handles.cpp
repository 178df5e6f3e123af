// Opening and closing: create, open, close and duplicate through the program's job file
// table of 20 handles and the system file table behind it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/host_attributes.h"
#include "platform/pc/pc.h"

namespace platform {
namespace {

// Takes errno from a failed host call, so it must be called before anything else can change errno.
// Causes without a case of their own become AccessDenied.
uint16_t CodeForErrno(int E) {
  switch (E) {
    case ENOENT:
      return DosError::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DosError::PathNotFound;
    case EMFILE:
    case ENFILE:
      return DosError::TooManyOpenFiles;
    default:
      return DosError::AccessDenied;
  }
}

}  // namespace

// Null for a handle out of range or not open. The pointer leads into Files_ itself, and its entry
// is cleared when the last handle on it closes, so do not keep it past a Close.
OpenFile* Dos::FileOf(uint16_t Handle) {
  if (Handle >= HandleCount || Jft_[Handle] == NoFile) return nullptr;
  return &Files_[Jft_[Handle]];
}

// Finds the lowest free handle and a free file entry before changing either table, so a failure
// leaves both as they were. The entry takes over the descriptor on success; on failure it is still
// the caller's to close.
uint16_t Dos::AttachHandle(const OpenFile& File, uint16_t& Handle) {
  uint16_t Free = 0;
  while (Free < HandleCount && Jft_[Free] != NoFile) ++Free;
  uint8_t Entry = 0;
  while (Entry < Files_.size() && Files_[Entry].InUse) ++Entry;
  if (Free == HandleCount || Entry == Files_.size()) return DosError::TooManyOpenFiles;
  Files_[Entry] = File;
  Files_[Entry].InUse = true;
  Files_[Entry].Users = 1;
  Jft_[Free] = Entry;
  Handle = Free;
  return DosError::None;
}

// Gives up one use of the entry, and the host file or printer closes with the last. With two
// handles on a file, the first Close takes Users from 2 to 1 and stops there. The caller must
// already have taken the entry out of Jft_.
void Dos::Release(uint8_t FileIndex) {
  OpenFile& F = Files_[FileIndex];
  if (--F.Users > 0) return;
  if (F.Fd >= 0) ::close(F.Fd);
  if (F.PrinterOpened) M_.Lpt1.Close();
  F = OpenFile{};
}

uint16_t Dos::Create(std::string_view Name, uint16_t Attributes, uint16_t& Handle) {
  ResolvedName R;
  if (uint16_t Code = Resolve(Name, R)) return Code;
  OpenFile F;
  F.Drive = R.Drive;
  F.Access = DosAccess::ReadWrite;
  if (R.Device) {
    F.Device = R.Device;
    return AttachHandle(F, Handle);
  }
  if (R.Leaf.empty() || R.LeafWildcard) return DosError::PathNotFound;
  if (Attributes & (DosAttr::Directory | DosAttr::VolumeLabel)) return DosError::AccessDenied;
  // This must come before the open, whose O_TRUNC would already have emptied the file. If the stat
  // fails, the open goes ahead and its own error is reported.
  if (R.LeafExists) {
    struct stat St;
    if (stat(R.HostPath.c_str(), &St) == 0 &&
        (HostAttributes(R.HostPath, St) & (DosAttr::Directory | DosAttr::ReadOnly)))
      return DosError::AccessDenied;
  }
  F.Fd = ::open(R.HostPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (F.Fd < 0) return CodeForErrno(errno);
  // The file stays on the host here, unlike in CreateNew, since it may have existed before the
  // call.
  if (uint16_t Code = AttachHandle(F, Handle)) {
    ::close(F.Fd);
    return Code;
  }
  // A read-only file is made so; the handle that created it may still write it.
  SetHostAttributes(F.Fd, Attributes);
  return DosError::None;
}

uint16_t Dos::Open(std::string_view Name, uint8_t AccessMode, uint16_t& Handle) {
  uint8_t Access = AccessMode & 0x07;  // sharing and inheritance bits are not kept
  // Tested before the name is resolved, so a bad access code is reported even when the file is
  // missing too.
  if (Access > DosAccess::ReadWrite) return DosError::InvalidAccessCode;
  ResolvedName R;
  if (uint16_t Code = Resolve(Name, R)) return Code;
  OpenFile F;
  F.Drive = R.Drive;
  F.Access = Access;
  if (R.Device) {
    F.Device = R.Device;
    return AttachHandle(F, Handle);
  }
  if (R.Leaf.empty() || R.LeafWildcard || !R.LeafExists) return DosError::FileNotFound;
  struct stat St;
  if (stat(R.HostPath.c_str(), &St) != 0) return CodeForErrno(errno);
  uint16_t Attributes = HostAttributes(R.HostPath, St);
  if (Attributes & DosAttr::Directory) return DosError::AccessDenied;
  // The DOS attribute decides before the host is asked, so a read-only file can be opened for
  // reading and for nothing else.
  if ((Attributes & DosAttr::ReadOnly) && Access != DosAccess::Read) return DosError::AccessDenied;
  int Flags = Access == DosAccess::Read ? O_RDONLY : Access == DosAccess::Write ? O_WRONLY : O_RDWR;
  F.Fd = ::open(R.HostPath.c_str(), Flags | O_CLOEXEC);
  if (F.Fd < 0) return CodeForErrno(errno);
  if (uint16_t Code = AttachHandle(F, Handle)) {
    ::close(F.Fd);
    return Code;
  }
  return DosError::None;
}

uint16_t Dos::Close(uint16_t Handle) {
  if (FileOf(Handle) == nullptr) return DosError::InvalidHandle;
  // The entry number is saved first because the next line overwrites it, and Release needs it to
  // find the file.
  uint8_t Entry = Jft_[Handle];
  Jft_[Handle] = NoFile;
  Release(Entry);
  return DosError::None;
}

// Both handles end up on one file entry, and so on one host descriptor with one file position: if
// handle 5 holds entry 3, the new handle holds 3 as well and Users becomes 2. No second entry is
// used, so a full file table does not matter here.
uint16_t Dos::Duplicate(uint16_t Handle, uint16_t& NewHandle) {
  OpenFile* F = FileOf(Handle);
  if (F == nullptr) return DosError::InvalidHandle;
  uint16_t Free = 0;
  while (Free < HandleCount && Jft_[Free] != NoFile) ++Free;
  if (Free == HandleCount) return DosError::TooManyOpenFiles;
  Jft_[Free] = Jft_[Handle];
  ++F->Users;
  NewHandle = Free;
  return DosError::None;
}

// Goes through Close for each open handle, so an entry shared by duplicates loses one use per
// handle and is released at the last.
void Dos::CloseAllHandles() {
  for (uint16_t H = 0; H < HandleCount; ++H)
    if (Jft_[H] != NoFile) Close(H);
}

}  // namespace platform
