// quire-bind as a command: the raw image file, the generated C++ source, the dump, the exit
// codes, and nothing written on a refusal. The build's own binding of the default book is
// checked against a fresh binding of its source.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "book/tools/bind_tool.h"
#include "book/writer/bind.h"
#include "tests/book/fixture_book.h"

namespace booktest {
namespace {

namespace fs = std::filesystem;

// The numbers of one array of a generated source.
std::vector<uint8_t> ArrayBytes(const std::string& Cpp, const std::string& Name) {
  std::vector<uint8_t> Out;
  // The "[" after the name picks out the array itself and passes over a longer name that merely
  // begins the same way.
  size_t At = Cpp.find(Name + "[");
  // An array that is not there gives an empty vector, which then fails the comparison with the
  // bound bytes.
  if (At == std::string::npos) return Out;
  At = Cpp.find('{', At) + 1;
  const size_t End = Cpp.find("};", At);
  std::istringstream In(Cpp.substr(At, End - At));
  // V is unsigned because reading into a uint8_t would take one character and not a number. From
  // "12, 7" the loop takes 12, swallows the comma and takes 7; the next read fails and ends it.
  // The numbers must be written in decimal.
  for (unsigned V; In >> V;) {
    Out.push_back(uint8_t(V));
    char Comma;
    In >> Comma;
  }
  return Out;
}

// Keeps a direct binding of the fixture in Expected, so what the tool writes can be held against
// what the library returns for the same source and name. The directory is separate for each test
// and process.
class BindTool : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() /
          ("quire-bind-test-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Dir);
    WriteAll(Dir / "fixture.book", FixtureSource());
    Expected = book::BindBookSource(FixtureSource(), (Dir / "fixture.book").string());
    ASSERT_TRUE(Expected.Ok) << Expected.Error;
  }
  void TearDown() override { fs::remove_all(Dir); }

  // Empties both streams before the call. A test that needs the output of one run after the next
  // must copy it first.
  int Run(std::vector<std::string> Args) {
    Out.str("");
    Err.str("");
    return book::RunBindTool(Args, Template, Out, Err);
  }
  std::string P(const char* Name) const { return (Dir / Name).string(); }

