// Faults the storms found, each as the short key sequence that shows it.
#include <gtest/gtest.h>

#include "tests/storm/storm_run.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_snapshot.h"

namespace {

// Appending to the console device must not read the keyboard to look for an old end mark:
// the key after the answer is a command again (M opens the menu), not echoed text.
TEST(StormFinding, AppendingToTheConsoleReadsNoKeys) {
  support::ProgramRun Run(storm::DefaultBook().Source);
  const support::RunOutcome R = Run.Run("<Enter>TSCON<Enter>A<wait 10>M");
  EXPECT_EQ(R.Reason, platform::EndReason::ScriptExhausted);
  EXPECT_EQ(support::RowText(Run.Pc(), 25).find("<P>rMnt"), std::string::npos);
  EXPECT_NE(support::Snapshot(Run.Pc()).find("Contents"), std::string::npos)  // the menu
      << support::Snapshot(Run.Pc());
}

}  // namespace
