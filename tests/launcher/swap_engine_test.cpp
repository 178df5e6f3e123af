// Preparing and releasing swap space: expanded memory when it takes the whole image, else
// a hidden swap file on a drive with strictly more room than the image; the state that
// refuses a second preparation; and the exit handler that releases at the end.
#include "launcher/swap_engine.h"

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include "tests/launcher/launcher_fixture.h"

namespace launcher::testing {
namespace {

constexpr const char* SwapFile = "C:\\svswap1.$$$";

// PrepareSwap takes the linear address where the image ends, not a length; the size is that
// address less the image's start.
uint32_t ImageTop(LaunchedProgram& T) {
  return T.M().Program.ImageTop().Linear();
}

// With expanded memory on offer the file name passed in must go unused, which the null name in the
// state and the missing file on the host both show.
TEST(SwapEngine, ExpandedMemoryTakesTheWholeImageInPages) {
  LaunchedProgram T;
  ASSERT_TRUE(PrepareSwap(T.P, ImageTop(T), SwapFile));
  const SwapEngineState& S = T.P.Launcher.Swap;
  EXPECT_TRUE(S.SwapInEms);
  EXPECT_FALSE(S.SwapInFile);
  EXPECT_EQ(uint32_t(S.SwapBytes), T.ImageBytes());
  EXPECT_EQ(S.SwapFrameSegment, 0xE000);
  EXPECT_TRUE(S.SwapFileName.IsNull()) << "no swap file name was set";
  EXPECT_FALSE(T.HostExists("svswap1.$$$"));
  EXPECT_EQ(T.M().EmsServices.HandlesInUse(), 1u);
  ReleaseSwap(T.P);
  EXPECT_FALSE(T.P.Launcher.Swap.SwapInEms);
  EXPECT_EQ(T.M().EmsServices.HandlesInUse(), 0u);
}

// Four pages of 16 KiB hold exactly 65536 bytes. An image of that size takes them all; one byte
// more needs a fifth page, and as the empty file name rules out the disk, the preparation fails
// and all four pages stay free.
TEST(SwapEngine, PagesAreTheImageRoundedUpToSixteenKiB) {
  for (uint32_t Extra : {0u, 1u}) {
    LaunchedProgram T(PlainBook, {.Profile = WithEms(64)});  // four pages
    const uint32_t Start = T.M().Program.ImageStart().Linear();
    EXPECT_EQ(PrepareSwap(T.P, Start + 4 * 16384 + Extra, ""), Extra == 0) << Extra;
    EXPECT_EQ(T.M().EmsServices.FreePages(), Extra == 0 ? 0 : 4);
  }
}

TEST(SwapEngine, WithoutUseEmsOnlyTheDiskIsTried) {
  LaunchedProgram T;
  T.P.Launcher.UseEms = false;
  ASSERT_TRUE(PrepareSwap(T.P, ImageTop(T), SwapFile));
  EXPECT_TRUE(T.P.Launcher.Swap.SwapInFile);
  EXPECT_EQ(T.M().EmsServices.HandlesInUse(), 0u);
  uint16_t Attributes = 0;
  ASSERT_EQ(T.M().DosServices.GetAttributes(SwapFile, Attributes), 0);
  // HostFile gives "(none)" for a missing file, so an empty string proves that the file exists.
  // Preparing only reserves the name; the image is written when the run starts.
  EXPECT_EQ(T.HostFile("svswap1.$$$"), "") << "created empty";
  ReleaseSwap(T.P);
  EXPECT_FALSE(T.HostExists("svswap1.$$$"));
}

TEST(SwapEngine, TheSwapFileIsHiddenAndSystem) {
  LaunchedProgram T(PlainBook, {.Profile = WithEms(0)});
  ASSERT_TRUE(PrepareSwap(T.P, ImageTop(T), SwapFile));
  T.Machine.Drive.WriteFile("probe", "");
  uint8_t One = 1;
  // The attribute check relies on the host's extended attributes, so an ordinary file is tried
  // first and the test is skipped where the host refuses them.
  if (setxattr(T.Machine.Drive.HostPath("probe").c_str(), "user.probe", &One, 1, 0) != 0)
    GTEST_SKIP() << "the host file system keeps no user attributes";
  uint16_t Attributes = 0;
  T.M().DosServices.GetAttributes(SwapFile, Attributes);
  // Hidden is bit 0x02 and system 0x04; the mask leaves other bits, such as archive, out of the
  // comparison.
  EXPECT_EQ(Attributes & 0x06, 0x06);
  ReleaseSwap(T.P);
}

// EMS function 41h asks for the page frame's address. Without a frame the pages cannot be reached,
// so no handle may stay allocated when the engine turns to the disk.
TEST(SwapEngine, PagesWithoutAFrameAreGivenBackAndTheDiskUsed) {
  LaunchedProgram T;
  T.M().EmsServices.InjectFailure(0x41, 0x80);
  ASSERT_TRUE(PrepareSwap(T.P, ImageTop(T), SwapFile));
  EXPECT_TRUE(T.P.Launcher.Swap.SwapInFile);
  EXPECT_FALSE(T.P.Launcher.Swap.SwapInEms);
  EXPECT_EQ(T.M().EmsServices.HandlesInUse(), 0u);
  ReleaseSwap(T.P);
}

TEST(SwapEngine, TooLittleExpandedMemoryFallsToTheDisk) {
  LaunchedProgram T(PlainBook, {.Profile = WithEms(256)});
  ASSERT_TRUE(PrepareSwap(T.P, ImageTop(T), SwapFile));
  EXPECT_TRUE(T.P.Launcher.Swap.SwapInFile);
  // 0xFFFF is the state's mark for holding no handle.
  EXPECT_EQ(T.P.Launcher.Swap.SwapEmsHandle, 0xFFFF);
  ReleaseSwap(T.P);
}

TEST(SwapEngine, TheDiskNeedsStrictlyMoreThanTheImage) {
  LaunchedProgram T(PlainBook, {.Profile = WithEms(0)});
  const uint32_t Start = T.M().Program.ImageStart().Linear();
  T.M().DosServices.InjectDiskFull(300000);
  // The free space is measured rather than taken as 300000, because DOS counts whole clusters and
  // the test needs the exact limit. Drives count from 1 here, so 3 is C:.
  const uint32_t Free = DriveFreeBytes(T.P, 3);  // in whole clusters
  // Keeps the subtraction of 16 below from reaching zero or wrapping.
  ASSERT_GT(Free, 16u);
  ASSERT_LE(Free, 300000u);
  EXPECT_FALSE(PrepareSwap(T.P, Start + Free, SwapFile)) << "exactly the free space";
  EXPECT_FALSE(T.HostExists("svswap1.$$$"));
  EXPECT_TRUE(PrepareSwap(T.P, Start + Free - 16, SwapFile));
  ReleaseSwap(T.P);
}

TEST(SwapEngine, ASwapFileWithoutADriveUsesTheCurrentDrivesSpace) {
  LaunchedProgram T(PlainBook, {.Profile = WithEms(0)});
  ASSERT_TRUE(PrepareSwap(T.P, ImageTop(T), "svswap1.$$$"));
  EXPECT_TRUE(T.HostExists("svswap1.$$$"));
  ReleaseSwap(T.P);
  // With less room than the image needs, the same call now fails, which shows that the current
  // drive's space is looked at even when the name has no drive letter.
  T.M().DosServices.InjectDiskFull(4096);
  EXPECT_FALSE(PrepareSwap(T.P, ImageTop(T), "svswap1.$$$"));
}

TEST(SwapEngine, NothingToSaveOrNoNameMeansNoSwap) {
  LaunchedProgram T(PlainBook, {.Profile = WithEms(0)});
  const uint32_t Start = T.M().Program.ImageStart().Linear();
  EXPECT_FALSE(PrepareSwap(T.P, Start, SwapFile));
  // An end below the start must count as nothing to save; as an unsigned difference it would be a
  // size of nearly 4 GiB.
  EXPECT_FALSE(PrepareSwap(T.P, Start - 16, SwapFile));
  EXPECT_FALSE(PrepareSwap(T.P, ImageTop(T), ""));
  EXPECT_FALSE(T.P.Launcher.Swap.SwapInFile);
}

TEST(SwapEngine, ASecondPreparationIsRefusedAndTheFirstStays) {
  LaunchedProgram T;
  ASSERT_TRUE(PrepareSwap(T.P, ImageTop(T), SwapFile));
  // The handle is kept for comparison: a refused call that allocated again would lose the pages
  // already held.
  const uint16_t Handle = T.P.Launcher.Swap.SwapEmsHandle;
  EXPECT_FALSE(PrepareSwap(T.P, ImageTop(T), SwapFile));
  EXPECT_TRUE(T.P.Launcher.Swap.SwapInEms);
  EXPECT_EQ(T.P.Launcher.Swap.SwapEmsHandle, Handle);
  ReleaseSwap(T.P);
  ReleaseSwap(T.P);  // nothing held: nothing done
  EXPECT_TRUE(PrepareSwap(T.P, ImageTop(T), SwapFile)) << "after a release it can again";
  ReleaseSwap(T.P);
}

TEST(SwapEngine, FreeBytesAreTheWholeProductOfTheGeometry) {
  LaunchedProgram T;
  platform::Registers R;
  // DOS function 36h returns sectors per cluster in AX, free clusters in BX and bytes per sector
  // in CX. A cluster of 128 sectors of 512 bytes is 65536 bytes, which no longer fits in 16 bits.
  R.AX = 0x3600;
  R.SetDL(3);
  T.M().Interrupt(0x21, R);
  const uint64_t Product = uint64_t(R.AX) * R.BX * R.CX;
  ASSERT_LE(Product, 0xFFFFFFFFu);
  EXPECT_EQ(DriveFreeBytes(T.P, 3), Product) << "clusters of up to 64 KiB counted in full";
  EXPECT_EQ(DriveFreeBytes(T.P, 12), 0xFFFFFFFFu) << "no drive L:";
}

int EarlierHandlerRuns = 0;
void EarlierHandler(platform::Pc&) {
  ++EarlierHandlerRuns;
}

TEST(SwapEngine, TheExitHandlerReleasesAndHandsOnToTheOneBefore) {
  for (bool Ems : {true, false}) {
    EarlierHandlerRuns = 0;
    LaunchedProgram T(PlainBook, {.Profile = WithEms(Ems ? 4096 : 0)});
    // The earlier handler has to be in place before the engine is initialised again, since that is
    // when the engine notes whom to hand on to.
    T.M().Rt.ExitProc = EarlierHandler;
    SwapEngineInit(T.P);
    ASSERT_TRUE(PrepareSwap(T.P, ImageTop(T), SwapFile));
    support::RunOutcome R = T.Run([](viewer::Program& P) { P.Pc.Rt.Halt(0); });
    EXPECT_TRUE(R.Ended);
    EXPECT_EQ(EarlierHandlerRuns, 1);
    EXPECT_EQ(T.M().EmsServices.HandlesInUse(), 0u);
    EXPECT_FALSE(T.HostExists("svswap1.$$$"));
  }
}

}  // namespace
}  // namespace launcher::testing
