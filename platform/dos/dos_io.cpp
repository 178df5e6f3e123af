// Reading, writing and seeking on handles. Disk files keep their DOS position in the file
// table entry and use positioned host I/O, so duplicated handles share one position.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/pc/pc.h"

namespace platform {
namespace {

// A FAT file ends below 4 GiB; a write beyond 2 GiB finds the disk full.
constexpr uint64_t LargestFile = 0x7FFFFFFF;

// WriteDisk treats these errors as a disk that filled up: the caller gets success with a short
// count instead of a fault code.
bool DiskIsFull(int E) {
  return E == ENOSPC || E == EDQUOT || E == EFBIG;
}

}  // namespace

uint16_t Dos::Read(uint16_t Handle, uint8_t* To, uint16_t Count, uint16_t& Done) {
  // Cleared before the checks, so a refused call reports no bytes and the loops in ReadDisk can
  // add to it from zero.
  Done = 0;
  OpenFile* F = FileOf(Handle);
  if (F == nullptr) return DosError::InvalidHandle;
  if (F->Access == DosAccess::Write) return DosError::AccessDenied;
  return F->Device ? ReadDevice(*F, To, Count, Done) : ReadDisk(*F, To, Count, Done);
}

uint16_t Dos::Write(uint16_t Handle, const uint8_t* From, uint16_t Count, uint16_t& Done) {
  Done = 0;
  OpenFile* F = FileOf(Handle);
  if (F == nullptr) return DosError::InvalidHandle;
  if (F->Access == DosAccess::Read) return DosError::AccessDenied;
  return F->Device ? WriteDevice(*F, From, Count, Done) : WriteDisk(*F, From, Count, Done);
}

// Loops because pread may deliver less than asked. Reading 512 bytes at position 1000 of a
// 1200-byte file gives 200, then 0 at the end, so Done is 200 and the result is still success.
uint16_t Dos::ReadDisk(OpenFile& F, uint8_t* To, uint16_t Count, uint16_t& Done) {
  while (Done < Count) {
    ssize_t N = pread(F.Fd, To + Done, Count - Done, off_t(F.Position) + Done);
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) {
      // Bytes already delivered win over the error; the caller gets the short count and the
      // position moves past them.
      if (Done > 0) break;
      return errno == EISDIR ? DosError::AccessDenied : DosError::ReadFault;
    }
    if (N == 0) break;
    Done = uint16_t(Done + N);
  }
  // Moved once, after the loop: the offset passed to pread already adds Done, so advancing the
  // position inside would count bytes twice.
  F.Position += Done;
  return DosError::None;
}

uint16_t Dos::WriteDisk(OpenFile& F, const uint8_t* From, uint16_t Count, uint16_t& Done) {
  // Set before anything can fail, so even an empty write clears the NotWritten bit that
  // GetDeviceInfo reports.
  F.Written = true;
  // A count of zero writes nothing but makes the file end at the current position, cutting or
  // extending it.
  if (Count == 0) {
    if (ftruncate(F.Fd, off_t(F.Position)) != 0 && !DiskIsFull(errno) && errno != EINVAL)
      return DosError::AccessDenied;
    return DosError::None;
  }
  // Room is what fits below the size limit, then within the remaining byte budget if there is one.
  // At position 0x7FFFFFF0 it is 15, so a request for 100 bytes writes 15 and succeeds.
  uint64_t Room = F.Position < LargestFile ? LargestFile - F.Position : 0;
  if (DiskBytesLeft_) Room = std::min(Room, *DiskBytesLeft_);
  // Compared in 64 bits because Room can exceed 16; the result fits again since it is at most
  // Count.
  uint16_t Wanted = uint16_t(std::min<uint64_t>(Count, Room));
  while (Done < Wanted) {
    ssize_t N = pwrite(F.Fd, From + Done, Wanted - Done, off_t(F.Position) + Done);
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) {
      if (Done > 0 || DiskIsFull(errno)) break;
      return DosError::WriteFault;
    }
    if (N == 0) break;
    Done = uint16_t(Done + N);
  }
  F.Position += Done;
  // Cannot go below zero, as Wanted was held to this budget above.
  if (DiskBytesLeft_) *DiskBytesLeft_ -= Done;
  return DosError::None;
}

uint16_t Dos::Seek(uint16_t Handle, uint8_t Origin, int32_t Distance, uint32_t& Position) {
  OpenFile* F = FileOf(Handle);
  if (F == nullptr) return DosError::InvalidHandle;
  if (Origin > DosSeek::FromEnd) return DosError::InvalidFunction;
  // Devices have no position; any valid origin and distance answers zero.
  if (F->Device) {
    Position = 0;
    return DosError::None;
  }
  // Stays zero when seeking from the start. From position 0x10 a distance of -0x20 gives
  // 0xFFFFFFF0.
  uint32_t Base = 0;
  if (Origin == DosSeek::FromCurrent) Base = F->Position;
  if (Origin == DosSeek::FromEnd) {
    struct stat St;
    if (fstat(F->Fd, &St) != 0) return DosError::AccessDenied;
    Base = uint32_t(St.st_size);
  }
  // DOS lets a position go below the start; it wraps, and reads there find nothing.
  F->Position = Base + uint32_t(Distance);
  Position = F->Position;
  return DosError::None;
}

uint16_t Dos::GetDeviceInfo(uint16_t Handle, uint16_t& Info) {
  OpenFile* F = FileOf(Handle);
  if (F == nullptr) return DosError::InvalidHandle;
  if (!F->Device) {
    // For a disk file the word combines the drive number with a flag that stays set until the
    // first write.
    Info = uint16_t((F->Drive & DeviceInfo::DriveMask) | (F->Written ? 0 : DeviceInfo::NotWritten));
    return DosError::None;
  }
  switch (*F->Device) {
    case DosDevice::Console:
      Info = 0x80D3;  // standard input and output, fast console output
      break;
    case DosDevice::Null:
      Info = 0x8084;
      break;
    case DosDevice::Aux:
      Info = 0x80C0;
      break;
    case DosDevice::Printer:
      Info = 0xA8C0;  // output until busy, IOCTL strings
      break;
    case DosDevice::NoPrinter:
      Info = 0xA0C0;
      break;
    case DosDevice::Clock:
      Info = 0x80C8;  // the clock device
      break;
    case DosDevice::ExpandedMemory:
      Info = 0xC0C0;
      break;
  }
  if (F->Raw) Info |= DeviceInfo::RawMode;
  return DosError::None;
}

uint16_t Dos::SetDeviceInfo(uint16_t Handle, uint16_t Info) {
  OpenFile* F = FileOf(Handle);
  if (F == nullptr) return DosError::InvalidHandle;
  if (!F->Device) return DosError::InvalidFunction;
  // The only bit kept from Info; GetDeviceInfo adds it back to the device's fixed word.
  F->Raw = (Info & DeviceInfo::RawMode) != 0;
  return DosError::None;
}

}  // namespace platform
