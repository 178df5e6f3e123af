// Far pointers and the address space: segment arithmetic, wrap-around, word order; a
// file's pages mapped into it privately, and the requests it refuses.
#include "platform/core/memory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/temp_drive.h"

namespace platform {
namespace {

// Two segment:offset pairs reach one byte because the linear address is segment * 16 + offset:
// 0x12340 + 0x5 and 0x12300 + 0x45 both give 0x12345.
TEST(Memory, SegmentAndOffsetNameTheSameLinearByte) {
  Memory M;
  M.SetByte(FarPtr(Segment(0x1234), Offset(0x0005)), 0xAB);
  EXPECT_EQ(M.Byte(FarPtr(Segment(0x1230), Offset(0x0045))), 0xAB);
  EXPECT_EQ(FarPtr(Segment(0x1234), Offset(0x0005)).Linear(), 0x12345u);
}

// FFFF:000F is linear 0xFFFFF, the last byte of the megabyte. The low byte 0x34 lands there and
// the high byte 0x12 wraps to linear 0, and reading the word has to wrap in the same way.
TEST(Memory, WordsAreLittleEndianAndWrapAtOneMegabyte) {
  Memory M;
  M.SetWord(FarPtr(Segment(0xFFFF), Offset(0x000F)), 0x1234);
  EXPECT_EQ(M.Byte(FarPtr(Segment(0xFFFF), Offset(0x000F))), 0x34);
  EXPECT_EQ(M.Byte(FarPtr(Segment(0x0000), Offset(0x0000))), 0x12);
  EXPECT_EQ(M.Word(FarPtr(Segment(0xFFFF), Offset(0x000F))), 0x1234);
}

// The sum 0xFFFF + 2 = 0x10001 is cut to 16 bits, giving offset 1. Nothing carries into the
// segment, so a pointer walked past the end returns to the start of its own segment.
TEST(Memory, OffsetArithmeticStaysInsideTheSegment) {
  FarPtr P(Segment(0x2000), Offset(0xFFFF));
  EXPECT_EQ((P + 2).Off.Value, 0x0001);
  EXPECT_EQ((P + 2).Seg.Value, 0x2000);
}

TEST(Memory, BulkCopiesRoundTrip) {
  Memory M;
  const char Text[] = "quire";
  M.Write(FarPtr(Segment(0xB800), Offset(0)), Text, 5);
  char Back[6] = {};
  M.Read(FarPtr(Segment(0xB800), Offset(0)), Back, 5);
  EXPECT_STREQ(Back, "quire");
  // Three bytes cover offsets 0 to 2, so the 'r' at offset 3 shows that the fill stopped on its
  // count.
  M.Fill(FarPtr(Segment(0xB800), Offset(0)), 0x20, 3);
  EXPECT_EQ(M.Byte(FarPtr(Segment(0xB800), Offset(2))), 0x20);
  EXPECT_EQ(M.Byte(FarPtr(Segment(0xB800), Offset(3))), 'r');
}

// A file of four host pages, each byte telling its page and place; open for reading.
class MappedFile : public ::testing::Test {
 protected:
  MappedFile() {
    // Adding the page number keeps pages apart: with 4096-byte pages I * 13 alone repeats in each
    // page, so a mapping of the wrong page would go unnoticed.
    for (uint32_t I = 0; I < 4 * Page; ++I) Bytes.push_back(char(I * 13 + I / Page));
    Drive.WriteFile("pages.bin", Bytes);
    Fd = open(Drive.HostPath("pages.bin").c_str(), O_RDONLY | O_CLOEXEC);
  }
  ~MappedFile() override { close(Fd); }
  // Splits a linear address into paragraph and remainder, so 0x20010 becomes 2001:0000. The
  // address must lie below one megabyte, or the cast to 16 bits drops its top.
  std::string Read(const Memory& M, uint32_t Linear, uint32_t Count) {
    std::string Out(Count, '\0');
    M.Read(FarPtr(Segment(uint16_t(Linear >> 4)), Offset(uint16_t(Linear & 15))), Out.data(),
           Count);
    return Out;
  }

