// Host paths: the lexical normal form on a table of awkward paths, paths made absolute
// against the working directory, directories told from files, and the running executable.
#include "platform/settings/host_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_drive.h"

namespace platform {
namespace {

// Runs the host path functions over a table of spellings, then against the real working directory,
// a temporary tree with a link in it, and the test's own executable. Normalising is checked as
// pure text work, so the table's paths need not exist. The last test reads /proc/self/exe and
// therefore needs a Linux host.
TEST(HostPaths, LexicallyNormal) {
  struct Case {
    const char* Path;
    const char* Normal;
  };
  // A ".." removes the name before it, is dropped at the root, and stays when no name is left to
  // remove: in "a/../../b" the first one cancels "a" and the second remains, giving "../b".
  const Case Cases[] = {
      {"", ""},
      {"/", "/"},
      {".", "."},
      {"./", "."},
      {"a", "a"},
      {"...", "..."},
      {"a//b///c", "a/b/c"},
      {"//a", "/a"},
      {"/usr/bin/", "/usr/bin/"},
      {"a/.", "a/"},
      {"./a/./b", "a/b"},
      {"a/..", "."},
      {"a/../", "."},
      {"a/b/..", "a/"},
      {"a/b/../", "a/"},
      {"/a/./b//../c/", "/a/c/"},
      {"/..", "/"},
      {"/../a/..", "/"},
      {"/../../a", "/a"},
      {"..", ".."},
      {"../", ".."},
      {"../a/../..", "../.."},
      {".././../", "../.."},
      {"a/../../b", "../b"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(LexicallyNormal(C.Path), C.Normal) << '"' << C.Path << '"';
  }
}

TEST(HostPaths, AbsoluteAgainstTheWorkingDirectory) {
  const std::string Cwd = std::filesystem::current_path().string();
  EXPECT_EQ(CurrentHostDirectory(), Cwd);
  // The path is only put behind the working directory; "a/.." stays, since cutting it as text
  // could name another place if "a" were a link.
  EXPECT_EQ(AbsoluteHostPath("a/../b"), Cwd + "/a/../b");
  EXPECT_EQ(AbsoluteHostPath("/x/./y"), "/x/./y");
  EXPECT_EQ(AbsoluteHostPath(""), std::nullopt);
}

TEST(HostPaths, DirectoriesFollowLinks) {
  support::TempDrive Drive;
  Drive.WriteFile("DIR/FILE", "x");
  std::filesystem::create_directory_symlink(Drive.HostPath("DIR"), Drive.HostPath("LINK"));
  EXPECT_TRUE(IsHostDirectory(Drive.HostPath("DIR").string()));
  EXPECT_TRUE(IsHostDirectory(Drive.HostPath("LINK").string()));
  EXPECT_FALSE(IsHostDirectory(Drive.HostPath("DIR/FILE").string()));
  // A path that does not exist answers false, just as a plain file does.
  EXPECT_FALSE(IsHostDirectory(Drive.HostPath("NONE").string()));
}

TEST(HostPaths, TheRunningExecutable) {
  const std::string Self = std::filesystem::canonical("/proc/self/exe").string();
  // The argument does not matter here: a wrong name and a null pointer both give the resolved path
  // of the running process.
  EXPECT_EQ(ExecutableHostPath("whatever"), Self);
  EXPECT_EQ(ExecutableHostPath(nullptr), Self);
}

}  // namespace
}  // namespace platform
