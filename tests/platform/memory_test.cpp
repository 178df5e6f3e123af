// Far pointers and the address space: segment arithmetic, wrap-around, word order.
#include <gtest/gtest.h>

#include "platform/core/memory.h"

namespace platform {
namespace {

TEST(Memory, SegmentAndOffsetNameTheSameLinearByte) {
  Memory M;
  M.SetByte(FarPtr(0x1234, 0x0005), 0xAB);
  EXPECT_EQ(M.Byte(FarPtr(0x1230, 0x0045)), 0xAB);
  EXPECT_EQ(FarPtr(0x1234, 0x0005).Linear(), 0x12345u);
}

TEST(Memory, WordsAreLittleEndianAndWrapAtOneMegabyte) {
  Memory M;
  M.SetWord(FarPtr(0xFFFF, 0x000F), 0x1234);
  EXPECT_EQ(M.Byte(FarPtr(0xFFFF, 0x000F)), 0x34);
  EXPECT_EQ(M.Byte(FarPtr(0x0000, 0x0000)), 0x12);
  EXPECT_EQ(M.Word(FarPtr(0xFFFF, 0x000F)), 0x1234);
}

TEST(Memory, OffsetArithmeticStaysInsideTheSegment) {
  FarPtr P(0x2000, 0xFFFF);
  EXPECT_EQ((P + 2).Off.Value, 0x0001);
  EXPECT_EQ((P + 2).Seg.Value, 0x2000);
}

TEST(Memory, BulkCopiesRoundTrip) {
  Memory M;
  const char Text[] = "quire";
  M.Write(FarPtr(0xB800, 0), Text, 5);
  char Back[6] = {};
  M.Read(FarPtr(0xB800, 0), Back, 5);
  EXPECT_STREQ(Back, "quire");
  M.Fill(FarPtr(0xB800, 0), 0x20, 3);
  EXPECT_EQ(M.Byte(FarPtr(0xB800, 2)), 0x20);
  EXPECT_EQ(M.Byte(FarPtr(0xB800, 3)), 'r');
}

}  // namespace
}  // namespace platform
