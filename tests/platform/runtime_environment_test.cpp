// Parameters and environment read from a program segment prefix laid out by hand.
#include "platform/runtime/program_prefix.h"
#include "tests/platform/dos_test_machine.h"

namespace platform::testing {
namespace {

// The block has a segment of its own, and LayOut puts only this number into the prefix. GetEnv and
// ParamStr(0) must follow that word to reach the strings.
constexpr Segment EnvironmentAt{0x2000};

class RuntimeEnvironment : public DosMachine {
 public:
  // The prefix at the segment the program block reports, its environment elsewhere.
  void LayOut(const std::string& Tail, const std::string& Environment) {
    Segment Psp = M->Program.PspSegment();
    // Segment 0 in the prefix stands for no environment at all, which differs from a block with an
    // empty list.
    M->Mem.SetWord(FarPtr(Psp, Offset(ProgramPrefix::EnvironmentSegmentAt)),
                   Environment.empty() ? 0 : EnvironmentAt.Value);
    // The tail is a length byte at 80h, the text from 81h and a CR that the length leaves out. For
    // the 16 characters of the first test the CR lands at 91h. A tail may have at most 126
    // characters, or the CR falls outside the 256-byte prefix.
    M->Mem.SetByte(FarPtr(Psp, Offset(0x80)), uint8_t(Tail.size()));
    M->Mem.Write(FarPtr(Psp, Offset(0x81)), Tail.data(), Tail.size());
    M->Mem.SetByte(FarPtr(Psp, Offset(uint16_t(0x81 + Tail.size()))), '\r');
    M->Mem.Write(FarPtr(EnvironmentAt, Offset(0)), Environment.data(), Environment.size());
  }
};

// Each variable ends in a zero byte and one more zero ends the list. A 16-bit count of 1 and the
// program's path follow. The zeros are added as characters because a plain literal would be cut at
// the first one.
const std::string Environment =
    std::string("PATH=C:\\BIN;C:\\TOOLS") + '\0' + "COMSPEC=C:\\COMMAND.COM" + '\0' + "Path=lower" +
    '\0' + "EMPTY=" + '\0' + '\0' + '\1' + '\0' + "C:\\BOOKS\\READER.EXE" + '\0';

TEST_F(RuntimeEnvironment, ParametersFromTheCommandTail) {
  // Runs of blanks and the tab separate parameters, and those at either end add no empty ones.
  LayOut(" 5  extra\tthird ", Environment);
  Runtime& Rt = M->Rt;
  EXPECT_EQ(Rt.ParamCount(), 3);
  EXPECT_EQ(Rt.ParamStr(1), "5");
  EXPECT_EQ(Rt.ParamStr(2), "extra");
  EXPECT_EQ(Rt.ParamStr(3), "third");
  EXPECT_EQ(Rt.ParamStr(4), "");
  // Parameter 0 comes from behind the environment list, not from the tail.
  EXPECT_EQ(Rt.ParamStr(0), "C:\\BOOKS\\READER.EXE");
}

TEST_F(RuntimeEnvironment, AnEmptyTailHasNoParameters) {
  LayOut("", Environment);
  EXPECT_EQ(M->Rt.ParamCount(), 0);
  EXPECT_EQ(M->Rt.ParamStr(1), "");
}

TEST_F(RuntimeEnvironment, VariablesByNameTheExactOneFirst) {
  LayOut("", Environment);
  Runtime& Rt = M->Rt;
  EXPECT_EQ(Rt.GetEnv("PATH"), "C:\\BIN;C:\\TOOLS");
  // An exact match wins even though PATH stands earlier in the block. "comspec" has no exact match
  // and falls back to one that ignores case, while "PAT" shows that the whole name must match.
  EXPECT_EQ(Rt.GetEnv("Path"), "lower");
  EXPECT_EQ(Rt.GetEnv("comspec"), "C:\\COMMAND.COM");
  EXPECT_EQ(Rt.GetEnv("EMPTY"), "");
  EXPECT_EQ(Rt.GetEnv("MISSING"), "");
  EXPECT_EQ(Rt.GetEnv("PAT"), "");
}

TEST_F(RuntimeEnvironment, NoEnvironmentBlock) {
  LayOut("1", "");
  EXPECT_EQ(M->Rt.GetEnv("PATH"), "");
  EXPECT_EQ(M->Rt.ParamStr(0), "");
  EXPECT_EQ(M->Rt.ParamCount(), 1);
}

TEST_F(RuntimeEnvironment, AnEmptyEnvironmentStillNamesTheProgram) {
  ProgramImage Image;
  Image.ProgramPath = "C:\\BOOKS\\READER.EXE";
  // Without variables the path still has to be found behind the end of the empty list.
  M->Program.Load(Image);
  EXPECT_EQ(M->Rt.ParamStr(0), "C:\\BOOKS\\READER.EXE");
  EXPECT_EQ(M->Rt.GetEnv("PATH"), "");
}

TEST_F(RuntimeEnvironment, WhatTheProgramBlockLoads) {
  ProgramImage Image;
  Image.ProgramPath = "C:\\BOOKS\\READER.EXE";
  Image.Args = {"12", "more"};
  Image.Environment = {"PATH=C:\\BIN", "PROMPT=$P$G"};
  // Here Load lays out the prefix instead of LayOut, so this checks that its writer and the
  // run-time's readers agree on the layout.
  M->Program.Load(Image);
  Runtime& Rt = M->Rt;
  EXPECT_EQ(Rt.ParamCount(), 2);
  EXPECT_EQ(Rt.ParamStr(1), "12");
  EXPECT_EQ(Rt.ParamStr(2), "more");
  EXPECT_EQ(Rt.ParamStr(0), "C:\\BOOKS\\READER.EXE");
  EXPECT_EQ(Rt.GetEnv("PATH"), "C:\\BIN");
  EXPECT_EQ(Rt.GetEnv("PROMPT"), "$P$G");
}

}  // namespace
}  // namespace platform::testing
