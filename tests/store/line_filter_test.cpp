// The search's quick test on stored bytes and the upper-cased line text: over lines of
// every kind (phrases, literal lines, tabs, codes, colour runs, the 255-character cut), a
// line whose upper-cased text holds a search text always passes, and the upper-cased text
// is the plain text with a to z upper-cased.
#include "store/line_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/ascii.h"
#include "store/line_text.h"
#include "tests/store/open_book.h"

namespace {

using namespace std::string_literals;
using storetest::OpenBook;
using storetest::TestImage;

// Slot 0 (code 7Fh) "the ", slot 1 (80h) "ing", slot 3 (82h) "Quay", slot 127 (FEh) "xyzzy!".
std::array<uint8_t, 128 * 7> Phrases() {
  auto T = storetest::PhraseTable({"the ", "ing", "", "Quay"});
  T[127 * 7] = 6;
  std::copy_n("xyzzy!", 6, T.begin() + 127 * 7 + 1);
  return T;
}

const std::vector<std::string>& Lines() {
  static const std::vector<std::string> L = {
      "Hello, world",
      "",
      "\x7F"
      "cat s\x80\x81!",
      "\xFE\xFF",
      "\x82 side",
      "\x01\x7F\x80\xFE literal",
      "a\tb\tZ",
      "b\x03o\x04l\x05"
      "d\x06 words",
      std::string(300, 'q') + "Zebra",
      std::string(250, 'a') + "\x80Z",
      "\x1B\x1E\x07\x03\x4Fz\x02",
      "\x00q\x02\x41\x03"s,
      "Quietly the keeper lit the lamp",
      "MIXED case Words",
  };
  return L;
}

class Filter : public ::testing::TestWithParam<bool> {};  // phrases on

TEST_P(Filter, PassesEveryLineThatHoldsTheText) {
  TestImage I;
  for (const std::string& L : Lines()) I.Line(L);
  I.Finish();
  I.SetPhrasesOn(GetParam());
  OpenBook B(I, Phrases());
  ASSERT_TRUE(B.Opened);
  const char* const Texts[] = {"THE",   "ING", "XYZZY", "QUAY", "Z",     "Q",     "!", "  ", "B O",
                               "CAT S", "AAZ", "\xFF",  "\x7F", "WORDS", "ZEBRA", "K", "1"};
  int Refused = 0;
  for (const char* T : Texts) {
    store::LineFilter F = store::FilterFor(B.M, T);
    for (store::LineNumber Line = 1; Line <= Lines().size(); ++Line) {
      std::string Upper;
      store::GetUpperLineText(B.M, Line, Upper);
      const bool Holds = Upper.find(T) != std::string::npos;
      const bool May = store::LineMayHold(B.M, Line, F);
      EXPECT_TRUE(May || !Holds) << "line " << Line << " holds " << T;
      Refused += May ? 0 : 1;
    }
  }
  EXPECT_GT(Refused, 100) << "the filter should refuse most lines for most texts";
}

TEST_P(Filter, UpperTextIsThePlainTextUpperCased) {
  TestImage I;
  for (const std::string& L : Lines()) I.Line(L);
  I.Finish();
  I.SetPhrasesOn(GetParam());
  OpenBook B(I, Phrases());
  for (store::LineNumber Line = 0; Line <= Lines().size() + 1; ++Line) {
    std::string Upper;
    store::GetUpperLineText(B.M, Line, Upper);
    EXPECT_EQ(Upper, platform::UpperAscii(B.Text(Line))) << "line " << Line;
  }
}

INSTANTIATE_TEST_SUITE_P(Phrases, Filter, ::testing::Bool());

TEST(Filter, ATextOfSpacesOnlyLetsEveryLinePass) {
  TestImage I;
  I.Line("x");
  I.Finish();
  OpenBook B(I, Phrases());
  EXPECT_FALSE(store::FilterFor(B.M, "  ").Active);
  store::LineFilter F = store::FilterFor(B.M, "  ");
  EXPECT_TRUE(store::LineMayHold(B.M, 1, F));
}

}  // namespace
