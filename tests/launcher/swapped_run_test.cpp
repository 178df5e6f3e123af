// Swapped runs of the test child: the whole image, the book included, byte for byte the
// same afterwards from expanded memory and from the swap file, with the book copied in or
// its pages mapped from a file (which stays as it was); the program's block shrunk
// to its head and the image's memory the child's while it runs; the EXEC data in the head;
// and every failure: the ones before the image leaves, which return 1, and the ones after
// the child, which end the process at once with 255, 254 or 253 and run no exit handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "launcher/swap_engine.h"
#include "launcher/swap_work_area.h"
#include "platform/dos/dos_low_memory.h"
#include "platform/machine/memory_control_block.h"
#include "tests/launcher/launcher_fixture.h"

namespace launcher::testing {
namespace {

constexpr const char* SwapFile = "C:\\svswap1.$$$";

struct SwapSpace {
  bool Ems;
  bool MappedBook;
  const char* Name;
};

void PrintTo(const SwapSpace& S, std::ostream* Out) {
  *Out << S.Name;
}

// Runs the child in the four combinations of swap space and book. Swapped prepares, runs and
// releases inside T.Run, so a run that ends the process is caught as an outcome, and Before holds
// the image that must come back.
class SwappedRun : public ::testing::TestWithParam<SwapSpace> {
 protected:
  SwappedRun()
      : T(PlainBook,
          {.Profile = WithEms(GetParam().Ems ? 4096 : 0), .MapBook = GetParam().MappedBook}) {
    // Only the part behind the book is scrambled; the book's own bytes must stay as bound, because
    // the tests compare them with the bound image.
    T.ScrambleData();
  }
  bool ViaEms() const { return GetParam().Ems; }

  // Prepares, runs Path with Tail swapped, releases; the image before the run in Before.
  support::RunOutcome Swapped(std::string Path, std::string Tail, uint16_t* Result = nullptr) {
    return T.Run([&, Path, Tail](viewer::Program& P) mutable {
      EXPECT_TRUE(PrepareSwap(P, P.Pc.Program.ImageTop().Linear(), SwapFile));
      EXPECT_EQ(P.Launcher.Swap.SwapInEms, ViaEms());
      // Taken after the preparation and just before the run, so anything the preparation changes
      // in the image is already in the copy.
      Before = T.Image();
      // Puts back the interrupt vectors the program has taken over; the second call takes them
      // again. A vector still pointing into the image would lead into the child's memory during
      // the run.
      P.Pc.Rt.SwapVectors();
      const uint16_t R = RunSwapped(P, Path, Tail);
      P.Pc.Rt.SwapVectors();
      // Reached only when the run comes back. If it ends the process, the caller's value stays and
      // the swap space is not released here.
      if (Result) *Result = R;
      ReleaseSwap(P);
    });
  }
  // The file the book's pages are mapped from still holds the bound image.
  bool BookFileAsBound() {
    std::ifstream In(T.BookFile, std::ios::binary);
    const std::vector<uint8_t>& Book = T.Bound.Image;
    // Both ends are given for both ranges, so a file that has grown or shrunk fails as well. The
    // bytes are compared unsigned, since char may be signed.
    return std::equal(Book.begin(), Book.end(), std::istreambuf_iterator<char>(In),
                      std::istreambuf_iterator<char>(),
                      [](uint8_t A, char B) { return A == uint8_t(B); });
  }
  std::string SwapFileHostPath() { return T.Machine.Drive.HostPath("svswap1.$$$").string(); }

