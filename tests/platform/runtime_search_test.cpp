// File search along a directory list, and the expansion of a path to a full one.
#include "platform/dos/dos.h"
#include "tests/platform/dos_test_machine.h"

namespace platform::testing {
namespace {

using RuntimeSearch = DosMachine;

TEST_F(RuntimeSearch, TheCurrentDirectoryComesFirstThenTheListInOrder) {
  PutHostFile("BIN/HELP", "bin");
  PutHostFile("TOOLS/HELP", "tools");
  std::filesystem::create_directories(Host("WORK"));
  // WORK has no HELP yet, so the working directory yields nothing and the order of the list
  // decides. Once WORK/HELP exists it wins over the list.
  ASSERT_EQ(M->DosServices.ChangeDirectory("WORK"), 0);
  Runtime& Rt = M->Rt;

  EXPECT_EQ(Rt.FSearch("HELP", "C:\\BIN;C:\\TOOLS"), "C:\\BIN\\HELP");
  EXPECT_EQ(Rt.FSearch("HELP", "C:\\TOOLS;C:\\BIN"), "C:\\TOOLS\\HELP");
  PutHostFile("WORK/HELP", "here");
  EXPECT_EQ(Rt.FSearch("HELP", "C:\\BIN"), "HELP") << "found here: the name as given";
  EXPECT_EQ(Rt.FSearch("help", ".;C:\\BIN"), "help");
}

TEST_F(RuntimeSearch, TheFoundNameIsTheDirectoryAsListedAndTheName) {
  PutHostFile("BIN/HELP", "bin");
  Runtime& Rt = M->Rt;
  // Empty entries are skipped, and the entry keeps its own spelling. A backslash is put in only
  // where the entry does not already end in one.
  EXPECT_EQ(Rt.FSearch("HELP", ";;c:\\bin"), "c:\\bin\\HELP");
  EXPECT_EQ(Rt.FSearch("HELP", "C:\\BIN\\"), "C:\\BIN\\HELP");
  EXPECT_EQ(Rt.FSearch("HELP", "\\BIN"), "\\BIN\\HELP");
  ASSERT_EQ(M->DosServices.ChangeDirectory("BIN"), 0);
  // From BIN the file is found in the working directory, so the bare name comes back. From the
  // root neither that nor "C:", the current directory of the drive, has it.
  EXPECT_EQ(Rt.FSearch("HELP", "C:"), "HELP");
  ASSERT_EQ(M->DosServices.ChangeDirectory("\\"), 0);
  EXPECT_EQ(Rt.FSearch("HELP", "C:"), "");
}

TEST_F(RuntimeSearch, OnlyFilesAreFound) {
  // A directory with the wanted name is no match, and the search goes on to the next entry.
  std::filesystem::create_directories(Host("BIN/HELP"));
  PutHostFile("TOOLS/HELP", "tools");
  EXPECT_EQ(M->Rt.FSearch("HELP", "C:\\BIN;C:\\TOOLS"), "C:\\TOOLS\\HELP");
  EXPECT_EQ(M->Rt.FSearch("HELP", "C:\\BIN;C:\\NOWHERE;Q:\\"), "");
}

TEST_F(RuntimeSearch, ABlankNameMatchesNoFile) {
  // These host files would be found if a name of blanks were handed to the host as it is.
  PutHostFile("        ", "a host file of blanks");
  PutHostFile("BIN/        ", "and another");
  EXPECT_EQ(M->Rt.FSearch("        ", ".;C:\\BIN"), "");
  EXPECT_EQ(M->Rt.FSearch("", ".;C:\\BIN"), "");
}

TEST_F(RuntimeSearch, PathExpansion) {
  std::filesystem::create_directories(Host("BOOKS/NEW"));
  ASSERT_EQ(M->DosServices.ChangeDirectory("BOOKS"), 0);
  TempDirectory Other;
  std::filesystem::create_directories(Other.Path() / "WORK");
  // Drive 3 is D:, counting from A: as 0. Changing its directory does not make it the current
  // drive, so names without a drive letter still expand on C:.
  M->DosServices.MountDrive(3, Other.Path().string(), false);
  ASSERT_EQ(M->DosServices.ChangeDirectory("D:\\WORK"), 0);
  // Expansion works on the text and the current directories; the named files need not exist. Extra
  // ".." steps stop at the root, slashes become backslashes, and only the drive letter is changed
  // to upper case.
  const std::pair<const char*, const char*> Cases[] = {
      {"READER.EXE", "C:\\BOOKS\\READER.EXE"},
      {".\\NEW\\..\\HELP", "C:\\BOOKS\\HELP"},
      {"..\\X", "C:\\X"},
      {"..\\..\\..\\Y", "C:\\Y"},
      {"\\A\\.\\B", "C:\\A\\B"},
      {"c:/dir/f", "C:\\dir\\f"},
      {"C:FILE", "C:\\BOOKS\\FILE"},
      {"D:FILE", "D:\\WORK\\FILE"},
      {"d:..\\FILE", "D:\\FILE"},
      {"Q:\\FILE", "Q:\\FILE"},
      {"", "C:\\BOOKS"},
  };
  for (const auto& [Path, Full] : Cases) EXPECT_EQ(M->Rt.FExpand(Path), Full) << Path;
}

}  // namespace
}  // namespace platform::testing
