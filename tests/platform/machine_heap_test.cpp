// The 4,000-byte heap that holds window saves: first fit in 8-byte granules, merging on
// free, a null pointer when it runs out, and the largest block it can still give.
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/program_block.h"
#include "tests/platform/bios_test_machine.h"

namespace platform {
namespace {

class Heap : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgramImage I;
    I.ProgramPath = "C:\\QUIRE.EXE";
    T.M.Program.Load(I);
  }
  uint32_t OffsetOf(FarPtr P) const { return P.Linear() - P0().Linear(); }
  FarPtr P0() const { return T.M.Program.HeapOrg(); }
  ProgramBlock& H() { return T.M.Program; }
  testing::Machine T;
};

TEST_F(Heap, AFreshHeapOffersAllOfIt) {
  EXPECT_EQ(H().HeapMaxAvail(), HeapBytes);
  EXPECT_EQ(H().HeapMemAvail(), HeapBytes);
}

TEST_F(Heap, TheInfoWindowFitsWithItsRecord) {
  FarPtr Record = H().HeapAlloc(12);
  FarPtr Area = H().HeapAlloc(65 * 15 * 2);
  ASSERT_FALSE(Record.IsNull());
  ASSERT_FALSE(Area.IsNull());
  EXPECT_EQ(OffsetOf(Record), 0u);
  EXPECT_EQ(OffsetOf(Area), 16u);  // 12 bytes take two granules
  EXPECT_EQ(H().HeapMemAvail(), HeapBytes - 16 - 1952);
  // Saved cells go into the heap's memory, inside the image.
  T.M.Mem.SetWord(Area, 0x0741);
  EXPECT_EQ(T.M.Mem.Word(Area), 0x0741);
  H().HeapFree(Area, 65 * 15 * 2);
  H().HeapFree(Record, 12);
  EXPECT_EQ(H().HeapMaxAvail(), HeapBytes);
}

TEST_F(Heap, ExhaustionGivesNullAndLeavesTheHeapUsable) {
  std::vector<FarPtr> Blocks;
  for (FarPtr P; !(P = H().HeapAlloc(1000)).IsNull();) Blocks.push_back(P);
  EXPECT_EQ(Blocks.size(), 4u);
  EXPECT_EQ(H().HeapMaxAvail(), 0);
  EXPECT_TRUE(H().HeapAlloc(8).IsNull());
  EXPECT_TRUE(H().HeapAlloc(4001).IsNull());
  EXPECT_TRUE(H().HeapAlloc(0).IsNull());
  H().HeapFree(Blocks[2], 1000);
  EXPECT_EQ(H().HeapAlloc(1000), Blocks[2]);
}

TEST_F(Heap, FreeMergesWithBothNeighboursAndFirstFitTakesTheLowestHole) {
  FarPtr A = H().HeapAlloc(800), B = H().HeapAlloc(800), C = H().HeapAlloc(800),
         D = H().HeapAlloc(800);
  H().HeapFree(A, 800);
  H().HeapFree(C, 800);
  EXPECT_EQ(H().HeapMaxAvail(), 800);  // three separate holes: A, C and the tail
  EXPECT_EQ(H().HeapAlloc(100), A);    // the lowest hole that fits
  H().HeapFree(A, 100);
  H().HeapFree(B, 800);  // joins A's hole and C's
  EXPECT_EQ(H().HeapMaxAvail(), 800 * 3);
  H().HeapFree(D, 800);
  EXPECT_EQ(H().HeapMaxAvail(), HeapBytes);
  EXPECT_EQ(H().HeapMemAvail(), HeapBytes);
}

TEST_F(Heap, FreesInAnyOrderEndInOneBlock) {
  const int Orders[][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}, {2, 0, 3, 1}};
  for (const auto& Order : Orders) {
    FarPtr P[4];
    for (FarPtr& X : P) X = H().HeapAlloc(1000);
    for (int I : Order) H().HeapFree(P[I], 1000);
    EXPECT_EQ(H().HeapMaxAvail(), HeapBytes);
  }
}

TEST_F(Heap, DoubleAndForeignFreesAreIgnored) {
  FarPtr A = H().HeapAlloc(64);
  FarPtr B = H().HeapAlloc(64);
  H().HeapFree(A, 64);
  H().HeapFree(A, 64);
  H().HeapFree(FarPtr(Segment(0xB800), Offset(0)), 64);
  H().HeapFree(A + 4, 8);  // not a granule boundary
  H().HeapFree(FarPtr(), 64);
  EXPECT_EQ(H().HeapMemAvail(), HeapBytes - 64);
  EXPECT_EQ(H().HeapAlloc(64), A);
  H().HeapFree(B, 64);
  H().HeapFree(A, 64);
  EXPECT_EQ(H().HeapMaxAvail(), HeapBytes);
}

TEST_F(Heap, AnotherSegmentNamingTheSameByteFreesTheBlock) {
  FarPtr A = H().HeapAlloc(32);
  FarPtr B = H().HeapAlloc(32);
  FarPtr Alias(Segment(uint16_t(B.Seg.Value + 2)), Offset(uint16_t(B.Off.Value - 32)));
  H().HeapFree(Alias, 32);
  EXPECT_EQ(H().HeapAlloc(32), B);
  H().HeapFree(A, 32);
}

TEST_F(Heap, ALoadStartsTheHeapAfresh) {
  H().HeapAlloc(3000);
  ProgramImage I;
  I.ProgramPath = "C:\\QUIRE.EXE";
  H().Load(I);
  EXPECT_EQ(H().HeapMaxAvail(), HeapBytes);
}

}  // namespace
}  // namespace platform