  LaunchedProgram T;
  std::vector<uint8_t> Before;
};

TEST_P(SwappedRun, TheWholeImageComesBackByteForByte) {
  uint16_t Result = 99;
  bool Checked = false;
  // This hook runs while the child has the memory, the only time at which the shrunk block and the
  // overwritten image can be seen.
  T.M().DosServices.WhileChildRuns = [&](platform::Pc& M) {
    platform::MemoryControlBlock Own(M.Mem, M.Program.ProgramMcbSegment());
    EXPECT_EQ(Own.Size(), platform::ResidentHeadParagraphs) << "only the head stays";
    EXPECT_NE(T.Image(), Before) << "the image's memory is the child's now";
    if (GetParam().MappedBook) {
      EXPECT_TRUE(BookFileAsBound()) << "the child's bytes stay in memory";
    }
    // The head ends where the image starts. Any vector from there up to the end of conventional
    // memory would point into memory that is now the child's.
    const uint32_t HeadEnd = M.Program.ImageStart().Linear();
    for (unsigned V = 0; V < 256; ++V) {
      const uint32_t At = platform::GetVector(M.Mem, uint8_t(V)).Linear();
      EXPECT_FALSE(At >= HeadEnd && At < platform::ConventionalBytes) << "vector " << V;
    }
    // Expectations inside a hook that is not called would pass unnoticed, so the flag is checked
    // after the run.
    Checked = true;
  };
  support::RunOutcome R = Swapped("QCHILD", " record out.txt a b", &Result);
  EXPECT_FALSE(R.Ended);
  EXPECT_TRUE(Checked);
  EXPECT_EQ(T.Image(), Before);
  EXPECT_EQ(T.P.Launcher.Swap.SwapInEms || T.P.Launcher.Swap.SwapInFile, false);
  EXPECT_NE(T.HostFile("out.txt").find("word b"), std::string::npos);
  EXPECT_FALSE(T.HostExists("svswap1.$$$")) << "released";
  EXPECT_EQ(T.M().EmsServices.HandlesInUse(), 0u);
  // The block must be back at its full size, not only the bytes in it.
  EXPECT_EQ(platform::MemoryControlBlock(T.M().Mem, T.M().Program.ProgramMcbSegment()).Size(),
            T.M().Program.BlockParagraphs());
  EXPECT_EQ(Result, 0);
  if (GetParam().MappedBook) {
    EXPECT_GT(T.M().Program.MappedBookBytes(), 0u);
    const std::vector<uint8_t>& Book = T.Bound.Image;
    // Compared with the bound book itself and not only with Before, which would miss damage done
    // before the copy was taken.
    EXPECT_TRUE(std::equal(Book.begin(), Book.end(), T.Image().begin()));
    EXPECT_TRUE(BookFileAsBound());
  }
}

TEST_P(SwappedRun, TheSwapSpaceHoldsTheImageFromItsFirstByte) {
  T.M().DosServices.WhileChildRuns = [&](platform::Pc& M) {
    if (ViaEms()) {
      const uint16_t Handle = T.P.Launcher.Swap.SwapEmsHandle;
      std::vector<uint8_t> First = M.EmsServices.PageContents(Handle, 0);
      EXPECT_TRUE(std::equal(First.begin(), First.end(), Before.begin()));
      // The index of the last, partly filled page. For an image of 40000 bytes it is 2, and the
      // 7232 bytes from offset 32768 are compared; what follows them in the page is not part of
      // the image.
      const uint16_t Last = uint16_t(Before.size() / 16384);
      std::vector<uint8_t> Tail = M.EmsServices.PageContents(Handle, Last);
      EXPECT_TRUE(std::equal(Before.begin() + Last * 16384, Before.end(), Tail.begin()))
          << "the last page as far as the image goes";
    } else {
      const std::string Bytes = T.HostFile("svswap1.$$$");
      EXPECT_EQ(Bytes.size(), Before.size()) << "no header, nothing more";
      EXPECT_TRUE(std::equal(Bytes.begin(), Bytes.end(), Before.begin(),
                             [](char A, uint8_t B) { return uint8_t(A) == B; }));
    }
  };
  EXPECT_FALSE(Swapped("QCHILD", " exit 3").Ended);
}

TEST_P(SwappedRun, TheHeadCarriesThePathTailAndControlBlocks) {
  // The words before the filler take 35 characters, so the tail has 135. Cut to 126, it leaves 91
  // of the 100 letters for the child to record.
  std::string Tail = " record out.txt first.txt b:second " + std::string(100, 'z');
  std::string Recorded;
  T.M().DosServices.WhileChildRuns = [&](platform::Pc& M) {
    SwapWorkArea W(M.Mem, M.Program.SwapWorkArea());
    // The tail buffer has the 128 bytes of a DOS command tail: the length, up to 126 characters,
    // and the carriage return that ends it at offset 127.
    EXPECT_EQ(M.Mem.Byte(W.TailBuffer()), 126) << "a tail of " << Tail.size() << " is cut";
    EXPECT_EQ(M.Mem.Byte(W.TailBuffer() + 127), 0x0D);
    char Fcb[12] = {};
    M.Mem.Read(W.FirstFcb(), Fcb, 12);
    // A file control block starts with a drive byte, followed by eight characters of name and
    // three of extension, padded with blanks. The first two words of the tail fill the two blocks.
    EXPECT_EQ(std::string(Fcb + 1, 11), "RECORD     ");
    M.Mem.Read(W.SecondFcb(), Fcb, 12);
    EXPECT_EQ(std::string(Fcb + 1, 11), "OUT     TXT");
    EXPECT_EQ(W.PrefixSegment(), M.Program.PspSegment().Value);
  };
  EXPECT_FALSE(Swapped("QCHILD", Tail).Ended);
  const std::string Out = T.HostFile("out.txt");
  const size_t Last = Out.find(std::string(10, 'z'));
  ASSERT_NE(Last, std::string::npos);
  EXPECT_EQ(Out.find('\n', Last) - Last, 126 - (Tail.size() - 100)) << "the child got 126";
}

TEST_P(SwappedRun, APathOver63CharactersIsCut) {
  const std::string Directory(53, 'd');
  std::filesystem::create_directory(T.Machine.Drive.HostPath(Directory));
  std::filesystem::create_symlink(QUIRE_TEST_CHILD,
                                  T.Machine.Drive.HostPath(Directory + "/qchild"));
  // Three characters for the drive and root, 53 for the directory and 7 for the backslash and name
  // make 63. The part added for the run lies wholly behind the cut, so the child starts only if
  // the path is really shortened.
  const std::string Path = "C:\\" + Directory + "\\QCHILD";
  ASSERT_EQ(Path.size(), 63u);
  uint16_t Result = 99;
  EXPECT_FALSE(Swapped(Path + "\\NOT.HERE", " record out.txt", &Result).Ended);
  EXPECT_EQ(Result, 0) << "EXEC saw the first 63 characters";
  EXPECT_TRUE(T.HostExists("out.txt"));
  EXPECT_EQ(T.Image(), Before);
}

TEST_P(SwappedRun, AChildThatCannotStartStillGetsTheImageBack) {
  uint16_t Result = 0;
  EXPECT_FALSE(Swapped("NOSUCH.EXE", "", &Result).Ended);
  // DOS error 2, file not found. It comes from EXEC, by which time the image has already left
  // memory, so this path has to bring it back as well.
  EXPECT_EQ(Result, 2);
  EXPECT_EQ(T.Image(), Before);
}

TEST_P(SwappedRun, ABlockThatCannotGrowBackEndsWith255) {
  // A child that stays resident holds memory right where the program's block has to grow, so there
  // is no room to bring the image back.
  T.M().DosServices.KeepNextChildResident(0x40);
  support::RunOutcome R = Swapped("QCHILD", " exit 0");
  EXPECT_TRUE(R.Ended);
  EXPECT_EQ(R.ExitCode, 255);
  // No exit handler ran: the swap space is still held.
  if (ViaEms()) {
    EXPECT_EQ(T.M().EmsServices.HandlesInUse(), 1u);
  } else {
    EXPECT_TRUE(T.HostExists("svswap1.$$$"));
  }
}

INSTANTIATE_TEST_SUITE_P(Space, SwappedRun,
                         ::testing::Values(SwapSpace{true, false, "Ems"},
                                           SwapSpace{false, false, "SwapFile"},
                                           SwapSpace{true, true, "EmsMappedBook"},
                                           SwapSpace{false, true, "SwapFileMappedBook"}),
                         [](const auto& Info) { return Info.param.Name; });

TEST(SwappedRunFailure, ADamagedSwapFileEndsWith254) {
  LaunchedProgram T(PlainBook, {.Profile = WithEms(0)});
  const std::string Host = T.Machine.Drive.HostPath("svswap1.$$$").string();
  support::RunOutcome R = T.Run([&](viewer::Program& P) {
    ASSERT_TRUE(PrepareSwap(P, P.Pc.Program.ImageTop().Linear(), SwapFile));
    // The child is given the host's path of the swap file so that it can damage it while the image
    // exists nowhere else.
    std::string Path = "QCHILD", Tail = " damage " + Host;
    RunSwapped(P, Path, Tail);
    // RunSwapped must not return here: the image could not be restored, so no code in it may go on
    // running.
    ADD_FAILURE() << "the run came back";
  });
  EXPECT_TRUE(R.Ended);
  EXPECT_EQ(R.ExitCode, 254);
  EXPECT_TRUE(T.HostExists("svswap1.$$$")) << "no exit handler deleted it";
}

TEST(SwappedRunFailure, ARefusedMappingAfterTheChildEndsWith253) {
  LaunchedProgram T;
  // Rounded up to whole pages: 40000 bytes would give 3. The copy out maps one page at a time, so
  // after this many successes the first mapping refused is the first one of the way back.
  const uint32_t Pages = (T.ImageBytes() + 16383) / 16384;
  T.M().EmsServices.InjectFailure(0x44, 0x80, Pages);  // the copy-out's mappings succeed
  support::RunOutcome R = T.Run([&](viewer::Program& P) {
    ASSERT_TRUE(PrepareSwap(P, P.Pc.Program.ImageTop().Linear(), SwapFile));
    std::string Path = "QCHILD", Tail = " exit 0";
    RunSwapped(P, Path, Tail);
    ADD_FAILURE() << "the run came back";
  });
  EXPECT_TRUE(R.Ended);
  EXPECT_EQ(R.ExitCode, 253);
  EXPECT_EQ(T.M().EmsServices.HandlesInUse(), 1u) << "the pages stay allocated";
}

struct EarlyFailure {
  const char* Name;
  // Applied after the swap space has been prepared. A full disk set earlier would make the
  // preparation itself refuse, and the run would not be reached.
  std::function<void(LaunchedProgram&)> Arrange;
  bool Ems;
};

void PrintTo(const EarlyFailure& F, std::ostream* Out) {
  *Out << F.Name;
}

class SwappedRunEarlyFailure : public ::testing::TestWithParam<EarlyFailure> {};

TEST_P(SwappedRunEarlyFailure, ReturnsOneWithTheImageInPlaceAndNothingRun) {
  LaunchedProgram T(PlainBook, {.Profile = WithEms(GetParam().Ems ? 4096 : 0)});
  T.ScrambleData();
  ASSERT_TRUE(PrepareSwap(T.P, T.M().Program.ImageTop().Linear(), SwapFile));
  GetParam().Arrange(T);
  // Copied after the cause is arranged, so the comparison covers only what RunSwapped does.
  const std::vector<uint8_t> Before = T.Image();
  bool Ran = false;
  T.M().DosServices.WhileChildRuns = [&](platform::Pc&) { Ran = true; };
  std::string Path = "QCHILD", Tail = " exit 0";
  EXPECT_EQ(RunSwapped(T.P, Path, Tail), 1);
  EXPECT_FALSE(Ran);
  EXPECT_EQ(T.Image(), Before);
  EXPECT_EQ(platform::MemoryControlBlock(T.M().Mem, T.M().Program.ProgramMcbSegment()).Size(),
            T.M().Program.BlockParagraphs());
  // Harmless in the case that has already released, as a release with nothing held does nothing.
  ReleaseSwap(T.P);
}

// Refusing EMS function 44h after three successes, or limiting the disk to 40000 bytes, breaks the
// copy off partway. That must do no harm, because the image is still in its place until the block
// has been shrunk.
INSTANTIATE_TEST_SUITE_P(
    Causes, SwappedRunEarlyFailure,
    ::testing::Values(
        EarlyFailure{"NothingHeld", [](LaunchedProgram& T) { ReleaseSwap(T.P); }, true},
        EarlyFailure{"MappingRefused",
                     [](LaunchedProgram& T) { T.M().EmsServices.InjectFailure(0x44, 0x80, 3); },
                     true},
        EarlyFailure{"DiskFull",
                     [](LaunchedProgram& T) { T.M().DosServices.InjectDiskFull(40000); }, false},
        EarlyFailure{
            "BlockCannotShrink",
            [](LaunchedProgram& T) {
              // A broken control block chain: DOS refuses every resize.
              platform::MemoryControlBlock(T.M().Mem, T.M().Program.ProgramMcbSegment()).SetType(0);
            },
            true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace launcher::testing
