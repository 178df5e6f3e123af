// INT 21h file and device functions: registers and buffers in simulated memory to the
// host-level methods of Dos.
#include <vector>

#include "platform/dos/int21_handlers.h"
#include "platform/dos/int21_support.h"
#include "platform/pc/pc.h"

namespace platform {

// The pattern for calls that yield a handle: read the name at DS:DX, call Dos, and pass both code
// and handle to Answer.
void Int21CreateFile(Pc& M, Registers& R) {
  uint16_t Handle = 0;
  uint16_t Code = M.DosServices.Create(ReadAsciiz(M.Mem, DsDx(R)), R.CX, Handle);
  Answer(R, Code, Handle);
}

void Int21OpenFile(Pc& M, Registers& R) {
  uint16_t Handle = 0;
  uint16_t Code = M.DosServices.Open(ReadAsciiz(M.Mem, DsDx(R)), R.AL(), Handle);
  Answer(R, Code, Handle);
}

void Int21CloseFile(Pc& M, Registers& R) {
  if (uint16_t Code = M.DosServices.Close(R.BX)) return Fail(R, Code);
  Succeed(R);
}

void Int21ReadFile(Pc& M, Registers& R) {
  // Sized by the request in CX, so at most 65535 bytes.
  std::vector<uint8_t> Buffer(R.CX);
  uint16_t Done = 0;
  uint16_t Code = M.DosServices.Read(R.BX, Buffer.data(), R.CX, Done);
  // Copies only what was read; after a short read the rest of the program's buffer keeps its
  // contents.
  if (Code == 0) M.Mem.Write(DsDx(R), Buffer.data(), Done);
  Answer(R, Code, Done);
}

// With CX zero the call still goes through, since Dos::Write then sets the length of a disk file.
void Int21WriteFile(Pc& M, Registers& R) {
  std::vector<uint8_t> Buffer(R.CX);
  M.Mem.Read(DsDx(R), Buffer.data(), R.CX);
  uint16_t Done = 0;
  uint16_t Code = M.DosServices.Write(R.BX, Buffer.data(), R.CX, Done);
  Answer(R, Code, Done);
}

void Int21DeleteFile(Pc& M, Registers& R) {
  if (uint16_t Code = M.DosServices.Delete(ReadAsciiz(M.Mem, DsDx(R)))) return Fail(R, Code);
  Succeed(R);
}

void Int21SeekFile(Pc& M, Registers& R) {
  // CX is the high half and the result is signed: CX=FFFFh with DX=FFF0h moves back by 16.
  int32_t Distance = int32_t((uint32_t(R.CX) << 16) | R.DX);
  uint32_t Position = 0;
  if (uint16_t Code = M.DosServices.Seek(R.BX, R.AL(), Distance, Position)) return Fail(R, Code);
  // The new position returns in DX:AX, not in the CX:DX pair that carried the distance.
  R.AX = uint16_t(Position);
  R.DX = uint16_t(Position >> 16);
  Succeed(R);
}

// AL chooses between query and change; the attributes travel in CX both ways.
void Int21Attributes(Pc& M, Registers& R) {
  switch (R.AL()) {
    case 0x00: {
      uint16_t Attributes = 0;
      if (uint16_t Code = M.DosServices.GetAttributes(ReadAsciiz(M.Mem, DsDx(R)), Attributes))
        return Fail(R, Code);
      R.CX = Attributes;
      return Succeed(R);
    }
    case 0x01:
      if (uint16_t Code = M.DosServices.SetAttributes(ReadAsciiz(M.Mem, DsDx(R)), R.CX))
        return Fail(R, Code);
      return Succeed(R);
    default:
      return Fail(R, DosError::InvalidFunction);
  }
}

// Only reading and setting the device word are served; any other subfunction fails before the
// handle in BX is looked at.
void Int21DeviceIoctl(Pc& M, Registers& R) {
  switch (R.AL()) {
    case 0x00: {
      uint16_t Info = 0;
      if (uint16_t Code = M.DosServices.GetDeviceInfo(R.BX, Info)) return Fail(R, Code);
      R.DX = Info;
      return Succeed(R);
    }
    case 0x01:
      // The whole of DX is passed on; Dos::SetDeviceInfo picks out the raw-mode bit and refuses
      // disk files.
      if (uint16_t Code = M.DosServices.SetDeviceInfo(R.BX, R.DX)) return Fail(R, Code);
      return Succeed(R);
    default:
      return Fail(R, DosError::InvalidFunction);
  }
}

// BX names the existing handle; the new one goes back through Answer.
void Int21DuplicateHandle(Pc& M, Registers& R) {
  uint16_t Handle = 0;
  uint16_t Code = M.DosServices.Duplicate(R.BX, Handle);
  Answer(R, Code, Handle);
}

}  // namespace platform
