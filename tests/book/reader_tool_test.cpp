// quire-bind --reader and --check: a reader is the template with the bound book in its book
// sections and every other byte as it was, executable; a refusal, a template that is no
// reader, a failed write or an output that names the source leave every file as it was;
// --check prints the summary and writes nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "book/tools/bind_tool.h"
#include "book/tools/reader_image.h"
#include "book/writer/bind.h"
#include "tests/book/fixture_book.h"
#include "tests/support/big_book.h"

namespace booktest {
namespace {

namespace fs = std::filesystem;

// Lies in the build directory, so these tests need a build that has already made the template.
const std::string Template = std::string(QUIRE_BINARY_DIR) + "/libexec/quire/reader-template";

// Gives a test a directory of its own, named by process id and test name, so test processes
// running side by side do not share files. It starts with fixture.book as its one file, which is
// why the file sets expected below include that name.
class ReaderTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a template that was not built
    // shows up as this message and not as a row of failed bindings.
    ASSERT_TRUE(fs::exists(Template)) << Template << " is not built";
    Dir = fs::temp_directory_path() /
          ("quire-reader-test-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Dir);
    WriteAll(Dir / "fixture.book", FixtureSource());
  }
  void TearDown() override { fs::remove_all(Dir); }

  // Runs the tool inside the test process and returns its exit code. Both streams are emptied
  // first, so Out and Err hold the text of the latest run alone. From replaces the template for
  // tests that bring their own.
  int Run(std::vector<std::string> Args, const std::string& From = Template) {
    Out.str("");
    Err.str("");
    return book::RunBindTool(Args, From, Out, Err);
  }
  std::string P(const char* Name) const { return (Dir / Name).string(); }
  // Tests compare this whole set with the expected names, so a temporary file left behind fails
  // them as surely as a missing output does.
  std::set<std::string> Files() const {
    std::set<std::string> Names;
    for (const auto& E : fs::directory_iterator(Dir)) Names.insert(E.path().filename().string());
    return Names;
  }

