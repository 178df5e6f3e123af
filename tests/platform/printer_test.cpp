// LPT1: the BIOS status that printing tests with (AH and B8h) = 90h, the device writes
// into the host target, failures on a full device, and named pipes that must never hold
// the program up.
#include "platform/printer/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/bios_test_machine.h"
#include "tests/support/host_fifo.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Goes through INT 17h function 02h, with the printer number in DX, and takes the status from AH.
// The tests so judge LPT1 as a printing program would, and set that beside what the device itself
// says through Ready, Open and Write.
uint8_t BiosStatus(Pc& M, uint16_t Printer = 0) {
  Registers R;
  R.AX = 0x0200;
  R.DX = Printer;
  M.Interrupt(0x17, R);
  return R.AH();
}

// The mask keeps bits 7, 5, 4 and 3 and wants only 7 and 4 set. 90h passes and so does D0h, since
// bit 6 is masked out, but 98h fails because bit 3 is kept.
bool PassesReadyTest(uint8_t Status) {
  return (Status & 0xB8) == 0x90;
}

std::string Contents(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

class PrinterTarget : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs at the same time out of each other's directory,
    // which TearDown deletes with everything in it.
    Dir = fs::temp_directory_path() /
          ("quire-printer-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }
  MachineProfile WithTarget(const fs::path& Target) {
    MachineProfile P;
    P.PrinterTarget = Target.string();
    return P;
  }
  fs::path Dir;
};

TEST_F(PrinterTarget, NoTargetIsNotReady) {
  testing::Machine T;
  EXPECT_FALSE(PassesReadyTest(BiosStatus(T.M)));
  EXPECT_FALSE(T.M.Lpt1.Ready());
  EXPECT_FALSE(T.M.Lpt1.Open());
  EXPECT_FALSE(T.M.Lpt1.Write("x", 1));
}

TEST_F(PrinterTarget, AWritableTargetIsReadyAndReceivesTheBytes) {
  fs::path Out = Dir / "lpt1.prn";
  testing::Machine T(WithTarget(Out));
  EXPECT_EQ(BiosStatus(T.M), PrinterStatus::Ready);
  EXPECT_TRUE(PassesReadyTest(BiosStatus(T.M)));
  ASSERT_TRUE(T.M.Lpt1.Open());
  // The literal is split because a hex escape swallows every hex digit after it, and C is one. The
  // nine bytes are ESC, C, B, the four letters of "line", CR and LF.
  EXPECT_TRUE(
      T.M.Lpt1.Write("\x1B"
                     "C\x42line\r\n",
                     9));
  T.M.Lpt1.Close();
  EXPECT_EQ(Contents(Out), std::string("\x1B"
                                       "C\x42line\r\n",
                                       9));
}

TEST_F(PrinterTarget, TheFirstOpenTruncatesAndLaterOpensAppend) {
  fs::path Out = Dir / "lpt1.prn";
  std::ofstream(Out) << "old job";
  testing::Machine T(WithTarget(Out));
  ASSERT_TRUE(T.M.Lpt1.Open());
  // Opens are counted, so the first Close leaves the device open and the second one ends it. Only
  // the very first open drops "old job"; the reopening below adds "two" after "one ".
  ASSERT_TRUE(T.M.Lpt1.Open());  // a second handle on the device
  T.M.Lpt1.Write("one ", 4);
  T.M.Lpt1.Close();
  EXPECT_TRUE(T.M.Lpt1.IsOpen());
  T.M.Lpt1.Close();
  EXPECT_FALSE(T.M.Lpt1.IsOpen());
  ASSERT_TRUE(T.M.Lpt1.Open());
  T.M.Lpt1.Write("two", 3);
  T.M.Lpt1.Close();
  EXPECT_EQ(Contents(Out), "one two");
}

TEST_F(PrinterTarget, AnUnwritableTargetIsNotReady) {
  testing::Machine T(WithTarget(Dir / "no-such-directory" / "lpt1.prn"));
  uint8_t Status = BiosStatus(T.M);
  EXPECT_FALSE(PassesReadyTest(Status));
  EXPECT_EQ(Status, PrinterStatus::IoError);
  EXPECT_FALSE(T.M.Lpt1.Open());
}

TEST_F(PrinterTarget, AFullDeviceFailsTheWriteAndThenReportsAnError) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  testing::Machine T(WithTarget("/dev/full"));
  // Opening /dev/full succeeds and only writing to it fails, so the status is good until Write has
  // met the error. From then on both the BIOS status and Ready must show it.
  EXPECT_TRUE(PassesReadyTest(BiosStatus(T.M)));
  ASSERT_TRUE(T.M.Lpt1.Open());
  EXPECT_FALSE(T.M.Lpt1.Write("page", 4));
  EXPECT_FALSE(PassesReadyTest(BiosStatus(T.M)));
  EXPECT_FALSE(T.M.Lpt1.Ready());
}

TEST_F(PrinterTarget, APipeWithoutItsReaderFailsTheWriteWithoutEndingTheProgram) {
  int Ends[2];
  ASSERT_EQ(::pipe(Ends), 0);
  // The path names a descriptor of this process, so the pipe has to stay open until Open has
  // succeeded. Closing both ends afterwards leaves no reader, and a write then raises SIGPIPE,
  // which by default would end the test program.
  testing::Machine T(WithTarget("/dev/fd/" + std::to_string(Ends[1])));
  ASSERT_TRUE(T.M.Lpt1.Open());
  ::close(Ends[0]);
  ::close(Ends[1]);
  EXPECT_FALSE(T.M.Lpt1.Write("page", 4));
  EXPECT_FALSE(T.M.Lpt1.Ready());
}

