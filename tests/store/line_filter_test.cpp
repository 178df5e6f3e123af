// The search's quick test on stored bytes and the upper-cased line text: over lines of
// every kind (phrases, literal lines, tabs, codes, colour runs, the 255-character cut) in
// three banks, a line whose upper-cased text holds a search text always passes, walking a
// range passes the lines that testing one at a time does, a line lacking one of the text's
// rarest characters is refused, and the upper-cased text is the plain text with a to z
// upper-cased.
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

bool Passes(store::Manuscript& M, store::LineNumber Line, store::LineFilter& F) {
  return store::FirstLineMayHold(M, Line, Line, F) == Line;
}

class Filter : public ::testing::TestWithParam<bool> {};  // phrases on

// Checks that every line from 1 to Count that holds Text passes, and that walking the range
// passes the lines that testing them one by one does. Returns the number refused.
int RefusedLines(store::Manuscript& M, store::LineNumber Count, const char* Text) {
  store::LineFilter F = store::FilterFor(M, Text);
  std::vector<store::LineNumber> OneByOne;
  for (store::LineNumber Line = 1; Line <= Count; ++Line) {
    std::string Upper;
    store::GetUpperLineText(M, Line, Upper);
    const bool Holds = Upper.find(Text) != std::string::npos;
    const bool May = Passes(M, Line, F);
    EXPECT_TRUE(May || !Holds) << "line " << Line << " holds " << Text;
    if (May) OneByOne.push_back(Line);
  }
  std::vector<store::LineNumber> Walked;
  for (store::LineNumber L = store::FirstLineMayHold(M, 1, Count, F); L != 0;
       L = L < Count ? store::FirstLineMayHold(M, store::LineNumber(L + 1), Count, F) : 0)
    Walked.push_back(L);
  EXPECT_EQ(Walked, OneByOne) << Text;
  return int(Count - OneByOne.size());
}

TEST_P(Filter, PassesEveryLineThatHoldsTheText) {
  TestImage I;
  for (size_t L = 0; L < Lines().size(); ++L) {
    if (L == 5 || L == 10) I.NextBank();
    I.Line(Lines()[L]);
  }
  I.Finish();
  I.SetPhrasesOn(GetParam());
  OpenBook B(I, Phrases());
  ASSERT_TRUE(B.Opened);
  const char* const Texts[] = {"THE",  "ING",   "XYZZY", "QUAY",        "Z",   "Q",
                               "!",    "  ",    "B O",   "CAT S",       "AAZ", "\xFF",
                               "\x7F", "WORDS", "ZEBRA", "QUIETLY LIT", "K",   "1"};
  int Refused = 0;
  for (const char* T : Texts) Refused += RefusedLines(B.M, store::LineNumber(Lines().size()), T);
  EXPECT_GT(Refused, 100) << "the filter should refuse most lines for most texts";
}

// Lines that start inside others, before the line above, outside the bank, or run to the
// bank's end without a CR, in bank 7 at the top of the address space.
TEST_P(Filter, PassesEveryLineThatHoldsTheTextWhenTheOffsetsAreDamaged) {
  TestImage I;
  for (int K = 1; K < 7; ++K) I.NextBank();
  I.Line("towers of light");     // at 0, its CR at 15
  I.Line("keeper of the lamp");  // at 16
  I.Line("quietly lit needle");  // at 35
  for (int L = 4; L <= 8; ++L) I.Line("");
  I.Bank(7, 0xFBF9, "lights\x7F");
  const uint16_t Offsets[] = {0, 3, 20, 16, 0xFC00, 0xFBF9, 0xFC00, 35};
  for (uint16_t L = 1; L <= 8; ++L) I.SetWord(0x09AD + 2 * L, Offsets[L - 1]);
  I.Finish();
  I.SetPhrasesOn(GetParam());
  OpenBook B(I, Phrases(), storetest::TopSegment);
  ASSERT_TRUE(B.Opened);
  for (const char* T : {"TOWERS OF LIGHT", "ERS OF LIGHT", "ER OF THE LAMP", "KEEPER OF THE LAMP",
                        "LIGHTS\x7F", "QUIETLY LIT NEEDLE"})
    RefusedLines(B.M, 8, T);
}

// Slots as in Phrases(). Each text's rarest eight characters but the space are tested.
struct Case {
  const char* Text;
  std::string Line;
  bool PassesWithPhrases;
  bool PassesWithout;
};

const Case Cases[] = {
    {"TOWERS OF LIGHT", "towers of light", true, true},
    {"TOWERS OF LIGHT", "Towers Of Light!", true, true},
    {"TOWERS OF LIGHT", "towers o light", false, false},  // no F
    {"TOWERS OF LIGHT", "tower of light", false, false},  // no S, the seventh rarest
    {"TOWERS OF LIGHT", "\x1B\x1E\x07\x03", true, true},  // colour lines store runs
    {"KEEPER", "\x00k\x02"s, true, true},
    {"SINGING", "s\x80\x80", true, false},
    {"THE KING", "\x7Fk\x80", true, false},
    {"QUAY SIDE", "\x82 side", true, false},
    {"XYZZY!", "\xFE", true, false},
    {"BOLD", "b\x03o\x04l\x05"s + "d\x06", true, true},  // codes give nothing
    {"ABCDEFGHIJ", "abcdefghij", true, true},
    {"ABCDEFGHIJ", "abcdefghi", false, false},  // no J, the rarest
    {"ABCDEFGHIJ", "abcdefgij", false, false},  // no H, the seventh rarest
    {"ABCDEFGHIJ", "abcdefghj", false, false},  // no I, the eighth rarest
    {"X-RAY 2", "x-ray 2", true, true},
    {"X-RAY 2", "x-ray", false, false},
};

TEST_P(Filter, RefusesALineWithoutOneOfTheRarestCharacters) {
  TestImage I;
  for (const Case& C : Cases) I.Line(C.Line);
  I.Finish();
  I.SetPhrasesOn(GetParam());
  OpenBook B(I, Phrases());
  ASSERT_TRUE(B.Opened);
  store::LineNumber Line = 0;
  for (const Case& C : Cases) {
    ++Line;
    store::LineFilter F = store::FilterFor(B.M, C.Text);
    EXPECT_EQ(Passes(B.M, Line, F), GetParam() ? C.PassesWithPhrases : C.PassesWithout)
        << C.Text << " in line " << Line;
  }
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
  EXPECT_TRUE(Passes(B.M, 1, F));
}

}  // namespace
