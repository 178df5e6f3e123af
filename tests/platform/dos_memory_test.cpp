// Memory blocks through INT 21h 48h, 49h and 4Ah over the control block chain: first fit,
// the free neighbours a block grows into, and the refusal to grow into a block in use,
// with the largest size that could be had.
#include <gtest/gtest.h>

#include "platform/machine/memory_control_block.h"
#include "platform/machine/program_block.h"
#include "tests/platform/dos_test_machine.h"

namespace platform::testing {
namespace {

class DosMemory : public DosMachine {
 protected:
  Registers Allocate(uint16_t Paragraphs) {
    Registers R;
    R.AX = 0x4800;
    R.BX = Paragraphs;
    return Int21(R);
  }
  Registers Free(uint16_t Segment) {
    Registers R;
    R.AX = 0x4900;
    R.ES = Segment;
    return Int21(R);
  }
  Registers Resize(uint16_t Segment, uint16_t Paragraphs) {
    Registers R;
    R.AX = 0x4A00;
    R.ES = Segment;
    R.BX = Paragraphs;
    return Int21(R);
  }
  // Type, owner and size of every block, first to last.
  std::vector<std::tuple<char, uint16_t, uint16_t>> Chain() {
    std::vector<std::tuple<char, uint16_t, uint16_t>> Out;
    MemoryControlBlock B(M->Mem, FirstMcbSegment);
    while (B.IsValid()) {
      Out.emplace_back(char(B.Type()), B.Owner(), B.Size());
      if (B.IsLast()) break;
      B = B.Next();
    }
    return Out;
  }
};

constexpr uint16_t All = 0xA000 - 0x0700 - 1;

TEST_F(DosMemory, BlocksComeFirstFitAndFreeOnesMerge) {
  Registers A = Allocate(0x100), B = Allocate(0x200), C = Allocate(0x100);
  ASSERT_FALSE(A.Carry() || B.Carry() || C.Carry());
  EXPECT_EQ(A.AX, 0x0701);
  EXPECT_EQ(B.AX, 0x0701 + 0x101);
  EXPECT_FALSE(Free(B.AX).Carry());
  // A smaller request takes the first free block, the hole B left.
  EXPECT_EQ(Allocate(0x80).AX, B.AX);
  EXPECT_FALSE(Free(B.AX).Carry());
  EXPECT_FALSE(Free(C.AX).Carry());
  EXPECT_FALSE(Free(A.AX).Carry());
  // Everything merges back into one block when it is next looked at.
  Registers Whole = Allocate(All);
  EXPECT_FALSE(Whole.Carry());
  EXPECT_EQ(Whole.AX, 0x0701);
}

TEST_F(DosMemory, ARefusedRequestReportsTheLargestBlock) {
  Registers A = Allocate(0x1000);
  Registers R = Allocate(0xFFFF);
  EXPECT_TRUE(R.Carry());
  EXPECT_EQ(R.AX, DosError::NotEnoughMemory);
  EXPECT_EQ(R.BX, All - 0x1000 - 1);
  EXPECT_FALSE(A.Carry());
}

TEST_F(DosMemory, ABlockGrowsIntoFreeMemoryButNotIntoABlockInUse) {
  Registers A = Allocate(0x100), B = Allocate(0x100), C = Allocate(0x100);
  Free(B.AX);
  EXPECT_FALSE(Resize(A.AX, 0x180).Carry());
  // Up to C's control block: 0x100 + 1 + 0x100 paragraphs.
  Registers R = Resize(A.AX, 0x300);
  EXPECT_TRUE(R.Carry());
  EXPECT_EQ(R.AX, DosError::NotEnoughMemory);
  EXPECT_EQ(R.BX, 0x201);
  EXPECT_FALSE(Resize(A.AX, 0x201).Carry());
  EXPECT_EQ(std::get<2>(Chain()[0]), 0x201);
  EXPECT_EQ(A.AX + 0x201 + 1, C.AX) << "C stays where it was";
  EXPECT_EQ(std::get<2>(Chain()[1]), 0x100);
}

TEST_F(DosMemory, ShrinkingLeavesAFreeBlockBehind) {
  Registers A = Allocate(0x400);
  EXPECT_FALSE(Resize(A.AX, 0x88).Carry());
  auto C = Chain();
  ASSERT_EQ(C.size(), 2u);
  EXPECT_EQ(C[0], std::make_tuple('M', McbOwnerDos, uint16_t(0x88)));  // no program: DOS's own
  EXPECT_EQ(std::get<1>(C[1]), McbOwnerFree);
  EXPECT_EQ(std::get<2>(C[1]), All - 0x88 - 1);
}

TEST_F(DosMemory, SegmentsThatStartNoBlockAreRefused) {
  Registers A = Allocate(0x100);
  EXPECT_EQ(Free(uint16_t(A.AX + 1)).AX, DosError::InvalidBlock);
  EXPECT_EQ(Resize(0x5000, 1).AX, DosError::InvalidBlock);
}

TEST_F(DosMemory, TheLoadedProgramShrinksToItsHeadAndGrowsBack) {
  M->Program.Load(ProgramImage{});
  const uint16_t Psp = M->Program.PspSegment().Value;
  const uint16_t Whole = M->Program.BlockParagraphs();
  EXPECT_FALSE(Resize(Psp, ResidentHeadParagraphs).Carry());
  Registers Taken = Allocate(0x100);
  EXPECT_EQ(Taken.AX, Psp + ResidentHeadParagraphs + 1) << "the freed memory is handed out";
  Registers R = Resize(Psp, Whole);
  EXPECT_TRUE(R.Carry()) << "a block in use stands in the way";
  EXPECT_EQ(R.BX, ResidentHeadParagraphs);
  Free(Taken.AX);
  EXPECT_FALSE(Resize(Psp, Whole).Carry());
  EXPECT_EQ(M->Program.FreeMcbSegment().Value, Psp + Whole);
}

}  // namespace
}  // namespace platform::testing
