// Finding the program a directive names, with PATH fixtures on drive C:: the name as
// written in the current directory, the bare name along PATH, then ".com", then ".exe";
// only a PATH find becomes a full path. And what RunProgram makes of a missing name.
#include <gtest/gtest.h>

#include "launcher/run_program.h"
#include "tests/launcher/launcher_fixture.h"

namespace launcher::testing {
namespace {

support::ProgramSetup WithPath(const std::string& Path) {
  support::ProgramSetup S;
  S.Environment = {"PATH=" + Path};
  return S;
}

class ProgramSearch : public ::testing::Test {
 protected:
  LaunchedProgram T{"@title Runs\nA line.\n", WithPath("C:\\BIN;TOOLS;C:\\LAST\\")};
  void Put(const std::string& Path) { T.Machine.Drive.WriteFile(Path, ""); }
  std::string Find(const std::string& Name, bool ExpectFound = true) {
    bool Found = !ExpectFound;
    std::string Got = FindProgram(T.P, Name, Found);
    EXPECT_EQ(Found, ExpectFound) << Name;
    return Got;
  }
};

TEST_F(ProgramSearch, ANameInTheCurrentDirectoryStaysAsWritten) {
  Put("prog");
  Put("BIN/PROG");
  EXPECT_EQ(Find("PROG"), "PROG");
  Put("SUB/HERE.EXE");
  EXPECT_EQ(Find("SUB\\HERE.EXE"), "SUB\\HERE.EXE") << "a written path is not expanded";
}

TEST_F(ProgramSearch, ADirectoryOfTheNameCountsAsFound) {
  std::filesystem::create_directories(T.Machine.Drive.HostPath("TOOLBOX"));
  Put("BIN/TOOLBOX");
  EXPECT_EQ(Find("TOOLBOX"), "TOOLBOX");
}

TEST_F(ProgramSearch, APathFindBecomesAFullPath) {
  Put("TOOLS/WORK");
  EXPECT_EQ(Find("WORK"), "C:\\TOOLS\\WORK") << "PATH listed it relative";
  Put("LAST/FINAL");
  EXPECT_EQ(Find("FINAL"), "C:\\LAST\\FINAL");
}

TEST_F(ProgramSearch, TheBareNameBeatsComWhichBeatsExe) {
  Put("edit.exe");  // in the current directory
  Put("LAST/edit.com");
  EXPECT_EQ(Find("EDIT"), "C:\\LAST\\EDIT.com");
  Put("LAST/edit");
  EXPECT_EQ(Find("EDIT"), "C:\\LAST\\EDIT");
  Put("BIN/view.exe");
  EXPECT_EQ(Find("VIEW"), "C:\\BIN\\VIEW.exe");
}

TEST_F(ProgramSearch, ANameWithADotGetsNoExtension) {
  Put("BIN/tool.v2.com");
  EXPECT_EQ(Find("TOOL.V2", false), "TOOL.V2");
}

TEST_F(ProgramSearch, WithoutPathOnlyTheCurrentDirectoryIsSearched) {
  LaunchedProgram U("@title Runs\nA line.\n");
  U.Machine.Drive.WriteFile("BIN/TOOL", "");
  bool Found = true;
  EXPECT_EQ(FindProgram(U.P, "TOOL", Found), "TOOL");
  EXPECT_FALSE(Found);
}

TEST_F(ProgramSearch, AnEmptyNameIsNotFoundAndNothingRuns) {
  T.P.Launcher.ExecResult = 99;
  T.Machine.Drive.WriteFile("svswap1.$$$", "");  // dated today: would raise the digit
  RunProgram(T.P, "", "", false);
  EXPECT_EQ(T.P.Launcher.ExecResult, 2);
  EXPECT_EQ(T.P.Launcher.SwapFileTemplate, "svswap1.$$$") << "no swap file name was looked for";
  EXPECT_EQ(T.Front().HandOverCount(), 0u);
}

TEST_F(ProgramSearch, AMissingNameIsStillHandedToDos) {
  RunProgram(T.P, "NOWHERE\\PROG.EXE", "", true);
  EXPECT_EQ(T.P.Launcher.ExecResult, 3) << "the directory does not exist";
  RunProgram(T.P, "GONE.EXE", "", true);
  EXPECT_EQ(T.P.Launcher.ExecResult, 2);
}

}  // namespace
}  // namespace launcher::testing
