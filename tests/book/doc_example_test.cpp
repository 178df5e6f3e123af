// The complete example of docs/book-format.md binds, and reads back as it says.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "book/writer/bind.h"
#include "tests/book/layout_reader.h"

namespace booktest {
namespace {

// Takes the text between the first bare fence after the heading and the next one; the 4 skips the
// fence and its line end. A fence with a language name after it would not be found, so the example
// must keep a plain one.
std::string DocumentedExample() {
  std::ifstream In(std::string(QUIRE_SOURCE_DIR) + "/docs/book-format.md");
  const std::string Doc((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  const size_t Heading = Doc.find("## A complete small example");
  const size_t Start = Doc.find("```\n", Heading) + 4;
  return Doc.substr(Start, Doc.find("```\n", Start) - Start);
}

TEST(DocumentedExample, BindsAndReadsBack) {
  const std::string Source = DocumentedExample();
  // Shows that the right block was cut out of the document before anything is concluded from
  // binding it.
  ASSERT_NE(Source.find("@menu-screen"), std::string::npos);
  const book::BindResult R = book::BindBookSource(Source, "example.book");
  ASSERT_TRUE(R.Ok) << R.Error;
  const BoundImage B{R.Image, R.PhraseTable};
  EXPECT_EQ(B.String(0x000A), "The Lighthouse Keeper");
  EXPECT_EQ(B.Byte(0x00A6), 2) << "two menu entries";
  EXPECT_EQ(B.Byte(0x8CEF), 3) << "three sections";
  EXPECT_EQ(B.Byte(0x905B), 2) << "two menu screen rows";
  // Attribute codes are dropped here, so only the words of the first line are compared.
  EXPECT_EQ(B.PlainText(1, false), "The tower");
  EXPECT_EQ(B.PlainText(5), "~");
  EXPECT_EQ(B.PlainText(7), "Monday        Fog until noon.");
}

}  // namespace
}  // namespace booktest
