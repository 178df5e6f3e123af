// An author's way from a book source to a reader: quire installed into a fresh prefix, the
// installed quire-bind run from the author's own directory, and the reader it writes run in
// tmux beside the reader the build binds from the same source. The two are the same bytes,
// show the same screens for the same keys and leave the same resume file. The installed
// programs work from any directory and wherever the prefix is moved; --check and a refusal
// write nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "book/tools/reader_image.h"
#include "tests/e2e/tmux_harness.h"

namespace {

namespace fs = std::filesystem;

std::string Shell(const std::string& Command, int* Status = nullptr) {
  return e2e::RunCommand({"sh", "-c", Command}, Status);
}

std::set<std::string> FilesIn(const fs::path& Dir) {
  std::set<std::string> Names;
  for (const auto& E : fs::directory_iterator(Dir)) Names.insert(E.path().filename().string());
  return Names;
}

class Install : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* Base = std::getenv("TMPDIR");
    std::string Template =
        std::string(Base != nullptr && *Base ? Base : "/tmp") + "/quire-install-XXXXXX";
    ASSERT_NE(mkdtemp(Template.data()), nullptr);
    Root = Template;
    Prefix = Root / "prefix";
    Author = Root / "author";
    fs::create_directories(Author);
    fs::copy_file(QUIRE_TEST_AUTHOR_BOOK, Author / "mybook.book");
    int Status = -1;
    const std::string Log = e2e::RunCommand(
        {QUIRE_CMAKE_COMMAND, "--install", QUIRE_BINARY_DIR, "--prefix", Prefix.string()}, &Status);
    ASSERT_EQ(Status, 0) << Log;
  }
  void TearDown() override {
    std::error_code Ignored;
    fs::remove_all(Root, Ignored);
  }

  // Runs Command in Dir with the installed programs first on PATH; standard error is kept
  // in Dir/err.txt.
  std::string InDir(const fs::path& Dir, const std::string& Command, int* Status) {
    return Shell("cd " + e2e::ShellQuote(Dir.string()) +
                     " && PATH=" + e2e::ShellQuote((Prefix / "bin").string()) + ":$PATH " +
                     Command + " 2>" + e2e::ShellQuote((Root / "err.txt").string()),
                 Status);
  }
  std::string Errors() { return e2e::ReadFile((Root / "err.txt").string()); }

  fs::path Root, Prefix, Author;
};

// A reader in a tmux session of its own: Program run from Dir as ./Name; the exit status
// lands in the session's scratch directory.
struct ReaderSession {
  bool Start(const fs::path& Dir, const std::string& Name) {
    std::ostringstream S;
    S << "#!/bin/sh\nulimit -c 0\nexport LC_ALL=C.UTF-8\n";
    S << "cd " << e2e::ShellQuote(Dir.string()) << "\n";
    S << "sh -c 'echo $$ > " << e2e::ShellQuote(Tmux.Path("pid")) << "; exec ./" << Name << "'\n";
    S << "echo $? > " << e2e::ShellQuote(Tmux.Path("status.part")) << "\n";
    S << "mv " << e2e::ShellQuote(Tmux.Path("status.part")) << " "
      << e2e::ShellQuote(Tmux.Path("status")) << "\nexec sleep 600\n";
    std::ofstream(Tmux.Path("run.sh")) << S.str();
    return Tmux.Start(80, 25, "sh " + e2e::ShellQuote(Tmux.Path("run.sh")));
  }
  bool WaitForEnd() {
    return e2e::WaitFor([&] { return e2e::FileExists(Tmux.Path("status")); });
  }
  std::string Status() { return e2e::ReadFile(Tmux.Path("status")); }
  // The lines of the reader's memory map that map File.
  std::vector<std::string> MapsOf(const fs::path& File) {
    std::vector<std::string> Found;
    std::istringstream Maps(e2e::ReadFile("/proc/" + Pid() + "/maps"));
    for (std::string Line; std::getline(Maps, Line);)
      if (Line.ends_with(" " + File.string())) Found.push_back(Line);
    return Found;
  }
  std::string Pid() {
    std::string P = e2e::ReadFile(Tmux.Path("pid"));
    return P.substr(0, P.find('\n'));
  }

