// Text files through a buffer: output is written out when the buffer is full, on Flush and
// Close, and after every write to a device; input is read a buffer at a time. Lines end in
// CR LF on output; on input CR LF, CR or LF end a line and Ctrl+Z ends the text.
#include <algorithm>

#include "platform/pc/pc.h"
#include "platform/runtime/runtime.h"

namespace platform {
namespace {

constexpr uint8_t CtrlZ = 0x1A;
constexpr uint16_t AppendLookBack = 128;
constexpr size_t LongestLine = 255;

bool IsOpen(const TextFile& T) {
  return T.State == FileState::Input || T.State == FileState::Output;
}

TextFile Standard(FileState State, uint16_t Handle) {
  TextFile T;
  T.State = State;
  T.Handle = Handle;
  T.ToDevice = true;
  return T;
}

}  // namespace

TextFile StandardInput() {
  return Standard(FileState::Input, 0);
}
TextFile StandardOutput() {
  return Standard(FileState::Output, 1);
}

void Runtime::Assign(TextFile& T, std::string_view Name) {
  if (IsOpen(T) && Idle()) Close(T);
  T = TextFile{};
  T.State = FileState::Closed;
  T.Name = std::string(Name);
}

void Runtime::SetTextBuf(TextFile& T, std::span<uint8_t> Buffer) {
  if (T.State == FileState::Output && Idle()) FlushBuffer(T);
  T.Buffer = Buffer;
  T.BufPos = T.BufEnd = 0;
}

bool Runtime::OpenText(TextFile& T, FileState State, uint16_t Handle) {
  T.Handle = Handle;
  T.State = State;
  T.BufPos = T.BufEnd = 0;
  uint16_t Info = 0;
  T.ToDevice = M_.DosServices.GetDeviceInfo(Handle, Info) == 0 && (Info & DeviceInfo::IsDevice);
  return true;
}

void Runtime::Reset(TextFile& T) {
  if (!Idle() || !CheckAssigned(T.State)) return;
  if (IsOpen(T)) Close(T);
  uint16_t Handle = 0;
  if (!T.Name.empty()) {
    if (uint16_t Code = M_.DosServices.Open(T.Name, DosAccess::Read, Handle)) return NoteIo(Code);
  }
  OpenText(T, FileState::Input, Handle);
}

void Runtime::Rewrite(TextFile& T) {
  if (!Idle() || !CheckAssigned(T.State)) return;
  if (IsOpen(T)) Close(T);
  uint16_t Handle = 1;
  if (!T.Name.empty()) {
    if (uint16_t Code = M_.DosServices.Create(T.Name, 0, Handle)) return NoteIo(Code);
  }
  OpenText(T, FileState::Output, Handle);
}

void Runtime::Append(TextFile& T) {
  if (!Idle() || !CheckAssigned(T.State)) return;
  if (IsOpen(T)) Close(T);
  uint16_t Handle = 1;
  if (!T.Name.empty()) {
    if (uint16_t Code = M_.DosServices.Open(T.Name, DosAccess::ReadWrite, Handle))
      return NoteIo(Code);
  }
  OpenText(T, FileState::Output, Handle);
  // A device has no old end to look back at; reading the console would wait for a line.
  if (!T.Name.empty() && !T.ToDevice) CutAtCtrlZ(T);
}

// An old end-of-file mark stays only when it lies before the last 128 bytes.
void Runtime::CutAtCtrlZ(TextFile& T) {
  Dos& D = M_.DosServices;
  uint32_t Size = 0, At = 0;
  uint8_t Tail[AppendLookBack];
  uint16_t Done = 0;
  uint16_t Code = D.Seek(T.Handle, DosSeek::FromEnd, 0, Size);
  uint32_t From = Size > AppendLookBack ? Size - AppendLookBack : 0;
  if (!Code) Code = D.Seek(T.Handle, DosSeek::FromStart, int32_t(From), At);
  if (!Code) Code = D.Read(T.Handle, Tail, uint16_t(Size - From), Done);
  if (!Code) {
    const uint8_t* Mark = std::find(Tail, Tail + Done, CtrlZ);
    if (Mark != Tail + Done) {
      Code = D.Seek(T.Handle, DosSeek::FromStart, int32_t(From + uint32_t(Mark - Tail)), At);
      if (!Code) Code = D.Write(T.Handle, nullptr, 0, Done);
    } else {
      Code = D.Seek(T.Handle, DosSeek::FromEnd, 0, At);
    }
  }
  if (!Code) return;
  NoteIo(Code);
  D.Close(T.Handle);
  T.State = FileState::Closed;
}

void Runtime::FlushBuffer(TextFile& T) {
  if (T.BufPos == 0) return;
  uint16_t Count = T.BufPos;
  T.BufPos = 0;
  uint16_t Done = 0;
  if (uint16_t Code = M_.DosServices.Write(T.Handle, T.Buf().data(), Count, Done))
    return NoteIo(Code);
  if (Done < Count) NoteIo(IoError::DiskWrite);
}

void Runtime::Write(TextFile& T, std::string_view Text) {
  if (!Idle() || !CheckAssigned(T.State)) return;
  if (T.State == FileState::Closed) return NoteIo(IoError::NotOpen);
  if (T.State != FileState::Output) return NoteIo(IoError::NotOpenForOutput);
  std::span<uint8_t> B = T.Buf();
  for (char C : Text) {
    B[T.BufPos++] = uint8_t(C);
    if (T.BufPos == B.size()) {
      FlushBuffer(T);
      if (!Idle()) return;  // the rest of the text is lost with the failed buffer
    }
  }
  if (T.ToDevice) FlushBuffer(T);
}

void Runtime::Write(TextFile& T, char C) {
  Write(T, std::string_view(&C, 1));
}

void Runtime::WriteLn(TextFile& T, std::string_view Text) {
  std::string Line(Text);
  Line += "\r\n";
  Write(T, Line);
}

bool Runtime::FillBuffer(TextFile& T) {
  std::span<uint8_t> B = T.Buf();
  uint16_t Done = 0;
  T.BufPos = T.BufEnd = 0;
  if (uint16_t Code = M_.DosServices.Read(T.Handle, B.data(), uint16_t(B.size()), Done)) {
    NoteIo(Code);
    return false;
  }
  T.BufEnd = Done;
  return Done > 0;
}

int Runtime::PeekChar(TextFile& T) {
  if (T.BufPos >= T.BufEnd && !FillBuffer(T)) return -1;
  return T.Buf()[T.BufPos];
}

void Runtime::ReadLn(TextFile& T, std::string& Line) {
  Line.clear();
  if (!Idle() || !CheckAssigned(T.State)) return;
  if (T.State == FileState::Closed) return NoteIo(IoError::NotOpen);
  if (T.State != FileState::Input) return NoteIo(IoError::NotOpenForInput);
  int C = PeekChar(T);
  for (; C >= 0 && C != '\r' && C != '\n' && C != CtrlZ; C = PeekChar(T)) {
    if (Line.size() < LongestLine) Line += char(C);
    ++T.BufPos;
  }
  if (C == '\r') {
    ++T.BufPos;
    C = PeekChar(T);
  }
  if (C == '\n') ++T.BufPos;
}

bool Runtime::Eof(TextFile& T) {
  if (!Idle() || !CheckAssigned(T.State)) return true;
  if (T.State == FileState::Closed) {
    NoteIo(IoError::NotOpen);
    return true;
  }
  if (T.State != FileState::Input) {
    NoteIo(IoError::NotOpenForInput);
    return true;
  }
  int C = PeekChar(T);
  return C < 0 || C == CtrlZ;
}

void Runtime::Flush(TextFile& T) {
  if (!Idle() || !CheckAssigned(T.State)) return;
  if (T.State == FileState::Closed) return NoteIo(IoError::NotOpen);
  if (T.State == FileState::Output) FlushBuffer(T);
}

void Runtime::Close(TextFile& T) {
  if (!Idle() || !CheckAssigned(T.State)) return;
  if (T.State == FileState::Closed) return NoteIo(IoError::NotOpen);
  if (T.State == FileState::Output) FlushBuffer(T);
  T.State = FileState::Closed;
  // The handle goes even when the last buffer could not be written; the standard handles
  // stay open, as the run-time leaves them.
  if (T.Handle > 4) NoteIo(M_.DosServices.Close(T.Handle));
}

}  // namespace platform
