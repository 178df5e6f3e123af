// The program's own constant data found again in its file, and its pages handed back
// without losing their contents, be they constant data or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/machine/constant_pages.h"
#include "platform/machine/program_block.h"
#include "platform/machine/program_file.h"
#include "tests/platform/bios_test_machine.h"

namespace platform {
namespace {

// Traces constant data of the test program back to its bytes in the executable, hands its pages
// back, and lets the loader map it as a book. The array Constant is shared by the tests and must
// keep its contents throughout, since pages released by one test are read again by others.
constexpr size_t ConstantBytes = 5 * 4096 + 100;

// The term I / 4096 tells the pages apart, because I * 31 alone repeats every 256 bytes and would
// make them all equal.
constexpr std::array<uint8_t, ConstantBytes> Pattern() {
  std::array<uint8_t, ConstantBytes> A{};
  for (size_t I = 0; I < A.size(); ++I) A[I] = uint8_t(I * 31 + I / 4096 + 1);
  return A;
}
// A constant initialiser puts the bytes into the program file itself instead of computing them at
// start-up, and the alignment makes the data begin on a 4,096-byte page.
alignas(4096) const std::array<uint8_t, ConstantBytes> Constant = Pattern();

std::vector<uint8_t> FileBytes(const HostFileRange& R, size_t Count) {
  std::ifstream In(R.Path, std::ios::binary);
  In.seekg(std::streamoff(R.Offset));
  std::vector<uint8_t> Out(Count);
  In.read(reinterpret_cast<char*>(Out.data()), std::streamsize(Count));
  // A read that comes up short gives an empty vector, so the comparison fails instead of accepting
  // zero bytes.
  if (!In) Out.clear();
  return Out;
}

TEST(ProgramFile, ConstantDataIsFoundInTheProgramFile) {
  const std::optional<HostFileRange> R = LoadedFileRange(Constant.data(), Constant.size());
  ASSERT_TRUE(R.has_value());
  EXPECT_TRUE(R->ReadOnly);
  EXPECT_EQ(R->Offset % 4096, 0u);
  EXPECT_EQ(FileBytes(*R, Constant.size()), std::vector<uint8_t>(Constant.begin(), Constant.end()));
}

TEST(ProgramFile, MemoryNotLoadedFromAFileHasNoRange) {
  std::vector<uint8_t> Heap(100);
  int Stack = 0;
  EXPECT_FALSE(LoadedFileRange(Heap.data(), Heap.size()).has_value());
  EXPECT_FALSE(LoadedFileRange(&Stack, sizeof Stack).has_value());
}

TEST(ProgramFile, ReleasedPagesKeepTheirContents) {
  std::vector<uint8_t> Heap(Constant.begin(), Constant.end());
  ReleaseConstantPages(Heap.data(), Heap.size());
  // The pattern is computed anew for the comparison. Heap memory has no file to be read back from,
  // so its contents would be lost for good if its pages were simply dropped.
  EXPECT_TRUE(std::equal(Heap.begin(), Heap.end(), Pattern().begin())) << "heap";
  ReleaseConstantPages(Constant.data(), Constant.size());
  EXPECT_TRUE(std::equal(Constant.begin(), Constant.end(), Pattern().begin())) << "constant";
}

TEST(ProgramFile, TheLoaderMapsConstantDataFromTheProgramFile) {
  // This copy is taken before the load, so the comparison does not rely on pages the loader may
  // hand back.
  std::vector<uint8_t> Book(Constant.begin(), Constant.end());
  testing::Machine T;
  ProgramImage I;
  I.ProgramPath = "C:\\QUIRE.EXE";
  I.Book = Constant.data();
  I.BookBytes = Constant.size();
  I.ReleaseBookPages = true;
  I.BookFile = LoadedFileRange(Constant.data(), Constant.size());
  T.M.Program.Load(I);
  // With 4,096-byte host pages, 5 of the 20,580 bytes' pages are whole: 20,480 bytes are mapped
  // and the last 100 copied.
  EXPECT_EQ(T.M.Program.MappedBookBytes(),
            ConstantBytes / Memory::HostPageBytes() * Memory::HostPageBytes());
  std::vector<uint8_t> Back(Constant.size());
  T.M.Mem.Read(T.M.Program.ManuscriptPtr(), Back.data(), Back.size());
  EXPECT_EQ(Back, Book);
}

}  // namespace
}  // namespace platform
