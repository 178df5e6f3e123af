// Memory blocks over the control block chain in simulated memory: allocate (first fit),
// free and resize. Neighbouring free blocks are merged as the chain is walked, as DOS
// does; a block never grows into one that is in use.
#include "platform/dos/dos.h"
#include "platform/machine/memory_control_block.h"
#include "platform/pc/pc.h"

namespace platform {
namespace {

// Merges the free blocks that directly follow B into it. False when the chain is broken.
bool AbsorbFollowingFree(MemoryControlBlock& B) {
  while (!B.IsLast()) {
    MemoryControlBlock N = B.Next();
    if (!N.IsValid()) return false;
    if (!N.IsFree()) return true;
    B.SetSize(uint16_t(B.Size() + 1 + N.Size()));
    B.SetType(N.Type());
  }
  return true;
}

// Cuts B down to Paragraphs; the rest (less its control block) becomes a free block.
void Split(Memory& Mem, MemoryControlBlock& B, uint16_t Paragraphs) {
  if (B.Size() <= Paragraphs) return;
  MemoryControlBlock Rest(Mem, Segment(uint16_t(B.Data().Value + Paragraphs)));
  Rest.Write(B.Type(), McbOwnerFree, uint16_t(B.Size() - Paragraphs - 1));
  B.SetType(McbMiddle);
  B.SetSize(Paragraphs);
  AbsorbFollowingFree(Rest);
}

// Walks the chain to the block whose data starts at Block; false when it is not in it.
bool FindBlock(Memory& Mem, Segment Block, MemoryControlBlock& Out) {
  MemoryControlBlock B(Mem, FirstMcbSegment);
  for (;;) {
    if (!B.IsValid()) return false;
    if (B.Data() == Block) {
      Out = B;
      return true;
    }
    if (B.IsLast() || B.Data().Value + B.Size() >= ConventionalTopSegment.Value) return false;
    B = B.Next();
  }
}

}  // namespace

Segment Dos::CurrentProcess() const {
  return ChildProcess_ != 0 ? Segment(ChildProcess_) : M_.Program.PspSegment();
}

uint16_t Dos::AllocateMemory(uint16_t Paragraphs, Segment& Block, uint16_t& Largest) {
  Largest = 0;
  MemoryControlBlock B(M_.Mem, FirstMcbSegment);
  for (;;) {
    if (!B.IsValid()) return DosError::MemoryBlocksDestroyed;
    if (B.IsFree()) {
      if (!AbsorbFollowingFree(B)) return DosError::MemoryBlocksDestroyed;
      if (B.Size() >= Paragraphs) {
        Split(M_.Mem, B, Paragraphs);
        // Before any program is loaded, DOS itself asks.
        uint16_t Owner = CurrentProcess().Value;
        B.SetOwner(Owner != 0 ? Owner : McbOwnerDos);
        B.SetName({});
        Block = B.Data();
        return DosError::None;
      }
      if (B.Size() > Largest) Largest = B.Size();
    }
    if (B.IsLast()) return DosError::NotEnoughMemory;
    B = B.Next();
  }
}

uint16_t Dos::FreeMemory(Segment Block) {
  MemoryControlBlock B(M_.Mem, Block);
  if (!FindBlock(M_.Mem, Block, B)) return DosError::InvalidBlock;
  B.SetOwner(McbOwnerFree);
  return DosError::None;
}

uint16_t Dos::ResizeMemory(Segment Block, uint16_t Paragraphs, uint16_t& Largest) {
  MemoryControlBlock B(M_.Mem, Block);
  Largest = 0;
  if (!FindBlock(M_.Mem, Block, B)) return DosError::InvalidBlock;
  if (Paragraphs <= B.Size()) {
    Split(M_.Mem, B, Paragraphs);
    return DosError::None;
  }
  // Growing takes only the free blocks right behind; what they hold is measured first so
  // that a refusal leaves the chain as it was (apart from merged free neighbours).
  uint32_t Room = B.Size();
  MemoryControlBlock N = B;
  while (!N.IsLast()) {
    N = N.Next();
    if (!N.IsValid()) return DosError::MemoryBlocksDestroyed;
    if (!N.IsFree()) break;
    Room += 1u + N.Size();
  }
  if (Room < Paragraphs) {
    Largest = uint16_t(Room > 0xFFFF ? 0xFFFF : Room);
    return DosError::NotEnoughMemory;
  }
  AbsorbFollowingFree(B);
  Split(M_.Mem, B, Paragraphs);
  return DosError::None;
}

uint16_t Dos::LargestFreeParagraphs() {
  Segment Unused;
  uint16_t Largest = 0;
  // A request no block can meet reports the largest free one and changes nothing.
  if (AllocateMemory(0xFFFF, Unused, Largest) == DosError::None) FreeMemory(Unused);
  return Largest;
}

}  // namespace platform