  e2e::TmuxSession Tmux;
};

TEST_F(Install, InstallsTheProgramsTheTemplateAndTheManualPages) {
  for (const char* Name : {"bin/quire", "bin/quire-bind", "libexec/quire/reader-template"}) {
    const fs::path P = Prefix / Name;
    ASSERT_TRUE(fs::is_regular_file(P)) << P;
    EXPECT_NE(fs::status(P).permissions() & fs::perms::owner_exec, fs::perms::none) << P;
  }
  for (const char* Name : {"share/man/man1/quire.1", "share/man/man1/quire-bind.1",
                           "share/doc/quire/book-format.md", "share/doc/quire/settings.md"}) {
    EXPECT_TRUE(fs::is_regular_file(Prefix / Name)) << Name;
  }
  int Status = -1;
  Shell("command -v groff", &Status);
  if (Status != 0) return;
  // The pages render without a warning, and each says what it is for.
  for (const auto& [Page, Heading] :
       {std::pair{"quire.1", "KEYS"}, std::pair{"quire-bind.1", "OPTIONS"}}) {
    const std::string Path = e2e::ShellQuote((Prefix / "share/man/man1" / Page).string());
    const std::string Warnings = Shell("LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z " + Path + " 2>&1");
    EXPECT_EQ(Warnings, "") << Page;
    const std::string Text = Shell("LC_ALL=C.UTF-8 groff -man -Tascii -P-cbou " + Path);
    EXPECT_NE(Text.find("\n" + std::string(Heading) + "\n"), std::string::npos) << Text;
  }
}

TEST_F(Install, TheInstalledToolBindsTheReaderTheBuildBinds) {
  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  int Status = -1;
  InDir(Author, "quire-bind mybook.book --reader -o mybook", &Status);
  ASSERT_EQ(Status, 0) << Errors();
  EXPECT_EQ(Errors(), "");
  EXPECT_EQ(FilesIn(Author), (std::set<std::string>{"mybook", "mybook.book"}));
  const std::string Bound = e2e::ReadFile((Author / "mybook").string());
  ASSERT_TRUE(Bound == e2e::ReadFile(QUIRE_TEST_AUTHOR_READER))
      << "the reader the installed quire-bind wrote differs from the one the build bound";

  ReaderSession Written, Built;
  const fs::path BuiltDir = Root / "built";
  fs::create_directories(BuiltDir);
  fs::copy_file(QUIRE_TEST_AUTHOR_READER, BuiltDir / "mybook");
  ASSERT_TRUE(Written.Start(Author, "mybook"));
  ASSERT_TRUE(Built.Start(BuiltDir, "mybook"));

  // The menu first, then reading keys; every key changes the screen, and both readers must
  // come to the same screen, colours and all.
  std::string Before;
  ASSERT_TRUE(e2e::WaitFor([&] {
    Before = Written.Tmux.Capture(true);
    return Before.find("The rock") != std::string::npos && Built.Tmux.Capture(true) == Before;
  })) << Written.Tmux.Capture()
      << Built.Tmux.Capture();
  const char* Keys[] = {"Down", "Down", "Enter", "NPage",  "Down", "+",  "End",
                        "Home", "M-c",  "i",     "Escape", "m",    "Up", "Enter"};
  for (const char* Key : Keys) {
    Written.Tmux.SendKeys({Key});
    Built.Tmux.SendKeys({Key});
    std::string Shown;
    ASSERT_TRUE(e2e::WaitFor([&] {
      Shown = Written.Tmux.Capture(true);
      return Shown != Before && Built.Tmux.Capture(true) == Shown;
    })) << "after "
        << Key << ":\n"
        << Written.Tmux.Capture() << "\nbeside\n"
        << Built.Tmux.Capture();
    Before = Shown;
  }
  EXPECT_NE(Before.find("The Lighthouse Keeper"), std::string::npos) << Before;

  // The written reader maps its book's pages from its own file, as a built one does.
  book::BookPlaces Places;
  std::string Error;
  ASSERT_TRUE(book::FindBookPlaces(Bound, Places, Error)) << Error;
  char Offset[32];
  std::snprintf(Offset, sizeof Offset, " %08llx ",
                static_cast<unsigned long long>(Places.ImageOffset));
  const std::vector<std::string> Maps = Written.MapsOf(fs::canonical(Author / "mybook"));
  EXPECT_TRUE(std::any_of(Maps.begin(), Maps.end(),
                          [&](const std::string& L) {
                            return L.find(" rw-p ") != std::string::npos &&
                                   L.find(Offset) != std::string::npos;
                          }))
      << "no private mapping of the book at" << Offset;

  Written.Tmux.SendKeys({"q"});
  Built.Tmux.SendKeys({"q"});
  ASSERT_TRUE(Written.WaitForEnd()) << Written.Tmux.Capture();
  ASSERT_TRUE(Built.WaitForEnd()) << Built.Tmux.Capture();
  EXPECT_EQ(Written.Status(), "0\n");
  EXPECT_EQ(Built.Status(), "0\n");
  const std::string Resume = e2e::ReadFile((Author / "MYBOOK.|||").string());
  EXPECT_EQ(Resume.size(), 69u);
  EXPECT_TRUE(Resume == e2e::ReadFile((BuiltDir / "MYBOOK.|||").string()));
}

