// Colour rows as stored runs: the exact bytes for plain and escaped values, long runs split
// at 255, and rows without cells.
#include <gtest/gtest.h>

#include "book/writer/bind.h"
#include "tests/book/layout_reader.h"

namespace booktest {
namespace {

// Values are given one by one so that zero bytes survive; a string built from a plain literal
// would end at the first of them.
std::string Bytes(std::initializer_list<int> B) {
  std::string S;
  for (int V : B) S += char(V);
  return S;
}

// Stored is the expected line without its CR, as BoundImage::Stored returns it.
struct Row {
  const char* What;
  std::string Source;
  std::string Stored;
};

// GoogleTest finds this by argument lookup and names a failing case by its label.
void PrintTo(const Row& R, std::ostream* Out) {
  *Out << R.What;
}

class ColourRows : public ::testing::TestWithParam<Row> {};

TEST_P(ColourRows, AreStoredAsRuns) {
  const book::BindResult R = book::BindBookSource(
      "@legend z 00\n@legend g 07\n@legend w 1F\n" + GetParam().Source, "rows.book");
  ASSERT_TRUE(R.Ok) << R.Error;
  std::string S;
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  ASSERT_TRUE((BoundImage{R.Image, R.PhraseTable}.Stored(1, S)));
  EXPECT_EQ(S, GetParam().Stored);
}

// After the mark, 1Bh with attributes or 00h without, each run is attribute (if any), character,
// count. Two zeros and a digit stand for a value that can't be stored raw: a count of 13 becomes
// 0, 0, '3', since a raw 0Dh would end the line. A single zero before a plain byte, as in the
// first case, needs no escape.
INSTANTIATE_TEST_SUITE_P(
    Writer, ColourRows,
    ::testing::Values(Row{"attribute 0 before a plain byte is plain", "@cells |A|\n@paint |z|\n",
                          Bytes({0x1B, 0x00, 'A', 1})},
                      Row{"counts 9, 10 and 13 are escaped",
                          "@cells |aaaaaaaaabbbbbbbbbbccccccccccccc|\n@paint "
                          "|gggggggggggggggggggggggggggggggg|\n",
                          Bytes({0x1B, 7, 'a', 0, 0, '1', 7, 'b', 0, 0, '2', 7, 'c', 0, 0, '3'})},
                      Row{"the longest row is one run",
                          "@cells |" + std::string(255, '=') + "|\n@paint |" +
                              std::string(255, 'w') + "|\n",
                          Bytes({0x1B, 0x1F, '=', 255})},
                      Row{"a plain row has no attributes", "@plain |  ab|\n",
                          Bytes({0x00, ' ', 2, 'a', 1, 'b', 1})},
                      Row{"equal characters in two colours are two runs",
                          "@cells |==|\n@paint |gw|\n", Bytes({0x1B, 7, '=', 1, 0x1F, '=', 1})},
                      Row{"a row without cells", "@cells ||\n@paint ||\n", Bytes({0x1B})},
                      Row{"a plain row without cells", "@plain ||\n", Bytes({0x00})}),
    [](const ::testing::TestParamInfo<Row>& I) { return "Case" + std::to_string(I.index); });

TEST(ColourRows, ControlGlyphsAreCellCharacters) {
  const book::BindResult R = book::BindBookSource(
      "@legend g 07\n@cells |\xe2\x98\xba\xe2\x99\xa5\xe2\x96\xba|\n@paint |ggg|\n", "glyphs.book");
  ASSERT_TRUE(R.Ok) << R.Error;
  std::string S;
  ASSERT_TRUE((BoundImage{R.Image, R.PhraseTable}.Stored(1, S)));
  EXPECT_EQ(S, Bytes({0x1B, 7, 0x01, 1, 7, 0x03, 1, 7, 0x10, 1}));
}

}  // namespace
}  // namespace booktest
