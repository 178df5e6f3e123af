// EXEC of host programs through the run-time's program execution (INT 21h 4Bh): the child's
// words, environment, directory and descriptors, its end (exit, signal) and reaping, the
// DOS error codes of a program that cannot start, and the memory DOS gives the child.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dos/dos_low_memory.h"
#include "platform/machine/memory_control_block.h"
#include "platform/machine/program_block.h"
#include "tests/platform/dos_test_machine.h"

namespace platform::testing {
namespace {

class DosExec : public DosMachine {
 protected:
  DosExec() {
    // The child is linked into the root of drive C: without an extension, so the tests can run it
    // as QCHILD.
    std::filesystem::create_symlink(QUIRE_TEST_CHILD, Host("qchild"));
    // An empty image is enough: it gives the program its memory block, which the tests of the
    // block chain start from.
    M->Program.Load(ProgramImage{});
  }
  // The lines the child's record names, as "key value".
  std::vector<std::string> Recorded(const std::string& Relative) {
    std::vector<std::string> Lines;
    std::stringstream S(HostFile(Relative));
    for (std::string L; std::getline(S, L);) Lines.push_back(L);
    return Lines;
  }
  // The blank after the key is part of the match, so asking for word does not find the line that
  // starts with words. A missing key gives a text that makes the comparison fail legibly.
  std::string RecordedValue(const std::string& Relative, const std::string& Key) {
    for (const std::string& L : Recorded(Relative))
      if (L.rfind(Key + " ", 0) == 0) return L.substr(Key.size() + 1);
    return "(missing)";
  }
  // Everything in the chain from the program's own block on, as (owner, size).
  std::vector<std::pair<uint16_t, uint16_t>> ChainAfterProgram() {
    std::vector<std::pair<uint16_t, uint16_t>> Out;
    MemoryControlBlock B(M->Mem, M->Program.ProgramMcbSegment());
    // The walk ends after the block marked last, or at a header that is not valid, so a damaged
    // chain gives a short list instead of running on through memory.
    while (B.IsValid()) {
      Out.emplace_back(B.Owner(), B.Size());
      if (B.IsLast()) break;
      B = B.Next();
    }
    return Out;
  }
};

bool NoChildLeft() {
  // With WNOHANG, waitpid returns 0 for a child still running and a process number for one that
  // ended unreaped. Only -1 with ECHILD means that neither is left.
  return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

TEST_F(DosExec, TheTailIsSplitAtBlanksAndNothingIsExpanded) {
  // The words after record and out.txt are counted. The double blank and the tab separate like a
  // single blank, and the quotes are ordinary characters, so the quoted text arrives as two words
  // and the total is 6.
  EXPECT_EQ(M->Rt.Exec("QCHILD", " record out.txt one  'two three' $HOME *\tlast"), 0);
  EXPECT_EQ(Recorded("out.txt")[0], "words 6");
  std::vector<std::string> Words;
  for (const std::string& L : Recorded("out.txt"))
    if (L.rfind("word ", 0) == 0) Words.push_back(L.substr(5));
  EXPECT_EQ(Words, (std::vector<std::string>{"one", "'two", "three'", "$HOME", "*", "last"}));
}

TEST_F(DosExec, TheChildHasTheHostEnvironmentAndTheCurrentDirectory) {
  // The variable is set in the test's own process and removed again once Exec has returned, so it
  // does not reach later tests.
  setenv("QUIRE_CHILD_MARK", "from the host", 1);
  std::filesystem::create_directory(Host("work"));
  ASSERT_EQ(M->DosServices.ChangeDirectory("WORK"), 0);
  // Both names are relative: the program is found one directory up, and the record lands in work
  // only if the child was started there.
  EXPECT_EQ(M->Rt.Exec("..\\QCHILD", " record out.txt"), 0);
  unsetenv("QUIRE_CHILD_MARK");
  EXPECT_EQ(RecordedValue("work/out.txt", "mark"), "from the host");
  // The canonical path is compared because the temporary directory may itself be reached through a
  // symbolic link.
  EXPECT_EQ(RecordedValue("work/out.txt", "cwd"),
            std::filesystem::canonical(Host("work")).string());
}

TEST_F(DosExec, NoDescriptorReachesTheChildButTheTerminalsThree) {
  uint16_t Handle = 0;
  ASSERT_EQ(M->DosServices.Create("OPEN.TXT", 0, Handle), 0);
  const int Inheritable = ::open("/dev/null", O_RDONLY);  // someone else's, not close-on-exec
  // If one of 0 to 2 were closed in the test process, this open would take its number and the
  // check below would prove nothing.
  ASSERT_GE(Inheritable, 3);
  EXPECT_EQ(M->Rt.Exec("QCHILD", " record out.txt"), 0);
  ::close(Inheritable);
  std::string Fds = RecordedValue("out.txt", "fds");
  std::stringstream S(Fds);
  for (int Fd; S >> Fd;) EXPECT_LE(Fd, 2) << "descriptor " << Fd << " leaked: " << Fds;
  EXPECT_EQ(M->DosServices.Close(Handle), 0) << "the program's own file stays open";
}

TEST_F(DosExec, TheChildIsReapedHoweverItEnds) {
  EXPECT_EQ(M->Rt.Exec("QCHILD", " exit 7"), 0);
  EXPECT_EQ(M->DosServices.ChildReturnCode(), 7);
  EXPECT_TRUE(NoChildLeft());
  EXPECT_EQ(M->Rt.Exec("QCHILD", " signal 9"), 0) << "a child killed by a signal has run";
  // The high byte 1 marks an end other than a normal exit and the low byte is the signal, so
  // signal 9 gives 0109h. Exit 7 leaves the high byte 0.
  EXPECT_EQ(M->DosServices.ChildReturnCode(), 0x0109);
  EXPECT_TRUE(NoChildLeft());
}

struct Refusal {
  // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* Name;
  const char* Program;
  uint16_t Code;
};

void PrintTo(const Refusal& R, std::ostream* Out) {
  *Out << R.Name;
}

class DosExecRefusal : public DosExec, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DosExecRefusal, AProgramThatCannotStartGetsItsDosCode) {
  // The files are made for each case, and the parameter picks one. TEXT.COM may be executed but
  // holds no program; PLAIN.EXE starts like a script but lacks execute permission. That separates
  // a bad format from denied access.
  PutHostFile("text.com", "not a program\n");
  std::filesystem::permissions(Host("text.com"), std::filesystem::perms::owner_all);
  PutHostFile("plain.exe", "#!/bin/sh\n");
  std::filesystem::permissions(Host("plain.exe"), std::filesystem::perms::owner_read);
  std::filesystem::create_directory(Host("dir.exe"));
  EXPECT_EQ(M->Rt.Exec(GetParam().Program, ""), GetParam().Code);
  EXPECT_EQ(M->Rt.ExecError, GetParam().Code);
  // A child process started for an attempt that failed must be reaped as well.
  EXPECT_TRUE(NoChildLeft());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, DosExecRefusal,
    ::testing::Values(Refusal{"Missing", "NONE.EXE", DosError::FileNotFound},
                      Refusal{"NoDirectory", "NODIR\\A.EXE", DosError::PathNotFound},
                      Refusal{"ADirectory", "DIR.EXE", DosError::AccessDenied},
                      Refusal{"NotExecutable", "PLAIN.EXE", DosError::AccessDenied},
                      Refusal{"NotAProgram", "TEXT.COM", DosError::BadFormat}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DosExec, TooLittleFreeMemoryIsNotEnoughMemory) {
  // One paragraph more than the largest free block is the smallest request that has to fail.
  M->DosServices.ChildParagraphs = uint16_t(M->DosServices.LargestFreeParagraphs() + 1);
  EXPECT_EQ(M->Rt.Exec("QCHILD", " exit 0"), DosError::NotEnoughMemory);
  // 1000h paragraphs are 64 KiB, which fits, so the same call now succeeds.
  M->DosServices.ChildParagraphs = 0x1000;
  EXPECT_EQ(M->Rt.Exec("QCHILD", " exit 0"), 0);
}

TEST_F(DosExec, TheChildOwnsAndOverwritesTheFreeMemoryWhileItRuns) {
  const auto Before = ChainAfterProgram();
  // A block's memory starts one paragraph after its control block, hence the added 1.
  const FarPtr Free = FarPtr(Segment(uint16_t(M->Program.FreeMcbSegment().Value + 1)), Offset(0));
  M->Mem.Fill(Free, 0x55, 0x8000);
  std::vector<std::pair<uint16_t, uint16_t>> During;
  uint8_t Seen = 0;
  // Called while Exec is still in progress, the only time the child's blocks are in the chain. The
  // results are kept in locals and checked after Exec returns.
  M->DosServices.WhileChildRuns = [&](Pc& Machine) {
    During = ChainAfterProgram();
    // Offset 4000h is the middle of the 8000h bytes filled with 55h, so a changed value there
    // means the child's memory was written over.
    Seen = Machine.Mem.Byte(FarPtr(Free.Seg, Offset(0x4000)));
  };
  ASSERT_EQ(M->Rt.Exec("QCHILD", " exit 0"), 0);
  ASSERT_EQ(During.size(), 3u) << "the program, the environment copy, the child with the rest";
  const uint16_t Child = During[1].first;
  // The environment copy and the child's block have the same owner, and it is not the program.
  EXPECT_EQ(During[2].first, Child);
  EXPECT_NE(Child, M->Program.PspSegment().Value);
  EXPECT_NE(Seen, 0x55) << "the child's memory holds the child";
  M->DosServices.LargestFreeParagraphs();  // free neighbours merge when next looked at
  EXPECT_EQ(ChainAfterProgram(), Before) << "both blocks are given back";
}

TEST_F(DosExec, AChildThatStaysResidentKeepsItsBlock) {
  const uint16_t Psp = M->Program.PspSegment().Value;
  uint16_t Largest = 0;
  // The program's block is cut down first, which frees the memory directly behind it for the
  // child.
  ASSERT_EQ(M->DosServices.ResizeMemory(Segment(Psp), ResidentHeadParagraphs, Largest), 0);
  M->DosServices.KeepNextChildResident(0x40);
  ASSERT_EQ(M->Rt.Exec("QCHILD", " exit 0"), 0);
  // The resident child now sits behind the program, so growing back fails. The largest size
  // offered equals the present one: not a paragraph behind it is free.
  EXPECT_EQ(M->DosServices.ResizeMemory(Segment(Psp), M->Program.BlockParagraphs(), Largest),
            DosError::NotEnoughMemory);
  EXPECT_EQ(Largest, ResidentHeadParagraphs);
}

TEST_F(DosExec, TheRunTimesVectorsPointIntoTheImageUntilTheyAreExchanged) {
  const uint32_t ImageStart = M->Program.ImageStart().Linear();
  const uint32_t ImageTop = M->Program.ImageTop().Linear();
  // The image is a half-open range: a vector equal to the top already lies outside it.
  auto IntoImage = [&](unsigned V) {
    uint32_t At = GetVector(M->Mem, uint8_t(V)).Linear();
    return At >= ImageStart && At < ImageTop;
  };
  for (unsigned V : {0x00, 0x1B, 0x23, 0x24}) EXPECT_TRUE(IntoImage(V)) << V;
  M->Rt.SwapVectors();
  // The whole table is checked, so a vector missing from the list above but still pointing into
  // the image would be found too. A second swap undoes the first.
  for (unsigned V = 0; V < 256; ++V) EXPECT_FALSE(IntoImage(V)) << V;
  M->Rt.SwapVectors();
  for (unsigned V : {0x00, 0x1B, 0x23, 0x24}) EXPECT_TRUE(IntoImage(V)) << V;
}

// The front end's part: the terminal goes to the child and comes back when the program
// next uses the video BIOS for more than its cursor.
class CountingFrontEnd : public QuietFrontEnd {
 public:
  int HandOvers = 0, TakeBacks = 0, PresentsHandedOver = 0;
  bool HandedOver = false;
  // The flag adds 0 or 1, so only pictures drawn while the child has the terminal are counted.
  void Present(const ScreenImage&) override { PresentsHandedOver += HandedOver; }
  void HandOver() override {
    ++HandOvers;
    HandedOver = true;
  }
  void TakeBack() override {
    ++TakeBacks;
    HandedOver = false;
  }
};

TEST(DosExecShellOut, TheDisplayComesBackAtTheFirstVideoCallButTheCursors) {
  TempDirectory Root;
  std::filesystem::create_symlink(QUIRE_TEST_CHILD, Root.Path() / "qchild");
  CountingFrontEnd Front;
  MachineProfile P;
  P.DriveCRoot = Root.Path().string();
  Pc M(Front, P);
  M.Program.Load(ProgramImage{});
  // Compared again at the end: after the display has come back, interrupt 10h must have the
  // handler it had before the first child.
  const InterruptHandler Video = M.GetInterruptHandler(0x10);
  ASSERT_EQ(M.Rt.Exec("QCHILD", " exit 0"), 0);
  EXPECT_EQ(Front.HandOvers, 1);
  EXPECT_EQ(Front.PresentsHandedOver, 1) << "the screen as it stood, above the child";
  EXPECT_EQ(Front.TakeBacks, 0);
  ASSERT_EQ(M.Rt.Exec("QCHILD", " exit 0"), 0);
  EXPECT_EQ(Front.HandOvers, 1) << "a second child while the first's output still shows";
  Registers Cursor;
  // Function 01h sets the cursor's shape, and 20h as its start line hides it. A program may do
  // this around a child, so it must not count as a return to the display.
  Cursor.AX = 0x0100;
  Cursor.CX = 0x2000;
  M.Interrupt(0x10, Cursor);
  EXPECT_EQ(M.Video.CursorStart, 0x20) << "the cursor call reached the BIOS";
  EXPECT_EQ(Front.TakeBacks, 0);
  Registers Mode;
  // Asking for the video mode changes nothing on the screen, yet it is enough to take the display
  // back, and the caller must still get the right answer.
  Mode.AX = 0x0F00;
  M.Interrupt(0x10, Mode);
  EXPECT_EQ(Mode.AL(), M.Video.Mode);
  EXPECT_EQ(Front.TakeBacks, 1);
  EXPECT_EQ(M.GetInterruptHandler(0x10), Video);
}

TEST(DosExecShellOut, AProgramThatCannotStartKeepsTheTerminal) {
  // No child is linked into this root, so the start fails, and it must fail before the terminal is
  // handed over.
  TempDirectory Root;
  CountingFrontEnd Front;
  MachineProfile P;
  P.DriveCRoot = Root.Path().string();
  Pc M(Front, P);
  M.Program.Load(ProgramImage{});
  EXPECT_EQ(M.Rt.Exec("NONE", ""), DosError::FileNotFound);
  EXPECT_EQ(Front.HandOvers, 0);
  EXPECT_FALSE(M.DosServices.InShellOut());
}

}  // namespace
}  // namespace platform::testing