// A named pipe nobody reads from: asking for its status or opening it must not wait for a
// reader to come.
TEST_F(PrinterTarget, APipeWithoutAReaderIsNotReadyAndNeverWaits) {
  support::HostFifo Pipe;
  support::Watchdog Dog(Pipe, 10);
  testing::Machine T(WithTarget(Pipe.Path()));
  EXPECT_EQ(BiosStatus(T.M), PrinterStatus::IoError);
  EXPECT_FALSE(T.M.Lpt1.Ready());
  EXPECT_FALSE(T.M.Lpt1.Open());
  EXPECT_FALSE(T.M.Lpt1.Write("x", 1));
  EXPECT_FALSE(Dog.Stop()) << "the printer waited for a reader";
  Pipe.OpenReader();
  EXPECT_EQ(BiosStatus(T.M), PrinterStatus::Ready) << "a reader has come";
}

// A reader that stops reading: once the pipe is full the printer is busy, a write gives up
// after the stall limit, and the next one gives up at once; when the reader takes the
// bytes the printer is ready again and writes go through.
TEST_F(PrinterTarget, AFullPipeIsBusyAndAWriteGivesUpAfterTheStallLimit) {
  support::HostFifo Pipe;
  Pipe.OpenReader();
  support::Watchdog Dog(Pipe, 20);
  testing::Machine T(WithTarget(Pipe.Path()));
  T.M.Lpt1.SetStallLimitMs(50);
  EXPECT_EQ(BiosStatus(T.M), PrinterStatus::Ready);
  ASSERT_TRUE(T.M.Lpt1.Open());
  const std::string Chunk(4096, 'p');
  size_t Sent = 0;
  while (Sent < (64u << 20) && T.M.Lpt1.Write(Chunk.data(), Chunk.size())) Sent += Chunk.size();
  EXPECT_EQ(BiosStatus(T.M), PrinterStatus::Busy);
  EXPECT_FALSE(T.M.Lpt1.Ready());
  T.M.Lpt1.SetStallLimitMs(60'000);  // a wait now would hold the test until the watchdog
  EXPECT_FALSE(T.M.Lpt1.Write("x", 1));
  EXPECT_FALSE(Dog.Stop()) << "a stalled write waited again";
  EXPECT_GE(Pipe.ReadAvailable().size(), Sent);
  EXPECT_EQ(BiosStatus(T.M), PrinterStatus::Ready);
  EXPECT_TRUE(T.M.Lpt1.Write("more", 4));
  EXPECT_EQ(Pipe.ReadAvailable(), "more");
}

// The pipe stays open between jobs, so a reader such as `cat` does not end after the first,
// and a reader that went and came back finds the printer ready again.
TEST_F(PrinterTarget, APipeStaysOneStreamAcrossJobs) {
  support::HostFifo Pipe;
  Pipe.OpenReader();
  testing::Machine T(WithTarget(Pipe.Path()));
  ASSERT_TRUE(T.M.Lpt1.Open());
  EXPECT_TRUE(T.M.Lpt1.Write("one ", 4));
  T.M.Lpt1.Close();
  bool End = true;
  EXPECT_EQ(Pipe.ReadAvailable(&End), "one ");
  EXPECT_FALSE(End) << "the reader saw the stream end between jobs";
  ASSERT_TRUE(T.M.Lpt1.Open());
  EXPECT_TRUE(T.M.Lpt1.Write("two", 3));
  T.M.Lpt1.Close();
  EXPECT_EQ(Pipe.ReadAvailable(&End), "two");
  EXPECT_FALSE(End);

  Pipe.CloseReader();
  EXPECT_FALSE(T.M.Lpt1.Write("lost", 4));
  EXPECT_EQ(BiosStatus(T.M), PrinterStatus::IoError);
  Pipe.OpenReader();
  EXPECT_EQ(BiosStatus(T.M), PrinterStatus::Ready);
  EXPECT_TRUE(T.M.Lpt1.Write("back", 4));
  EXPECT_EQ(Pipe.ReadAvailable(), "back");
}

TEST_F(PrinterTarget, BiosPrintCharacterWritesAndReportsLoss) {
  fs::path Out = Dir / "lpt1.prn";
  testing::Machine T(WithTarget(Out));
  Registers R;
  R.AX = 0x0041;
  // Function 00h prints AL. No Open or Close surrounds the call, yet the byte must be in the host
  // file when it returns.
  T.M.Interrupt(0x17, R);
  EXPECT_EQ(R.AH(), PrinterStatus::Ready);
  EXPECT_EQ(Contents(Out), "A");

  testing::Machine None;
  // AX is loaded again because the first call left the status in AH, where the function number
  // belongs.
  R.AX = 0x0041;
  None.M.Interrupt(0x17, R);
  EXPECT_TRUE(R.AH() & PrinterStatus::TimeOut);
}

TEST_F(PrinterTarget, OtherPrinterNumbersHaveNoPort) {
  testing::Machine T(WithTarget(Dir / "lpt1.prn"));
  Registers R;
  R.AX = 0x0200;
  R.DX = 1;
  T.M.Interrupt(0x17, R);
  // With no port behind the number, AH still holds the function number 02h, which the ready test
  // rejects: 02h and B8h have no bit in common.
  EXPECT_EQ(R.AX, 0x0200);
}

}  // namespace
}  // namespace platform
