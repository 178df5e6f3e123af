// The console's retrace wait: with the flag on, every character store waits on port 3DAh
// with interrupts masked; with it off the port is never read.
#include <gtest/gtest.h>

#include "tests/support/machine_under_test.h"
#include "tests/support/screen_snapshot.h"

namespace platform {
namespace {

// A status port that is in a retrace on the first read (which may end at any moment), then
// between retraces for two reads, then at the start of the next retrace.
uint8_t StatusCycle(Pc& M, uint16_t) {
  EXPECT_FALSE(M.InterruptsEnabled);
  static constexpr uint8_t Cycle[] = {0x01, 0x00, 0x00, 0x01};
  return Cycle[M.Video.StatusReads++ % 4];
}

uint8_t VerticalRetrace(Pc& M, uint16_t) {
  ++M.Video.StatusReads;
  return 0x09;
}

class ConsoleRetrace : public ::testing::Test {
 protected:
  void SetUp() override {
    M.Console.Init();
    M.Video.StatusReads = 0;
  }
  support::MachineUnderTest T;
  Pc& M = T.M;
};

TEST_F(ConsoleRetrace, EachCharacterWaitsForTheNextRetraceToBegin) {
  M.SetPortHandlers(0x3DA, StatusCycle, nullptr);
  M.Console.RetraceWait = true;
  M.Console.Write("abc\r\n");
  EXPECT_EQ(M.Video.StatusReads, 12u);  // four reads per character, none for CR and LF
  EXPECT_TRUE(M.InterruptsEnabled);
  EXPECT_EQ(support::RowText(M, 1, 1, 3), "abc");
}

TEST_F(ConsoleRetrace, AVerticalRetraceLetsTheStoreGoAtOnce) {
  M.SetPortHandlers(0x3DA, VerticalRetrace, nullptr);
  M.Console.RetraceWait = true;
  M.Console.Write("abc");
  EXPECT_EQ(M.Video.StatusReads, 3u);
}

TEST_F(ConsoleRetrace, WithTheFlagOffThePortIsNeverRead) {
  M.SetPortHandlers(0x3DA, VerticalRetrace, nullptr);
  M.Console.RetraceWait = false;
  M.Console.Write("abc");
  EXPECT_EQ(M.Video.StatusReads, 0u);
  EXPECT_EQ(support::RowText(M, 1, 1, 3), "abc");
}

}  // namespace
}  // namespace platform