TEST_F(Install, TheInstalledProgramsWorkFromAnyDirectory) {
  // The prefix moves as a whole: the tool finds its template from where it now lies.
  const fs::path Moved = Root / "moved";
  fs::rename(Prefix, Moved);
  Prefix = Moved;
  const fs::path Elsewhere = Root / "elsewhere";
  fs::create_directories(Elsewhere);

  int Status = -1;
  const std::string Check = InDir(Elsewhere, "quire-bind --check ../author/mybook.book", &Status);
  EXPECT_EQ(Status, 0) << Errors();
  EXPECT_EQ(Check,
            "../author/mybook.book binds:\n"
            "  lines     88\n"
            "  banks     1 of 7: 1522 of 64512 bytes\n"
            "  sections  6: 5 with a menu entry, 1 without\n"
            "  phrases   79 of 128 slots\n");

  std::ofstream(Elsewhere / "bad.book") << "@title A bad book\nGood line.\n@section\n";
  EXPECT_EQ(InDir(Elsewhere, "quire-bind bad.book --reader -o bad", &Status), "");
  EXPECT_EQ(Status, 1);
  EXPECT_EQ(Errors(), "bad.book:3: the section has no lines\n");
  EXPECT_EQ(FilesIn(Elsewhere), (std::set<std::string>{"bad.book"}));

  InDir(Elsewhere, "quire-bind ../author/mybook.book --reader -o mybook", &Status);
  EXPECT_EQ(Status, 0) << Errors();
  EXPECT_TRUE(e2e::ReadFile((Elsewhere / "mybook").string()) ==
              e2e::ReadFile(QUIRE_TEST_AUTHOR_READER));

  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  ReaderSession Guide;
  ASSERT_TRUE(Guide.Start(Elsewhere, "../moved/bin/quire"));
  ASSERT_TRUE(e2e::WaitFor([&] { return Guide.Tmux.Query("#{alternate_on}") == "1"; }));
  Guide.Tmux.SendKeys({"Enter"});
  ASSERT_TRUE(e2e::WaitFor([&] { return Guide.Tmux.Capture().starts_with("The quire guide"); }))
      << Guide.Tmux.Capture();
  Guide.Tmux.SendKeys({"q"});
  ASSERT_TRUE(Guide.WaitForEnd()) << Guide.Tmux.Capture();
  EXPECT_EQ(Guide.Status(), "0\n");
}

}  // namespace