  fs::path Dir;
  // Passed to every run but not checked for existence, as no test of this fixture asks for
  // --reader.
  std::string Template = std::string(QUIRE_BINARY_DIR) + "/libexec/quire/reader-template";
  book::BindResult Expected;
  std::ostringstream Out, Err;
};

TEST_F(BindTool, WritesTheRawImageThenThePhraseTable) {
  ASSERT_EQ(Run({P("fixture.book"), "-o", P("fixture.img")}), 0) << Err.str();
  const std::string Raw = ReadAll(Dir / "fixture.img");
  // The image is 36960 + 7 * 64512 = 488544 bytes and the phrase table 128 * 7 = 896, together
  // 489440. The size does not depend on how much text the book has.
  ASSERT_EQ(Raw.size(), 36960u + 7u * 64512u + 128u * 7u);
  EXPECT_TRUE(Raw.substr(0, Expected.Image.size()) ==
              std::string(Expected.Image.begin(), Expected.Image.end()));
  EXPECT_TRUE(Raw.substr(Expected.Image.size()) ==
              std::string(Expected.PhraseTable.begin(), Expected.PhraseTable.end()));
  EXPECT_FALSE(fs::exists(Dir / "fixture.img.tmp"));
}

// Reads the numbers back out of the source and compares their values, so spacing and line breaks
// in the generated arrays are free to change.
TEST_F(BindTool, WritesTheGeneratedSource) {
  ASSERT_EQ(Run({P("fixture.book"), "--cpp", P("book.cpp")}), 0) << Err.str();
  const std::string Cpp = ReadAll(Dir / "book.cpp");
  EXPECT_NE(Cpp.find("const BoundBook& EmbeddedBook()"), std::string::npos);
  EXPECT_TRUE(ArrayBytes(Cpp, "BookImage") == Expected.Image);
  EXPECT_TRUE(ArrayBytes(Cpp, "BookPhrases") == Expected.PhraseTable);
}

// The same option takes a raw image or a book source, and both must lead to the same text. The
// dump of the image is also compared with the library's own.
TEST_F(BindTool, DumpsAnImageOrASource) {
  ASSERT_EQ(Run({P("fixture.book"), "-o", P("fixture.img")}), 0) << Err.str();
  ASSERT_EQ(Run({"--dump", P("fixture.img")}), 0) << Err.str();
  // Copied now, because the second dump clears Out.
  const std::string FromImage = Out.str();
  EXPECT_EQ(FromImage, book::DumpBoundBook(Expected.Image, Expected.PhraseTable));
  EXPECT_NE(FromImage.find("@section Opening words\n"), std::string::npos);
  ASSERT_EQ(Run({"--dump", P("fixture.book")}), 0) << Err.str();
  EXPECT_EQ(Out.str(), FromImage);
}

TEST_F(BindTool, ARefusalWritesNothing) {
  WriteAll(Dir / "bad.book", "Good line.\n@section\n");
  // Both outputs are asked for in one run, so a refusal has to come before either is written.
  EXPECT_EQ(Run({P("bad.book"), "-o", P("bad.img"), "--cpp", P("bad.cpp")}), 1);
  EXPECT_EQ(Err.str(), P("bad.book") + ":2: the section has no lines\n");
  EXPECT_FALSE(fs::exists(Dir / "bad.img"));
  EXPECT_FALSE(fs::exists(Dir / "bad.cpp"));
  EXPECT_FALSE(fs::exists(Dir / "bad.img.tmp"));
}

// Wrong use gives 2: no arguments, no output, an option without its value, an unknown option or a
// second file to dump. A file that cannot be read or written gives 1, with its path in the
// message.
TEST_F(BindTool, ReportsWrongUseAndMissingFiles) {
  EXPECT_EQ(Run({}), 2);
  EXPECT_NE(Err.str().find("usage: quire-bind"), std::string::npos);
  EXPECT_EQ(Run({P("fixture.book")}), 2) << "no output named";
  EXPECT_EQ(Run({P("fixture.book"), "-o"}), 2);
  EXPECT_EQ(Run({P("fixture.book"), "--frobnicate"}), 2);
  EXPECT_EQ(Run({"--dump", P("fixture.book"), P("other.book")}), 2);
  EXPECT_EQ(Run({P("missing.book"), "-o", P("x.img")}), 1);
  EXPECT_EQ(Err.str(), "quire-bind: cannot read " + P("missing.book") + "\n");
  EXPECT_EQ(Run({P("fixture.book"), "-o", P("no/such/dir/x.img")}), 1);
  EXPECT_EQ(Err.str(),
            "quire-bind: cannot write " + P("no/such/dir/x.img") + ": No such file or directory\n");
}

// Goes through the real program and a shell, so it also covers how main passes on the exit code
// and standard error.
TEST_F(BindTool, TheProgramExitsNonZeroOnARefusal) {
  const std::string Tool = std::string(QUIRE_BINARY_DIR) + "/book/quire-bind";
  ASSERT_TRUE(fs::exists(Tool));
  WriteAll(Dir / "bad.book", "{nonsense}\n");
  const std::string Quiet = " 2>" + P("err.txt");
  // std::system returns a wait status and not the exit code itself, so the result is compared with
  // 0 alone.
  EXPECT_NE(std::system((Tool + " " + P("bad.book") + " -o " + P("bad.img") + Quiet).c_str()), 0);
  EXPECT_EQ(ReadAll(Dir / "err.txt"), P("bad.book") + ":1: unknown tag {nonsense}\n");
  EXPECT_FALSE(fs::exists(Dir / "bad.img"));
  EXPECT_EQ(std::system((Tool + " " + P("fixture.book") + " -o " + P("ok.img") + Quiet).c_str()),
            0);
  EXPECT_TRUE(fs::exists(Dir / "ok.img"));
}

// Binds the guide's source afresh and compares it with the arrays in the build directory. An edit
// to the source that has not been built yet makes this fail.
TEST(DefaultBook, TheBuildCarriesTheBindingOfItsSource) {
  const std::string Source = ReadAll(fs::path(QUIRE_SOURCE_DIR) / "book/default/quire-guide.book");
  const book::BindResult R = book::BindBookSource(Source, "quire-guide.book");
  ASSERT_TRUE(R.Ok) << R.Error;
  const std::string Cpp =
      ReadAll(fs::path(QUIRE_BINARY_DIR) / "book/quire_default_book/bound_book.cpp");
  EXPECT_TRUE(ArrayBytes(Cpp, "BookImage") == R.Image);
  EXPECT_TRUE(ArrayBytes(Cpp, "BookPhrases") == R.PhraseTable);
}

}  // namespace
}  // namespace booktest
