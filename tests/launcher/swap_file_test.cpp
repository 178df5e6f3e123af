// Choosing the swap file: the drive by its media byte (and the probe of drive C: that puts
// the drive and directory back), the name's digit that rises past names taken and never
// falls, stale swap files erased by the month and day rule, and the ninth name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "launcher/dos_calls.h"
#include "launcher/run_program.h"
#include "launcher/swap_engine.h"
#include "tests/launcher/launcher_fixture.h"

namespace launcher::testing {
namespace {

// Builds a DOS time stamp with the date in the high word and midnight in the low one. The year
// from 1980 starts at bit 9, the month at bit 5 and the day at bit 0: 13 March 1994 is 14, 3 and
// 13, which gives 0x1C6D0000.
uint32_t Packed(int Year, int Month, int Day) {
  return uint32_t((Year - 1980) << 9 | Month << 5 | Day) << 16;
}

struct StaleCase {
  const char* Name;
  uint32_t FileTime;
  bool Stale;
};

void PrintTo(const StaleCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class SwapFileAge : public ::testing::TestWithParam<StaleCase> {};

TEST_P(SwapFileAge, OnTheFifteenthOfMarch) {
  LaunchedProgram T;
  T.M().DosServices.SetFixedClock(platform::DosDateTime{1994, 3, 15, 2, 12, 0, 0, 0});
  EXPECT_EQ(SwapFileIsStale(T.P, GetParam().FileTime), GetParam().Stale);
}

// Within the month yesterday's file is kept and one two days old is stale. From the month before,
// the 20th is kept on the 15th although 23 days have passed, while the 10th is stale. The year
// plays no part, so 15 March 1993 passes for today.
INSTANTIATE_TEST_SUITE_P(
    Dates, SwapFileAge,
    ::testing::Values(StaleCase{"ThirteenthOfMarch", Packed(1994, 3, 13), true},
                      StaleCase{"FourteenthOfMarch", Packed(1994, 3, 14), false},
                      StaleCase{"Today", Packed(1994, 3, 15), false},
                      StaleCase{"TwentiethOfFebruary", Packed(1994, 2, 20), false},
                      StaleCase{"TenthOfFebruary", Packed(1994, 2, 10), true},
                      StaleCase{"TwentiethOfJanuary", Packed(1994, 1, 20), true},
                      StaleCase{"AYearAgo", Packed(1993, 3, 15), false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

class SwapFileChoice : public ::testing::Test {
 protected:
  // The clock stands still at 15 March 1994, so the days given to PutSwapFile have a fixed age
  // whenever the tests run.
  SwapFileChoice() {
    T.M().DosServices.SetFixedClock(platform::DosDateTime{1994, 3, 15, 2, 12, 0, 0, 0});
  }
  // A swap file on drive C:'s root dated Day March 1994.
  void PutSwapFile(char Digit, int Day) {
    const std::string Name = std::string("svswap") + Digit + ".$$$";
    T.Machine.Drive.WriteFile(Name, "someone's image");
    std::tm L{};
    // tm_year counts from 1900 and tm_mon from 0, so 94 and 2 mean March 1994.
    L.tm_year = 94;
    L.tm_mon = 2;
    L.tm_mday = Day;
    // Noon keeps the date well away from midnight, and the -1 below leaves daylight saving to
    // mktime.
    L.tm_hour = 12;
    L.tm_isdst = -1;
    const timespec Times[2] = {{mktime(&L), 0}, {mktime(&L), 0}};
    // Dating has to follow the writing, which would otherwise set the file's time to now.
    utimensat(AT_FDCWD, T.Machine.Drive.HostPath(Name).c_str(), Times, 0);
  }
  LaunchedProgram T;
};

TEST_F(SwapFileChoice, TheFirstNameWhenItIsFree) {
  EXPECT_EQ(ChooseSwapFile(T.P), "C:\\svswap1.$$$");
}

// The digit lives in the launcher's SwapFileTemplate and carries over from call to call, so
// freeing the first name does not bring it back.
TEST_F(SwapFileChoice, AFileOfTodayTakesTheNameAndTheDigitStaysRaised) {
  PutSwapFile('1', 15);
  EXPECT_EQ(ChooseSwapFile(T.P), "C:\\svswap2.$$$");
  std::filesystem::remove(T.Machine.Drive.HostPath("svswap1.$$$"));
  EXPECT_EQ(ChooseSwapFile(T.P), "C:\\svswap2.$$$") << "the digit never falls";
  EXPECT_TRUE(T.HostExists("svswap1.$$$") == false);
}

TEST_F(SwapFileChoice, AStaleFileIsErasedAndItsNameUsed) {
  PutSwapFile('1', 13);
  EXPECT_EQ(ChooseSwapFile(T.P), "C:\\svswap1.$$$");
  // Choosing a name erases the stale file but creates nothing in its place.
  EXPECT_FALSE(T.HostExists("svswap1.$$$"));
}

TEST_F(SwapFileChoice, AStaleFileThatCannotBeErasedCountsAsTaken) {
  PutSwapFile('1', 2);
  // DOS refuses to delete a read-only file, so the stale file stays and the digit has to move on.
  ASSERT_EQ(T.M().DosServices.SetAttributes("C:\\svswap1.$$$", platform::DosAttr::ReadOnly), 0);
  EXPECT_EQ(ChooseSwapFile(T.P), "C:\\svswap2.$$$");
  EXPECT_TRUE(T.HostExists("svswap1.$$$"));
}

// The last argument of RunProgram forbids swapping, yet the name is still chosen first: today's
// file 1 raises the digit to 2, and the file found there, dated the 1st, is stale and goes.
TEST_F(SwapFileChoice, EvenANoSwapRunErasesAndRaises) {
  PutSwapFile('1', 15);
  PutSwapFile('2', 1);
  RunProgram(T.P, "QCHILD", "exit 0", true);
  EXPECT_EQ(T.P.Launcher.ExecResult, 0);
  EXPECT_EQ(T.P.Launcher.SwapFileTemplate, "svswap2.$$$");
  EXPECT_FALSE(T.HostExists("svswap2.$$$")) << "the stale second name was erased";
  EXPECT_FALSE(T.HostExists("svswap3.$$$")) << "and no swap file was made";
}

// Eight names dated today raise the digit to 9, where the first call stops without checking. The
// second call starts at 9 and therefore does check.
TEST_F(SwapFileChoice, TheNinthNameIsUsedWithoutALook) {
  for (char D = '1'; D <= '8'; ++D) PutSwapFile(D, 15);
  PutSwapFile('9', 1);
  EXPECT_EQ(ChooseSwapFile(T.P), "C:\\svswap9.$$$");
  EXPECT_TRUE(T.HostExists("svswap9.$$$")) << "the loop ended before looking at it";
  EXPECT_EQ(ChooseSwapFile(T.P), "C:\\svswap9.$$$");
  EXPECT_FALSE(T.HostExists("svswap9.$$$")) << "a later call looks, and erases the stale one";
}

// With all nine names taken the choice still yields the ninth. The preparation must then refuse
// the existing file, and the program runs without a swap.
TEST_F(SwapFileChoice, ALiveNinthSwapFileIsNeverOverwritten) {
  for (char D = '1'; D <= '9'; ++D) PutSwapFile(D, 15);
  T.P.Launcher.UseEms = false;
  RunProgram(T.P, "QCHILD", "exit 0", false);
  EXPECT_EQ(T.P.Launcher.ExecResult, 0) << "the program ran, directly";
  EXPECT_EQ(T.HostFile("svswap9.$$$"), "someone's image");
  EXPECT_FALSE(T.P.Launcher.Swap.SwapInFile);
}

class SwapDrive : public ::testing::Test {
 protected:
  // Mounts a directory of the host as a removable drive with a DOCS directory inside. Drive counts
  // from 0 for A:, unlike in DriveFreeBytes, where C: is 3.
  void MountFloppy(LaunchedProgram& T, uint8_t Drive, const std::string& Dir) {
    std::filesystem::create_directories(T.Machine.Drive.HostPath(Dir + "/DOCS"));
    T.M().DosServices.MountDrive(Drive, T.Machine.Drive.HostPath(Dir).string(), true);
  }
};

TEST_F(SwapDrive, AHardDiskAsTheCurrentDriveGivesItsRoot) {
  LaunchedProgram T;
  std::filesystem::create_directories(T.Machine.Drive.HostPath("WORK"));
  // Standing in WORK shows that the swap file goes to the root and not to the current directory,
  // and that choosing it does not move the program.
  ASSERT_EQ(T.M().DosServices.ChangeDirectory("WORK"), 0);
  EXPECT_TRUE(CurrentDriveIsHardDisk(T.P));
  EXPECT_EQ(ChooseSwapFile(T.P), "C:\\svswap1.$$$");
  EXPECT_EQ(CurrentDirectoryPath(T.P), "C:\\WORK");
}

TEST_F(SwapDrive, FromAFloppyTheRootOfCAndTheFloppyStaysCurrent) {
  LaunchedProgram T;
  MountFloppy(T, 0, "floppy-a");
  std::filesystem::create_directories(T.Machine.Drive.HostPath("WORK"));
  // DOS keeps a current directory for each drive. C: is put in WORK and A: in DOCS, so a probe of
  // C: that failed to restore either one would show below.
  ASSERT_EQ(T.M().DosServices.ChangeDirectory("C:\\WORK"), 0);
  T.M().DosServices.SelectDrive(0);
  ASSERT_EQ(T.M().DosServices.ChangeDirectory("DOCS"), 0);
  EXPECT_FALSE(CurrentDriveIsHardDisk(T.P));
  EXPECT_EQ(ChooseSwapFile(T.P), "C:\\svswap1.$$$");
  EXPECT_EQ(CurrentDirectoryPath(T.P), "A:\\DOCS");
  std::string CDirectory;
  T.M().DosServices.CurrentDirectory(2, CDirectory);
  EXPECT_EQ(CDirectory, "WORK") << "C:'s own directory is untouched";
}

TEST_F(SwapDrive, WhenCIsNoHardDiskTheCurrentDrivesRoot) {
  LaunchedProgram T;
  MountFloppy(T, 1, "floppy-b");
  // Mounting a floppy as drive C: makes the probe fail there too, which leaves the current drive
  // as the last choice.
  MountFloppy(T, 2, "floppy-c");
  T.M().DosServices.SelectDrive(1);
  ASSERT_EQ(T.M().DosServices.ChangeDirectory("DOCS"), 0);
  EXPECT_EQ(ChooseSwapFile(T.P), "B:\\svswap1.$$$");
  EXPECT_EQ(CurrentDirectoryPath(T.P), "B:\\DOCS");
}

}  // namespace
}  // namespace launcher::testing
