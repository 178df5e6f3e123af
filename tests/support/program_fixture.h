// A viewer Program on a fresh simulated PC, for scenario tests: a book bound from source
// text with the book writer (a refusal fails the test with the writer's message), loaded
// into the machine's program block, the module initialisations as the entry point runs
// them, and as much of start-up as a test asks for.
//
//   support::ProgramUnderTest T("@title A book\nThe first line.\n");
//   T.OpenBook();               // reading state as start-up leaves it; nothing drawn
//   reading::RedrawText(T.P);
//   support::ExpectRows(T.M(), 2, "|The first line.   ...   |");
//
//   support::ProgramSetup Mono{.Profile = support::Display(platform::DisplayProfile::Mda)};
//   Mono.Args = {"7"};
//   support::ProgramUnderTest U(Source, Mono);
//   U.Front().Script("y");
//   support::RunOutcome R = U.StartUp();   // the whole StartUp, process end caught
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "book/bound_book.h"
#include "book/writer/bind.h"
#include "platform/core/profile.h"
#include "tests/support/machine_under_test.h"
#include "tests/support/screen_snapshot.h"
#include "tests/support/temp_drive.h"
#include "viewer/program.h"

namespace support {

struct ProgramSetup {
  platform::MachineProfile Profile{};
  std::vector<std::string> Args{};         // the command-line parameters
  std::vector<std::string> Environment{};  // NAME=value strings
  std::string ProgramPath = "C:\\QUIRE.EXE";
  // The book's pages mapped from a host file that holds the image, as the program maps
  // them from its own file.
  bool MapBook = false;
};

// A machine profile with the given display and starting rows (25, 43 or 50).
platform::MachineProfile Display(platform::DisplayProfile Kind, uint8_t Rows = 25);

class ProgramUnderTest {
 public:
  explicit ProgramUnderTest(std::string_view BookSource, ProgramSetup Setup = {});
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

  MachineUnderTest Machine;
  book::BindResult Bound;  // the writer's image and phrase table
  book::BoundBook Embedded;
  viewer::Program P;
  // With MapBook: the directory of the file the book's pages are mapped from, and the file.
  std::unique_ptr<TempDrive> BookFiles;
  std::filesystem::path BookFile;

  platform::Pc& M() { return Machine.M; }
  platform::HeadlessFrontEnd& Front() { return Machine.Front; }

  // The entry point's module initialisations (app::InitModules).
  void InitModules();
  // InitModules, then viewer::OpenForReading: start-up short of the help file search, the
  // menu entries, the resume file and the first screen. Draws nothing. An invalid colour
  // parameter ends the process here: call it inside Run for that case.
  void OpenBook();
  // Runs Body on P, catching the process end the way the program's runner does.
  RunOutcome Run(const std::function<void(viewer::Program&)>& Body);
  // InitModules, then viewer::StartUp under Run.
  RunOutcome StartUp();
};

}  // namespace support
