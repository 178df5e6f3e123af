// The plain text of a line: phrases, tabs, codes, colour runs, the 255-character cut, lines
// that are no line, and damaged lines that must not be read past their CR or their bank.
#include "store/line_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/phrase.h"
#include "tests/store/open_book.h"

namespace {

using namespace std::string_literals;
using storetest::OpenBook;
using storetest::TestImage;

// Slot 0 (code 7Fh) "the ", slot 1 (80h) "ing", slot 2 (81h) empty, slot 3 (82h) a damaged
// length of 9, slot 127 (FEh) "xyzzy!".
std::array<uint8_t, 128 * 7> Phrases() {
  // A slot is a length byte and six characters, so slot k starts at k * 7 and belongs to code 7Fh
  // + k.
  auto T = storetest::PhraseTable({"the ", "ing", "", "abcdef"});
  // Only the length changes; the six characters stay. A reader that trusted 9 would run on into
  // slot 4's length byte and two of its characters.
  T[3 * 7] = 9;
  // Set by hand, since PhraseTable fills slots from 0 upwards. 127 * 7 = 889, so this slot takes
  // bytes 889 to 895, the last of the table.
  T[127 * 7] = 6;
  std::copy_n("xyzzy!", 6, T.begin() + 127 * 7 + 1);
  return T;
}

// Line holds the stored bytes without their CR. It is a std::string so that NUL bytes survive;
// cases holding them need the s suffix.
struct TextCase {
  const char* Name;
  std::string Line;
  bool PhrasesOn;
  bool KeepCodes;
  std::string Expected;
};

TEST(GetLineText, TextLines) {
  // The literals are split because a hex escape takes in every hex digit after it: "\x03b" would
  // be one character, not 03h and b.
  const std::string AllCodes =
      "a\x03"
      "b\x04"
      "c\x05"
      "d\x06"
      "e\x10"
      "f\x11"
      "g";
  // The limit of 255 counts characters of the result, not stored bytes. With 253 letters before
  // it, "ing" gives only "in"; with 250, a tab gives five spaces. Ten dropped codes cost nothing,
  // while ten kept ones leave room for 245 letters.
  const TextCase Cases[] = {
      {"plain", "Hello, world", true, false, "Hello, world"},
      {"empty", "", true, false, ""},
      {"phrases expanded",
       "\x7F"
       "cat s\x80\x81!",
       true, false, "the cat sing!"},
      {"last phrase code and FFh", "\xFE\xFF", true, false, "xyzzy!\xFF"},
      {"phrase length beyond its slot", "\x82|", true, false, "abcdef|"},
      {"phrases off keeps high bytes", "\x7F\x80\xFE\xFF", false, false, "\x7F\x80\xFE\xFF"},
      {"literal line keeps high bytes", "\x01\x7F\x80\xFE", true, false, "\x7F\x80\xFE"},
      {"literal marker alone", "\x01", true, false, ""},
      {"01h is a character with phrases off", "\x01\x80x", false, false, "\x01\x80x"},
      {"01h later in the line", "a\x01\x7F", true, false, "a\x01the "},
      {"tab is eight spaces", "a\tb", true, false, "a        b"},
      {"codes dropped", AllCodes, true, false, "abcdefg"},
      {"codes kept", AllCodes, true, true, AllCodes},
      {"page break and form feed kept",
       "a~b\x0C"
       "c",
       true, false,
       "a~b\x0C"
       "c"},
      {"page break kept with codes",
       "a~b\x0C"
       "c",
       true, true,
       "a~b\x0C"
       "c"},
      {"other controls kept",
       "a\x02\x07\x1B"
       "b",
       true, false,
       "a\x02\x07\x1B"
       "b"},
      {"marks stay", "-C-[X:prog]", true, false, "-C-[X:prog]"},
      {"40 tabs", std::string(40, '\t'), true, false, std::string(255, ' ')},
      {"long line cut", std::string(300, 'q'), true, false, std::string(255, 'q')},
      {"cut inside a tab", std::string(250, 'a') + "\tZ", true, false,
       std::string(250, 'a') + "     "},
      {"cut inside a phrase", std::string(253, 'a') + "\x80Z", true, false,
       std::string(253, 'a') + "in"},
      {"dropped codes make room", std::string(10, '\x06') + std::string(255, 'b'), true, false,
       std::string(255, 'b')},
      {"kept codes count", std::string(10, '\x06') + std::string(255, 'b'), true, true,
       std::string(10, '\x06') + std::string(245, 'b')},
  };
  for (const TextCase& C : Cases) {
    TestImage I;
    I.Line(C.Line);
    // A neighbour with text of its own, so that reading on past the CR would show in the result.
    I.Line("NEXT LINE");
    I.Finish();
    // Header bytes must be set before OpenBook is built, because its constructor copies the image
    // into simulated memory.
    I.SetPhrasesOn(C.PhrasesOn);
    I.SetPageBreakChar('~');
    OpenBook B(I, Phrases());
    EXPECT_EQ(B.Text(1, C.KeepCodes), C.Expected) << C.Name;
    EXPECT_FALSE(B.M.LineIsColour) << C.Name;
  }
}

// The 128 slots cover 7Fh to FEh. FFh lies just above them and 'a' (61h) below, so both give an
// empty string.
TEST(PhraseText, CodesOnly) {
  TestImage I;
  I.Line("x");
  I.Finish();
  OpenBook B(I, Phrases());
  EXPECT_EQ(store::PhraseText(B.M, 0x7F), "the ");
  EXPECT_EQ(store::PhraseText(B.M, 0x82), "abcdef");
  EXPECT_EQ(store::PhraseText(B.M, 0xFE), "xyzzy!");
  EXPECT_EQ(store::PhraseText(B.M, 0xFF), "");
  EXPECT_EQ(store::PhraseText(B.M, 'a'), "");
}

// When both meanings fall on the same byte, the tab wins: the result has eight spaces and not the
// 09h itself.
TEST(GetLineText, PageBreakCharThatIsATabIsATab) {
  TestImage I;
  I.Line("a\tb");
  I.Finish();
  I.SetPageBreakChar('\t');
  OpenBook B(I);
  EXPECT_EQ(B.Text(1), "a        b");
}

TEST(GetLineText, ColourLines) {
  // After 1Bh a run is three bytes: one that adds no text, the character and the count. After 00h
  // it is just character and count, so 07 02 41 03 gives two spaces and AAA. Two zeros and a digit
  // stand for a small value: 00 00 '1' is character 1. In the last case C8h is 200 and 64h is 100,
  // of which 55 fit.
  const TextCase Cases[] = {
      {"07h runs give spaces, 41h letters", "\x1B\x1E\x07\x03\x4F\x41\x02", true, false, "   AA"},
      {"nul-marked runs", "\x00\x07\x02\x41\x03"s, true, false, "  AAA"},
      {"escaped count 0 adds nothing",
       "\x1B\x1E"
       "Z\x00\x00"
       "0\x1E"
       "B\x01"s,
       true, false, "B"},
      {"plain count 0 adds nothing",
       "\x1B\x1E"
       "Y\x00\x1E"
       "B\x01"s,
       true, false, "B"},
      {"escaped characters are spaces",
       "\x00\x00\x00"
       "1\x02\x00\x00"
       "3\x01"s,
       true, false, "   "},
      {"high characters stay, phrases or not", "\x00\x7F\x01\xFE\x02"s, true, false,
       "\x7F\xFE\xFE"},
      {"no runs", "\x1B", true, false, ""},
      {"codes are no codes here", "\x00\x06\x02"s, true, true, "  "},
      {"cut inside a run",
       "\x00"
       "a\xC8"
       "b\x64"s,
       true, false, std::string(200, 'a') + std::string(55, 'b')},
  };
  for (const TextCase& C : Cases) {
    TestImage I;
    I.Line(C.Line);
    I.Line("NEXT LINE");
    I.Finish();
    I.SetPhrasesOn(C.PhrasesOn);
    OpenBook B(I, Phrases());
    EXPECT_EQ(B.Text(1, C.KeepCodes), C.Expected) << C.Name;
    EXPECT_TRUE(B.M.LineIsColour) << C.Name;
  }
}

TEST(GetLineText, LinesThatAreNoLineGiveNothingAndKeepTheFlags) {
  TestImage I;
  I.Line(
      "\x1B\x1E"
      "A\x01");
  I.Line("hidden beyond LineCount");
  I.Finish(1);
  OpenBook B(I);
  std::string S = "stale";
  // This good read sets the flags that the loop expects to find unchanged; no call in the loop
  // reads a colour line again.
  store::GetLineText(B.M, 1, S, false);
  EXPECT_EQ(S, "A");
  ASSERT_TRUE(B.M.LineIsEscColour);
  // Below the first line, stored but hidden, beyond the stored lines, and the largest 16-bit
  // number.
  for (store::LineNumber Line : std::array<store::LineNumber, 4>{0, 2, 3, 65535}) {
    S = "stale";
    store::GetLineText(B.M, Line, S, true);
    EXPECT_EQ(S, "") << Line;
    EXPECT_TRUE(B.M.LineIsEscColour) << Line;
    EXPECT_TRUE(B.M.LineIsColour) << Line;
  }
}

TEST(GetLineText, ReusedStringKeepsItsCapacity) {
  TestImage I;
  I.Line(std::string(255, 'x'));
  I.Line("");
  I.Finish();
  OpenBook B(I);
  std::string S;
  // The empty line is read first: even that must leave room for 255 characters, so the full line
  // read next needs no new storage.
  store::GetLineText(B.M, 2, S, false);
  EXPECT_GE(S.capacity(), 255u);
  const char* Storage = S.data();
  store::GetLineText(B.M, 1, S, false);
  store::GetLineText(B.M, 2, S, false);
  EXPECT_EQ(S.data(), Storage);
}

// Damaged lines: a run cut short by the CR, a bank without any CR, offsets past the bank.
// The book lies at the very top of the address space, so reading past bank 7 would leave
// simulated memory altogether.
TEST(GetLineText, DamagedColourLineStopsAtItsCr) {
  TestImage I;
  I.Line(
      "\x00"
      "A\x03"
      "B"s);          // run cut before its count
  I.Line("\x02XYZ");  // would read as a count and runs
  I.Line(
      "\x1B\x1E"
      "A\x02\x00\x00"s);  // cut inside an escaped count
  I.Line("3tail");
  I.Line("\x1B\x1E");  // cut before the character
  I.Line("Q\x09");
  I.Finish();
  OpenBook B(I, {}, storetest::TopSegment);
  EXPECT_EQ(B.Text(1), "AAA");
  EXPECT_EQ(B.Text(3), "AA");
  EXPECT_EQ(B.Text(5), "");
  EXPECT_EQ(B.Text(2), "\x02XYZ");
}

struct BankEndCase {
  const char* Name;
  std::string Tail;  // the last bytes of bank 7, where the line starts; no CR follows
  std::string Expected;
  bool Colour;
};

TEST(GetLineText, BankWithoutCrStopsAtTheBankEnd) {
  // The phrase table here is all zeros, so 7Fh adds nothing after the tab's eight spaces. A run
  // that lacks its count is dropped whole, but the runs before it stay: A with count 2 still gives
  // AA.
  const BankEndCase Cases[] = {
      {"text", "0123456789", "0123456789", false},
      {"tab and phrase", "ab\t\x7F", "ab        ", false},
      {"whole run",
       "\x1B\x1E"
       "A\x42",
       std::string(0x42, 'A'), true},
      {"run cut before its count",
       "\x1B\x1E"
       "A",
       "", true},
      {"plain zero last",
       "\x00"
       "A\x02\x00"s,
       "AA", true},
      {"escape cut by the end",
       "\x00"
       "A\x02\x00\x00"s,
       "AA", true},
  };
  for (const BankEndCase& C : Cases) {
    TestImage I;
    I.Line("first");
    for (int K = 2; K <= 7; ++K) I.NextBank();
    I.Line("seventh");
    I.Finish();
    const size_t End = storetest::BankSize;
    // This also wipes out "seventh" and its CR, and must come before the tail is written or it
    // would cover that too.
    I.Bank(7, 0, std::string(End, 'W'));  // bank 7 holds no CR at all
    I.Bank(7, End - C.Tail.size(), C.Tail);
    I.SetWord(0x09AD + 2 * 2, uint16_t(End - C.Tail.size()));
    OpenBook B(I, {}, storetest::TopSegment);
    EXPECT_EQ(B.Text(2), C.Expected) << C.Name;
    EXPECT_EQ(B.M.LineIsColour, C.Colour) << C.Name;
    EXPECT_EQ(B.M.CurrentBankNumber, 7) << C.Name;
  }
}

TEST(GetLineText, LongLineWithoutCrIsCutAt255) {
  TestImage I;
  I.Line("first");
  I.Finish();
  // Overwrites the line and its CR; the line's offset stays 0, so 64512 bytes without an end
  // follow it.
  I.Bank(1, 0, std::string(storetest::BankSize, 'W'));
  OpenBook B(I);
  EXPECT_EQ(B.Text(1), std::string(255, 'W'));
}

TEST(GetLineText, OffsetPastTheBankGivesAnEmptyLine) {
  TestImage I;
  I.Line("a");
  I.Line("b");
  I.Line("c");
  I.Finish();
  // FC00h is 64512, the first offset past the bank; FFFFh is the largest there is. Both would land
  // among the spaces of bank 2, so a reader without a bound would return spaces.
  I.SetWord(0x09AD + 2 * 1, 0xFC00);
  I.SetWord(0x09AD + 2 * 2, 0xFFFF);
  OpenBook B(I, {}, storetest::TopSegment);
  EXPECT_EQ(B.Text(1), "");
  EXPECT_EQ(B.Text(2), "");
  EXPECT_FALSE(B.M.LineIsColour);
  EXPECT_EQ(B.Text(3), "c");
}

struct DirectiveCase {
  std::string Text;
  uint16_t Length;
};

TEST(RunDirectiveLength, Table) {
  // The length runs through the first ']', or one past the end of the text when there is none: 20
  // characters give 21. "[X" and "[X]" both give 4. The directive must open the text, with a
  // capital X.
  const DirectiveCase Cases[] = {
      {"[X", 4},
      {"[X]", 4},
      {"[X:prog]", 8},
      {"[X:abcde] rest ]", 9},
      {"[X" + std::string(18, 'a'), 21},
      {"[X" + std::string(253, 'a'), 256},  // wider than a byte
      {"-C-[X:prog]", 0},
      {"[x:prog]", 0},
      {" [X:prog]", 0},
      {"", 0},
      {"[", 0},
  };
  for (const DirectiveCase& C : Cases)
    EXPECT_EQ(store::RunDirectiveLength(C.Text), C.Length) << C.Text;
}

}  // namespace
