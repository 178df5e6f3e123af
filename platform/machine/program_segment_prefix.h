// The program segment prefix: the 256 bytes in front of a DOS program, read and written
// through named fields. The command tail at 80h doubles as the default transfer area.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/memory.h"

namespace platform {

namespace psp {
constexpr uint16_t Int20 = 0x00;            // CD 20: the old way to end
constexpr uint16_t MemoryTop = 0x02;        // word: first segment after the program's block
constexpr uint16_t DosCall = 0x05;          // far call into DOS (CP/M style)
constexpr uint16_t TerminateVector = 0x0A;  // far pointers: INT 22h, 23h, 24h at start
constexpr uint16_t BreakVector = 0x0E;
constexpr uint16_t ErrorVector = 0x12;
constexpr uint16_t ParentPsp = 0x16;            // word
constexpr uint16_t JobFileTable = 0x18;         // 20 bytes of system file numbers, FFh free
constexpr uint16_t Environment = 0x2C;          // word: segment of the environment block
constexpr uint16_t JobFileTableSize = 0x32;     // word
constexpr uint16_t JobFileTablePointer = 0x34;  // far pointer
constexpr uint16_t DosVersion = 0x40;           // word: major low, minor high
constexpr uint16_t DosService = 0x50;           // CD 21 CB
constexpr uint16_t FirstFcb = 0x5C;             // 16 bytes
constexpr uint16_t SecondFcb = 0x6C;            // 16 bytes (20 with the bytes up to 80h)
constexpr uint16_t CommandTail = 0x80;          // length byte, up to 126 characters, CR
constexpr uint16_t Bytes = 0x100;
constexpr uint16_t JobFileTableEntries = 20;
constexpr uint16_t CommandTailMax = 126;
}  // namespace psp

class ProgramSegmentPrefix {
 public:
  ProgramSegmentPrefix(Memory& Mem, Segment At) : Mem_(&Mem), Seg_(At) {}

  Segment Seg() const { return Seg_; }
  FarPtr At(uint16_t Off) const { return FarPtr(Seg_, Offset(Off)); }

  uint16_t Int20() const { return Mem_->Word(At(psp::Int20)); }
  uint16_t MemoryTop() const { return Mem_->Word(At(psp::MemoryTop)); }
  void SetMemoryTop(uint16_t Seg) { Mem_->SetWord(At(psp::MemoryTop), Seg); }
  uint16_t ParentPsp() const { return Mem_->Word(At(psp::ParentPsp)); }
  void SetParentPsp(uint16_t Seg) { Mem_->SetWord(At(psp::ParentPsp), Seg); }
  uint8_t JobFile(uint16_t Handle) const {
    return Mem_->Byte(At(uint16_t(psp::JobFileTable + Handle)));
  }
  void SetJobFile(uint16_t Handle, uint8_t V) {
    Mem_->SetByte(At(uint16_t(psp::JobFileTable + Handle)), V);
  }
  uint16_t EnvironmentSegment() const { return Mem_->Word(At(psp::Environment)); }
  void SetEnvironmentSegment(uint16_t Seg) { Mem_->SetWord(At(psp::Environment), Seg); }
  FarPtr FirstFcb() const { return At(psp::FirstFcb); }
  FarPtr SecondFcb() const { return At(psp::SecondFcb); }
  FarPtr DefaultTransferArea() const { return At(psp::CommandTail); }

  uint8_t CommandTailLength() const { return Mem_->Byte(At(psp::CommandTail)); }
  // The tail's characters (without the length byte and the CR).
  std::string CommandTail() const;
  // Writes length, characters (cut to 126) and CR.
  void SetCommandTail(std::string_view Tail);

  // A fresh prefix: every field above for a program whose block ends at MemoryTop.
  void Build(uint16_t MemoryTopSeg, uint16_t EnvironmentSeg, uint16_t ParentSeg);

 private:
  Memory* Mem_;
  Segment Seg_;
};

// Fills an unopened file control block (drive, eight-character name, three-character
// extension, upper case, blank-padded, "*" widened to "?") from the start of Text, as
// DOS does for the first two parameters of a command tail.
void ParseIntoFcb(Memory& Mem, FarPtr Fcb, std::string_view Text);

// The DOS command tail for host arguments: each behind one blank.
std::string CommandTailOf(const std::vector<std::string>& Args);

}  // namespace platform