  fs::path Dir;
  std::ostringstream Out, Err;
};

// Binds the fixture through the tool and again through the library, then looks for the library's
// bytes in the reader at the places FindBookPlaces reports.
TEST_F(ReaderTool, WritesTheBookIntoACopyOfTheTemplate) {
  ASSERT_EQ(Run({P("fixture.book"), "--reader", "-o", P("fixture")}), 0) << Err.str();
  EXPECT_EQ(Files(), (std::set<std::string>{"fixture", "fixture.book"}));
  const std::string Reader = ReadAll(Dir / "fixture");
  const std::string Original = ReadAll(Template);
  // Equal sizes come first because the places found in the reader are used as offsets into the
  // template as well.
  ASSERT_EQ(Reader.size(), Original.size());

  const book::BindResult R = book::BindBookSource(FixtureSource(), P("fixture.book"));
  ASSERT_TRUE(R.Ok) << R.Error;
  book::BookPlaces Places;
  std::string Error;
  ASSERT_TRUE(book::FindBookPlaces(Reader, Places, Error)) << Error;
  // A file mapping has to begin on a page boundary, so with 4096-byte pages the image can be
  // mapped straight from the reader's file.
  EXPECT_EQ(Places.ImageOffset % 4096, 0u);
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both operands on failure, and the
  // image runs to hundreds of kilobytes.
  EXPECT_TRUE(Reader.compare(Places.ImageOffset, R.Image.size(),
                             std::string(R.Image.begin(), R.Image.end())) == 0);
  EXPECT_TRUE(Reader.compare(Places.PhraseOffset, R.PhraseTable.size(),
                             std::string(R.PhraseTable.begin(), R.PhraseTable.end())) == 0);
  // Outside the book not a byte differs.
  std::string Rest = Reader, OriginalRest = Original;
  // Zeroes the two book spans in both copies. The length stays the same, so the remaining bytes
  // keep their offsets and one comparison covers everything outside the book.
  for (std::string* S : {&Rest, &OriginalRest}) {
    S->replace(Places.ImageOffset, R.Image.size(), R.Image.size(), '\0');
    S->replace(Places.PhraseOffset, R.PhraseTable.size(), R.PhraseTable.size(), '\0');
  }
  EXPECT_TRUE(Rest == OriginalRest);

  struct stat St;
  ASSERT_EQ(stat(P("fixture").c_str(), &St), 0);
  // umask can be read only by setting it, so it is set to 0 and put back at once. With a mask of
  // 022 the expected mode is 0777 & ~022 = 0755.
  const mode_t Mask = umask(0);
  umask(Mask);
  EXPECT_EQ(St.st_mode & 0777, 0777 & ~Mask);

  // The reader serves as a template in its turn: binding the same book again changes nothing.
  ASSERT_EQ(Run({P("fixture.book"), "--reader", "-o", P("again")}, P("fixture")), 0) << Err.str();
  EXPECT_TRUE(ReadAll(Dir / "again") == Reader);
}

TEST_F(ReaderTool, ARefusedBookLeavesTheEarlierReaderAsItWas) {
  WriteAll(Dir / "reader", "an earlier reader");
  WriteAll(Dir / "bad.book", "Good line.\n@section\n");
  EXPECT_EQ(Run({P("bad.book"), "--reader", "-o", P("reader")}), 1);
  EXPECT_EQ(Err.str(), P("bad.book") + ":2: the section has no lines\n");
  EXPECT_EQ(ReadAll(Dir / "reader"), "an earlier reader");
  EXPECT_EQ(Files(), (std::set<std::string>{"bad.book", "fixture.book", "reader"}));
}

TEST_F(ReaderTool, ATemplateThatIsNoReaderIsRefused) {
  const std::string Prefix = "quire-bind: the reader template ";
  WriteAll(Dir / "text", "not a program at all\n");
  // Keeps the true start of the template but cuts it at 300000 bytes, less than a book image alone
  // takes. A proper beginning is therefore not enough to pass as a program.
  WriteAll(Dir / "half", ReadAll(Template).substr(0, 300000));
  // The rows go from no program, through a cut one and a whole program without a book, to a file
  // that does not exist. The member Template is handed to Run in place of the constant of the same
  // name.
  const struct {
    std::string Template;
    std::string Message;
  } Cases[] = {
      {P("text"), Prefix + P("text") + " is not a 64-bit ELF program\n"},
      {P("half"), Prefix + P("half") + " is not a 64-bit ELF program\n"},
      {std::string(QUIRE_BINARY_DIR) + "/book/quire-bind",
       Prefix + QUIRE_BINARY_DIR + "/book/quire-bind" +
           " is not a quire reader: no book of the bound size\n"},
      {P("missing"), "quire-bind: cannot read the reader template " + P("missing") + "\n"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(Run({P("fixture.book"), "--reader", "-o", P("reader")}, C.Template), 1);
    EXPECT_EQ(Err.str(), C.Message);
    EXPECT_FALSE(fs::exists(Dir / "reader")) << C.Template;
  }
}

TEST_F(ReaderTool, AWriteThatFailsLeavesNothing) {
  WriteAll(Dir / "reader", "an earlier reader");
  // A child that may write no file larger than 64 KiB: the reader's write fails part way.
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    // By default SIGXFSZ ends the process at the limit. Ignored, it lets the write fail with
    // EFBIG, which the tool reports as "File too large".
    signal(SIGXFSZ, SIG_IGN);
    const rlimit Limit{65536, 65536};
    setrlimit(RLIMIT_FSIZE, &Limit);
    std::ostringstream O, E;
    const int Code =
        book::RunBindTool({P("fixture.book"), "--reader", "-o", P("reader")}, Template, O, E);
    // The child's memory is a copy, so its error text reaches the parent through a file. The text
    // is far below the 64 KiB limit that still applies here.
    WriteAll(Dir / "message", E.str());
    // _exit skips destructors, exit handlers and the rest of the test run. With a plain return the
    // child would go on to TearDown and delete the directory the parent is about to check.
    _exit(Code);
  }
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  ASSERT_TRUE(WIFEXITED(Status));
  EXPECT_EQ(WEXITSTATUS(Status), 1);
  EXPECT_EQ(ReadAll(Dir / "message"),
            "quire-bind: cannot write " + P("reader") + ": File too large\n");
  EXPECT_EQ(ReadAll(Dir / "reader"), "an earlier reader");
  EXPECT_EQ(Files(), (std::set<std::string>{"fixture.book", "message", "reader"}));
}

TEST_F(ReaderTool, AnOutputThatNamesTheSourceIsRefused) {
  // The extra "." makes the string differ from the source argument while the file is the same, so
  // comparing the two names as text would not catch it.
  const std::string Same = (Dir / "." / "fixture.book").string();
  const std::vector<std::string> Cases[] = {
      {P("fixture.book"), "--reader", "-o", Same},
      {P("fixture.book"), "-o", Same},
      {P("fixture.book"), "-o", P("fine.img"), "--cpp", Same},
  };
  // In the last case the -o name is acceptable and the --cpp name is not. The file set after the
  // loop shows that fine.img was not written before the refusal.
  for (const auto& Args : Cases) {
    EXPECT_EQ(Run(Args), 1);
    EXPECT_EQ(Err.str(), "quire-bind: " + Same + " is the book source; it is left as it is\n");
  }
  EXPECT_EQ(ReadAll(Dir / "fixture.book"), FixtureSource());
  EXPECT_EQ(Files(), (std::set<std::string>{"fixture.book"}));
}

// Exit code 2 stands for wrong use, while a refused book or a failed write gives 1. --check goes
// with neither --reader nor -o.
TEST_F(ReaderTool, ReaderNeedsAnOutput) {
  EXPECT_EQ(Run({P("fixture.book"), "--reader"}), 2);
  EXPECT_EQ(Run({P("fixture.book"), "--reader", "--cpp", P("x.cpp")}), 2);
  EXPECT_EQ(Run({"--check", P("fixture.book"), "--reader"}), 2);
  EXPECT_EQ(Run({"--check", P("fixture.book"), "-o", P("x.img")}), 2);
  EXPECT_EQ(Files(), (std::set<std::string>{"fixture.book"}));
}

TEST_F(ReaderTool, CheckPrintsTheSummaryAndWritesNothing) {
  ASSERT_EQ(Run({"--check", P("fixture.book")}), 0) << Err.str();
  EXPECT_EQ(Out.str(), P("fixture.book") +
                           " binds:\n"
                           "  lines     17, and 2 of the menu screen\n"
                           "  banks     1 of 7: 447 of 64512 bytes\n"
                           "  sections  4: 3 with a menu entry, 1 without\n"
                           "  phrases   61 of 128 slots\n");
  EXPECT_EQ(Err.str(), "");
  EXPECT_EQ(Files(), (std::set<std::string>{"fixture.book"}));

  WriteAll(Dir / "bad.book", "{nonsense}\n");
  EXPECT_EQ(Run({"--check", P("bad.book")}), 1);
  EXPECT_EQ(Out.str(), "");
  EXPECT_EQ(Err.str(), P("bad.book") + ":1: unknown tag {nonsense}\n");
}

// The banks and phrases agree with the dump's account of the same binding, for a book that
// fills every bank; a book without phrases says so.
TEST_F(ReaderTool, CheckCountsEveryBankAndSaysWhenPhrasesAreOff) {
  WriteAll(Dir / "big.book", support::SevenBankBook());
  ASSERT_EQ(Run({"--dump", P("big.book")}), 0) << Err.str();
  std::istringstream Dump(Out.str());
  std::string Banks = "  banks     7 of 7", Phrases, Line;
  int Bank = 0;
  // Rebuilds the summary's bank line from the dump. The figure is the word after the first ", ":
  // with the comma at 20 and the next space at 25, substr(22, 3) takes three digits. Separators
  // are ": " before the first, " and " before the seventh and ", " between the others.
  while (std::getline(Dump, Line)) {
    const size_t Comma = Line.find(", ");
    if (Line.starts_with("@# Bank ") && Comma != std::string::npos) {
      Banks += ++Bank == 1 ? ": " : Bank == 7 ? " and " : ", ";
      Banks += Line.substr(Comma + 2, Line.find(' ', Comma + 2) - Comma - 2);
    }
    // The prefix is 12 characters long, and a length of size - 13 also drops the last character of
    // the line.
    if (Line.starts_with("@# Phrases: "))
      Phrases = "  phrases   " + Line.substr(12, Line.size() - 13);
  }
  ASSERT_EQ(Bank, 7);
  ASSERT_EQ(Run({"--check", P("big.book")}), 0) << Err.str();
  // The line breaks at both ends make this match a whole line of the summary and not a part of
  // one.
  EXPECT_NE(Out.str().find("\n" + Banks + " of 64512 bytes\n"), std::string::npos) << Out.str();
  EXPECT_NE(Out.str().find("\n" + Phrases + "\n"), std::string::npos) << Out.str();

  // The three lines hold 9 + 9 + 6 = 24 characters, and one more byte for each line gives the 27
  // expected below. The line ahead of @section counts as a line but adds no section.
  WriteAll(Dir / "plain.book", "@phrases off\nOne line.\n@section Two\nTwo lines\nof it.\n");
  ASSERT_EQ(Run({"--check", P("plain.book")}), 0) << Err.str();
  EXPECT_EQ(Out.str(), P("plain.book") +
                           " binds:\n"
                           "  lines     3\n"
                           "  banks     1 of 7: 27 of 64512 bytes\n"
                           "  sections  1: 1 with a menu entry, 0 without\n"
                           "  phrases   off\n");
}

}  // namespace
}  // namespace booktest
