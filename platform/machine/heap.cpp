// The fixed heap: first fit over a free list kept inside the heap's own bytes, sorted by
// address, in 8-byte granules. Each free block starts with its record: the heap offset of
// the next free block (FFFFh at the end) and its own size in bytes.
#include "platform/machine/program_block.h"
#include "platform/pc/pc.h"

namespace platform {

namespace {

constexpr uint16_t EndOfList = 0xFFFF;

// The record at the start of a free block.
class FreeBlock {
 public:
  FreeBlock(Memory& Mem, Segment Heap, uint16_t At) : Mem_(Mem), Heap_(Heap), At_(At) {}
  uint16_t At() const { return At_; }
  uint16_t Next() const { return Mem_.Word(FarPtr(Heap_, Offset(At_))); }
  void SetNext(uint16_t V) { Mem_.SetWord(FarPtr(Heap_, Offset(At_)), V); }
  uint16_t Size() const { return Mem_.Word(FarPtr(Heap_, Offset(uint16_t(At_ + 2)))); }
  void SetSize(uint16_t V) { Mem_.SetWord(FarPtr(Heap_, Offset(uint16_t(At_ + 2))), V); }
  uint32_t End() const { return uint32_t(At_) + Size(); }

 private:
  Memory& Mem_;
  Segment Heap_;
  uint16_t At_;
};

// The list runs strictly upwards; a link that does not (a damaged heap) ends the walk.
uint16_t Follow(const FreeBlock& B) {
  uint16_t Next = B.Next();
  return Next > B.At() && Next < HeapBytes ? Next : EndOfList;
}

uint32_t Granules(uint16_t Bytes) {
  return (uint32_t(Bytes) + HeapGranule - 1) / HeapGranule * HeapGranule;
}

}  // namespace

void ProgramBlock::ResetHeap() {
  FreeBlock All(M_.Mem, HeapSegment(), 0);
  All.SetNext(EndOfList);
  All.SetSize(HeapBytes);
  FreeHead_ = 0;
}

FarPtr ProgramBlock::HeapAlloc(uint16_t Bytes) {
  uint32_t Size = Granules(Bytes);
  if (!Loaded_ || Size == 0 || Size > HeapBytes) return {};
  Segment Heap = HeapSegment();
  uint16_t Prev = EndOfList;
  for (uint16_t At = FreeHead_; At != EndOfList;) {
    FreeBlock B(M_.Mem, Heap, At);
    if (B.Size() >= Size && B.End() <= HeapBytes) {
      uint16_t Rest = EndOfList;
      if (B.Size() == Size) {
        Rest = Follow(B);
      } else {
        FreeBlock Tail(M_.Mem, Heap, uint16_t(At + Size));
        Tail.SetNext(Follow(B));
        Tail.SetSize(uint16_t(B.Size() - Size));
        Rest = Tail.At();
      }
      if (Prev == EndOfList) {
        FreeHead_ = Rest;
      } else {
        FreeBlock(M_.Mem, Heap, Prev).SetNext(Rest);
      }
      return FarPtr(Heap, Offset(At));
    }
    Prev = At;
    At = Follow(B);
  }
  return {};
}

void ProgramBlock::HeapFree(FarPtr P, uint16_t Bytes) {
  uint32_t Size = Granules(Bytes);
  if (!Loaded_ || Size == 0) return;
  Segment Heap = HeapSegment();
  uint32_t Base = FarPtr(Heap, Offset(0)).Linear();
  if (P.Linear() < Base) return;
  uint32_t Start = P.Linear() - Base;
  if (Start % HeapGranule != 0 || Start + Size > HeapBytes) return;

  // Find the free neighbours on either side; an overlap means the block is already free.
  uint16_t Prev = EndOfList, Next = FreeHead_;
  while (Next != EndOfList && Next < Start) {
    Prev = Next;
    Next = Follow(FreeBlock(M_.Mem, Heap, Next));
  }
  if (Prev != EndOfList && FreeBlock(M_.Mem, Heap, Prev).End() > Start) return;
  if (Next != EndOfList && Start + Size > Next) return;

  FreeBlock Freed(M_.Mem, Heap, uint16_t(Start));
  Freed.SetSize(uint16_t(Size));
  Freed.SetNext(Next);
  if (Next != EndOfList && Freed.End() == Next) {
    FreeBlock After(M_.Mem, Heap, Next);
    Freed.SetSize(uint16_t(Size + After.Size()));
    Freed.SetNext(After.Next());
  }
  if (Prev == EndOfList) {
    FreeHead_ = Freed.At();
    return;
  }
  FreeBlock Before(M_.Mem, Heap, Prev);
  if (Before.End() == Start) {
    Before.SetSize(uint16_t(Before.Size() + Freed.Size()));
    Before.SetNext(Freed.Next());
  } else {
    Before.SetNext(Freed.At());
  }
}

uint16_t ProgramBlock::HeapMaxAvail() const {
  if (!Loaded_) return 0;
  uint16_t Largest = 0;
  for (uint16_t At = FreeHead_; At != EndOfList;) {
    FreeBlock B(M_.Mem, HeapSegment(), At);
    if (B.Size() > Largest && B.End() <= HeapBytes) Largest = B.Size();
    At = Follow(B);
  }
  return Largest;
}

uint16_t ProgramBlock::HeapMemAvail() const {
  if (!Loaded_) return 0;
  uint32_t Total = 0;
  for (uint16_t At = FreeHead_; At != EndOfList;) {
    FreeBlock B(M_.Mem, HeapSegment(), At);
    if (B.End() <= HeapBytes) Total += B.Size();
    At = Follow(B);
  }
  return uint16_t(Total);
}

}  // namespace platform
