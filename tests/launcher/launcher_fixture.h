// A started program for the launcher's tests: the book open as start-up leaves it, the
// swap engine initialised and wired as the entry point wires it, the test child program
// on drive C: as C:\QCHILD, and the image of the program block at hand for comparison.
//
//   LaunchedProgram T("@title Runs\n[X:QCHILD exit 0]Run it\n");
//   support::RunOutcome R = T.Run([](viewer::Program& P) { launcher::SelectAndRun(P); });
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "launcher/swap_engine.h"
#include "tests/support/program_fixture.h"
#include "viewer/program.h"

namespace launcher::testing {

inline platform::MachineProfile WithEms(uint32_t KiB) {
  platform::MachineProfile P;
  P.EmsKiB = KiB;
  return P;
}

inline constexpr std::string_view PlainBook = "@title Runs\nA line.\n";

class LaunchedProgram : public support::ProgramUnderTest {
 public:
  explicit LaunchedProgram(std::string_view Book = PlainBook, support::ProgramSetup Setup = {})
      : ProgramUnderTest(Book, std::move(Setup)) {
    std::filesystem::create_symlink(QUIRE_TEST_CHILD, Machine.Drive.HostPath("qchild"));
    OpenBook();
    SwapEngineInit(P);
    P.Launcher.RunSwappedProc = RunSwapped;
    P.Launcher.PrepareSwapProc = PrepareSwap;
    P.Launcher.ReleaseSwapProc = ReleaseSwap;
    P.Launcher.UseEms = true;
  }

  // The bytes from the first byte of the image up to its top.
  std::vector<uint8_t> Image() {
    const platform::FarPtr Start = M().Program.ImageStart();
    std::vector<uint8_t> Bytes(ImageBytes());
    M().Mem.Read(Start, Bytes.data(), Bytes.size());
    return Bytes;
  }
  uint32_t ImageBytes() {
    return M().Program.ImageTop().Linear() - M().Program.ImageStart().Linear();
  }
  // Fills the image behind the book (data area, stack, heap) with bytes that no run
  // would put back by chance.
  void ScrambleData() {
    std::mt19937 Random(12345);
    const platform::FarPtr Data = M().Program.DataArea();
    const uint32_t Bytes = M().Program.ImageTop().Linear() - Data.Linear();
    std::vector<uint8_t> Noise(Bytes);
    for (uint8_t& B : Noise) B = uint8_t(Random());
    M().Mem.Write(Data, Noise.data(), Noise.size());
  }
  std::string HostFile(const std::string& Relative) {
    return Machine.Drive.ReadFile(Relative).value_or("(none)");
  }
  bool HostExists(const std::string& Relative) { return Machine.Drive.Exists(Relative); }
};

}  // namespace launcher::testing
