// Files of fixed-size records: each read or write moves one whole record; a short read is
// a disk read error (100), a short write a disk write error (101).
#include <algorithm>
#include <vector>

#include "platform/pc/pc.h"
#include "platform/runtime/runtime.h"

namespace platform {
namespace {

bool IsOpen(const RecordFile& F) {
  return F.State == FileState::InOut;
}

}  // namespace

// Closes through DOS directly, not through Close, so it works even while a result is pending, and
// a failed close is not noted. Everything else in F, the record size included, goes back to its
// default.
void Runtime::Assign(RecordFile& F, std::string_view Name) {
  if (IsOpen(F) && F.Handle > 4) M_.DosServices.Close(F.Handle);
  F = RecordFile{};
  F.State = FileState::Closed;
  F.Name = std::string(Name);
}

// An open file is closed first, so when the open fails F is left closed but still assigned, and
// Reset can be tried again.
void Runtime::Reset(RecordFile& F, uint16_t RecordSize) {
  if (!Idle() || !CheckAssigned(F.State)) return;
  if (IsOpen(F)) Close(F);
  uint16_t Handle = 0;  // an empty name: standard input
  if (!F.Name.empty()) {
    if (uint16_t Code = M_.DosServices.Open(F.Name, FileMode, Handle)) return NoteIo(Code);
  }
  F.Handle = Handle;
  // At least 1, because FileSize and FilePos divide by it.
  F.RecordSize = std::max<uint16_t>(RecordSize, 1);
  F.State = FileState::InOut;
}

void Runtime::Rewrite(RecordFile& F, uint16_t RecordSize) {
  if (!Idle() || !CheckAssigned(F.State)) return;
  if (IsOpen(F)) Close(F);
  uint16_t Handle = 1;  // an empty name: standard output
  if (!F.Name.empty()) {
    if (uint16_t Code = M_.DosServices.Create(F.Name, 0, Handle)) return NoteIo(Code);
  }
  F.Handle = Handle;
  F.RecordSize = std::max<uint16_t>(RecordSize, 1);
  F.State = FileState::InOut;
}

// A full record is asked for whatever the size of Record, so the file position moves by whole
// records. A longer record is cut to fit Record. On a short read the bytes that came are still
// copied before the error is noted: 40 of 128 give 40 bytes and result 100.
void Runtime::Read(RecordFile& F, std::span<uint8_t> Record) {
  if (!Idle() || !CheckAssigned(F.State)) return;
  if (!IsOpen(F)) return NoteIo(IoError::NotOpen);
  std::vector<uint8_t> Bytes(F.RecordSize);
  uint16_t Done = 0;
  if (uint16_t Code = M_.DosServices.Read(F.Handle, Bytes.data(), F.RecordSize, Done))
    return NoteIo(Code);
  std::copy_n(Bytes.begin(), std::min<size_t>(Record.size(), Done), Record.begin());
  if (Done < F.RecordSize) NoteIo(IoError::DiskRead);
}

void Runtime::Write(RecordFile& F, std::span<const uint8_t> Record) {
  if (!Idle() || !CheckAssigned(F.State)) return;
  if (!IsOpen(F)) return NoteIo(IoError::NotOpen);
  // Starts zeroed, so a Record shorter than the record size is filled up with zeros; a longer one
  // is cut.
  std::vector<uint8_t> Bytes(F.RecordSize);
  std::copy_n(Record.begin(), std::min<size_t>(Record.size(), F.RecordSize), Bytes.begin());
  uint16_t Done = 0;
  if (uint16_t Code = M_.DosServices.Write(F.Handle, Bytes.data(), F.RecordSize, Done))
    return NoteIo(Code);
  if (Done < F.RecordSize) NoteIo(IoError::DiskWrite);
}

// Records count from 0: record 3 of 128 bytes starts at byte 384.
void Runtime::Seek(RecordFile& F, uint32_t Record) {
  if (!Idle() || !CheckAssigned(F.State)) return;
  if (!IsOpen(F)) return NoteIo(IoError::NotOpen);
  uint32_t Position = 0;
  NoteIo(
      M_.DosServices.Seek(F.Handle, DosSeek::FromStart, int32_t(Record * F.RecordSize), Position));
}

// DOS tells the size only by moving to the end, so the position is taken first and put back
// afterwards. The division drops a partial last record: 1000 bytes of 128 are 7 records.
uint32_t Runtime::FileSize(RecordFile& F) {
  if (!Idle() || !CheckAssigned(F.State)) return 0;
  if (!IsOpen(F)) {
    NoteIo(IoError::NotOpen);
    return 0;
  }
  Dos& D = M_.DosServices;
  uint32_t Here = 0, End = 0, Back = 0;
  if (uint16_t Code = D.Seek(F.Handle, DosSeek::FromCurrent, 0, Here)) {
    NoteIo(Code);
    return 0;
  }
  D.Seek(F.Handle, DosSeek::FromEnd, 0, End);
  D.Seek(F.Handle, DosSeek::FromStart, int32_t(Here), Back);
  return End / F.RecordSize;
}

// A move by 0 from the current place reports the position without changing it.
uint32_t Runtime::FilePos(RecordFile& F) {
  if (!Idle() || !CheckAssigned(F.State)) return 0;
  if (!IsOpen(F)) {
    NoteIo(IoError::NotOpen);
    return 0;
  }
  uint32_t Here = 0;
  NoteIo(M_.DosServices.Seek(F.Handle, DosSeek::FromCurrent, 0, Here));
  return Here / F.RecordSize;
}

void Runtime::Close(RecordFile& F) {
  if (!Idle() || !CheckAssigned(F.State)) return;
  if (!IsOpen(F)) return NoteIo(IoError::NotOpen);
  // Set before the DOS call, so F counts as closed even when that call fails.
  F.State = FileState::Closed;
  // The standard handles stay open, as the run-time leaves them.
  if (F.Handle > 4) NoteIo(M_.DosServices.Close(F.Handle));
}

}  // namespace platform