  const uint32_t Page = Memory::HostPageBytes();
  support::TempDrive Drive;
  std::string Bytes;
  int Fd = -1;
};

TEST_F(MappedFile, PagesReadBackAndWritesStayInMemory) {
  Memory M;
  const uint32_t At = 0x20000;
  // These are the bytes on either side of the mapping. Below is linear 0x1FFFF; with 4096-byte
  // pages Above is 2200:0000, linear 0x22000.
  const FarPtr Below(Segment(0x1FFF), Offset(0x000F)),
      Above(Segment(uint16_t(0x2000 + 2 * Page / 16)), Offset(0));
  M.SetByte(Below, 0x11);
  M.SetByte(Above, 0x22);
  // Taken before the mapping, so that the comparison afterwards shows that pointers already handed
  // out still hold.
  const uint8_t* Host = M.At(At);
  ASSERT_GE(Fd, 0);
  ASSERT_TRUE(M.MapFile(At, 2 * Page, Fd, Page));
  EXPECT_EQ(M.At(At), Host) << "the host bytes do not move";
  EXPECT_EQ(Read(M, At, 2 * Page), Bytes.substr(Page, 2 * Page));
  EXPECT_EQ(M.Byte(Below), 0x11);
  EXPECT_EQ(M.Byte(Above), 0x22);

  // Writing to a mapped page must work although the file was opened for reading only, and the
  // change must not reach the file.
  M.Fill(FarPtr(Segment(0x2000), Offset(0x10)), 0xEE, 100);
  EXPECT_EQ(M.Byte(FarPtr(Segment(0x2000), Offset(0x10 + 99))), 0xEE);
  EXPECT_EQ(Drive.ReadFile("pages.bin"), Bytes) << "the file is unchanged";
}

TEST_F(MappedFile, ARefusedRequestLeavesMemoryAsItWas) {
  const int Directory = open(Drive.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct Case {
    const char* Why;
    uint32_t Linear, Count;
    int Fd;
    // Needs 64 bits for the case 2^64 - Page: it is page-aligned, and adding a Count of one page
    // wraps to 0, so a plain offset + count test against the file size would let it through.
    uint64_t Offset;
  } Cases[] = {
      {"linear address inside a page", 0x20010, Page, Fd, 0},
      {"length not whole pages", 0x20000, Page + 16, Fd, 0},
      {"file offset inside a page", 0x20000, Page, Fd, 16},
      {"no length", 0x20000, 0, Fd, 0},
      {"beyond the address space", AddressSpaceBytes - Page, 2 * Page, Fd, 0},
      {"beyond the file's end", 0x20000, 2 * Page, Fd, 3 * Page},
      {"an offset far past the end", 0x20000, Page, Fd, ~uint64_t(0) - Page + 1},
      {"no file", 0x20000, Page, -1, 0},
      {"a directory", 0x20000, Page, Directory, 0},
  };
  for (const Case& C : Cases) {
    Memory M;
    // Both regions the cases aim at are filled beforehand, so a request that is refused only after
    // changing some bytes still fails the test.
    M.Fill(FarPtr(Segment(0x2000), Offset(0)), 0x5A, 3 * Page);
    M.Fill(FarPtr(Segment(0xF000), Offset(0)), 0x5A, 0xFFFF);
    EXPECT_FALSE(M.MapFile(C.Linear, C.Count, C.Fd, C.Offset)) << C.Why;
    EXPECT_EQ(Read(M, 0x20000, 3 * Page), std::string(3 * Page, 0x5A)) << C.Why;
    EXPECT_EQ(Read(M, 0xF0000, 0xFFFF), std::string(0xFFFF, 0x5A)) << C.Why;
  }
  close(Directory);
}

}  // namespace
}  // namespace platform
