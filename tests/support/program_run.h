// The whole program run headless: a book source bound once, a fresh simulated PC with drive
// C: in a temporary directory (kept across runs, so a second run finds the resume file of
// the first), the program loaded as C:\QUIRE.EXE, the key script, and MainBlock run until
// the process ends. The machine stays for screen assertions until the next run.
//
//   support::ProgramRun Run(support::NumberedBook(100));
//   support::RunOutcome R = Run.Run("<PgDn><Down>q");
//   EXPECT_EQ(R.ExitCode, 0);
//   EXPECT_EQ(Run.Program().Reading.TopLine, 24);
//   support::RunOutcome Again = Run.Run("y<Esc>y");  // same drive: the resume question
//
// For a script built step by step, Fresh() gives the new machine's front end and Run()
// without a script runs it. Run("") leaves the first screen up, the program waiting for a
// key, for routines called directly afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "book/bound_book.h"
#include "platform/core/profile.h"
#include "platform/frontend/headless_front_end.h"
#include "platform/pc/pc.h"
#include "tests/support/machine_under_test.h"
#include "tests/support/temp_drive.h"
#include "viewer/program.h"

namespace support {

// A bound book source. Binding the same text again gives the same object (books are
// immutable, so sharing them between tests is safe); a refusal fails the test and gives
// an empty book.
const book::BoundBook& BoundSource(std::string_view Source);

// A plain book of Lines numbered lines ("Line 1" ...), with a title and no sections.
std::string NumberedBook(unsigned Lines, std::string_view Title = "Numbered");

struct ProgramRunOptions {
  platform::MachineProfile Profile;  // its DriveCRoot is replaced by the run's drive
  std::string ProgramPath = "C:\\QUIRE.EXE";
  std::vector<std::string> Args;         // the command line
  std::vector<std::string> Environment;  // NAME=value strings
};

class ProgramRun {
 public:
  explicit ProgramRun(std::string_view BookSource, ProgramRunOptions Options = {});
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;
  ~ProgramRun();

  // May be changed between runs.
  ProgramRunOptions Options;
  TempDrive Drive;

  // A fresh machine on the same drive; its front end takes the script.
  platform::HeadlessFrontEnd& Fresh();
  // Loads and runs the program on the machine Fresh made (a fresh one when it has run).
  RunOutcome Run();
  // Fresh, the script, Run.
  RunOutcome Run(std::string_view Script);
  // Loads the program like Run but calls Body in place of MainBlock: for tests of one
  // routine on a started program (app::InitModules and viewer::StartUp first).
  RunOutcome Run(const std::function<void(viewer::Program&)>& Body);

  // The machine and program of the last run (or the one Fresh made).
  platform::Pc& Pc();
  viewer::Program& Program();
  platform::HeadlessFrontEnd& Front();

 private:
  struct Machine;
  const book::BoundBook& Book_;
  std::unique_ptr<Machine> Current_;
};

}  // namespace support
