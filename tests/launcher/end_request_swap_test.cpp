// The host's request to end while a run directive's child runs with the program swapped
// out: taken when the child has ended, with the swap space given up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/program_run.h"

namespace {

constexpr uint8_t Terminated = 128 + 15;

// A request while a child runs, the program swapped out to disk, is taken when the child
// has ended: the image is back, the record written and the swap file removed.
TEST(EndRequest, DuringASwappedRunTheSwapFileIsRemoved) {
  support::ProgramRunOptions O;
  O.Environment = {"COMSPEC=C:\\COMMAND.COM"};
  O.Profile.EmsKiB = 0;
  support::ProgramRun Run("@title Runs\n[X:QCHILD exit 0]Run it\nLine 2\n", O);
  std::filesystem::create_symlink(QUIRE_TEST_CHILD, Run.Drive.HostPath("qchild"));
  Run.Fresh().Script("x<Enter>");
  bool SwappedToDisk = false;
  Run.Pc().DosServices.WhileChildRuns = [&](platform::Pc&) {
    SwappedToDisk = Run.Drive.Exists("svswap1.$$$");
    Run.Front().RequestEndNow(Terminated);
  };
  const support::RunOutcome R = Run.Run();
  EXPECT_TRUE(SwappedToDisk);
  EXPECT_EQ(R.ExitCode, Terminated);
  EXPECT_FALSE(Run.Drive.Exists("svswap1.$$$"));
  const std::optional<std::string> Record = Run.Drive.ReadFile("QUIRE.|||");
  ASSERT_TRUE(Record);
  EXPECT_EQ((*Record)[0], 0) << "as from the text view";
}

}  // namespace
