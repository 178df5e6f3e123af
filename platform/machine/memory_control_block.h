// A DOS memory control block: the paragraph just below each block of memory, read and
// written through named fields. The chain runs from the first block to the one of type
// 'Z'; each block's successor lies Size + 1 paragraphs further on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/memory.h"

namespace platform {

constexpr uint8_t McbMiddle = 'M';
constexpr uint8_t McbLast = 'Z';
constexpr uint16_t McbOwnerFree = 0x0000;
constexpr uint16_t McbOwnerDos = 0x0008;

class MemoryControlBlock {
 public:
  MemoryControlBlock(Memory& Mem, Segment At) : Mem_(&Mem), Seg_(At) {}

  Segment Seg() const { return Seg_; }
  // The first paragraph of the block itself.
  Segment Data() const { return Segment(uint16_t(Seg_.Value + 1)); }
  // The control block of the next block in the chain (meaningless after 'Z').
  MemoryControlBlock Next() const {
    return MemoryControlBlock(*Mem_, Segment(uint16_t(Seg_.Value + 1 + Size())));
  }

  uint8_t Type() const { return Mem_->Byte(Field(0)); }
  void SetType(uint8_t V) { Mem_->SetByte(Field(0), V); }
  bool IsLast() const { return Type() == McbLast; }
  bool IsValid() const { return Type() == McbMiddle || Type() == McbLast; }
  // The owner's program segment prefix; 0 for a free block, 8 for DOS itself.
  uint16_t Owner() const { return Mem_->Word(Field(1)); }
  void SetOwner(uint16_t V) { Mem_->SetWord(Field(1), V); }
  bool IsFree() const { return Owner() == McbOwnerFree; }
  // Size of the block in paragraphs, this header not counted.
  uint16_t Size() const { return Mem_->Word(Field(3)); }
  void SetSize(uint16_t V) { Mem_->SetWord(Field(3), V); }
  // The owner's program name (up to eight characters, zero-padded).
  std::string Name() const;
  void SetName(std::string_view Name);

  // Writes a whole header: type, owner, size, the name, the reserved bytes zero.
  void Write(uint8_t Type, uint16_t Owner, uint16_t Size, std::string_view Name = {});

 private:
  FarPtr Field(uint16_t Off) const { return FarPtr(Seg_, Offset(Off)); }
  Memory* Mem_;
  Segment Seg_;
};

}  // namespace platform
