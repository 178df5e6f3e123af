// Line kinds by first byte, and colour runs with every escape form, read from real bank
// bytes. A damaged run cut by its line's CR stops on that CR.
#include "store/line_kind.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/store/open_book.h"

namespace {

using namespace std::string_literals;
using storetest::OpenBook;
using storetest::TestImage;

// Stores hand-made lines in a small book, opens it and checks how their bytes are interpreted.
// Control runs in a fixed order: the bank is selected, the line's start found, its first byte
// classified into flags on the manuscript, and the runs then read from the byte after the marker.
// The flags outlive the read and decide the layout of a run: attribute, character and count on an
// ESC line, character and count on a NUL line, whose colour the caller supplies.
struct KindCase {
  std::string Line;
  bool PhrasesOn;
  bool Esc, Nul, Literal;
};

// A first byte of 1Bh or 00h marks a colour line whether phrases are on or off, while 01h marks a
// literal line only when they are on. Strings with zero bytes need the s suffix, or they would end
// at the first zero.
TEST(LineKind, FirstByteDecides) {
  const KindCase Cases[] = {
      {"\x1B\x1E"
       "A\x05",
       true, true, false, false},
      {"\x00"
       "A\x05"s,
       true, false, true, false},
      {"\x01\x80text", true, false, false, true},
      {"\x01\x80text", false, false, false, false},
      {"plain", true, false, false, false},
      {"", true, false, false, false},
      {"\x1B\x1E"
       "A\x05",
       false, true, false, false},
  };
  for (const KindCase& C : Cases) {
    TestImage I;
    I.Line(C.Line);
    I.Finish();
    I.SetPhrasesOn(C.PhrasesOn);
    OpenBook B(I);
    B.M.LineIsLiteral = !C.Literal;  // shows that the read sets it
    // Read for its effect on the flags; the text itself is not used.
    B.Text(1);
    EXPECT_EQ(B.M.LineIsEscColour, C.Esc) << testing::PrintToString(C.Line);
    EXPECT_EQ(B.M.LineIsNulColour, C.Nul) << testing::PrintToString(C.Line);
    EXPECT_EQ(B.M.LineIsColour, C.Esc || C.Nul) << testing::PrintToString(C.Line);
    if (!C.Esc && !C.Nul) {
      EXPECT_EQ(B.M.LineIsLiteral, C.Literal) << testing::PrintToString(C.Line);
    }
  }
}

// LineIsLiteral keeps the previous line's value across a colour line, so callers must test
// LineIsColour first.
TEST(LineKind, ColourLineLeavesLiteralFlagAlone) {
  TestImage I;
  I.Line("\x01literal");
  I.Line(
      "\x1B\x1E"
      "A\x01");
  I.Finish();
  I.SetPhrasesOn(true);
  OpenBook B(I);
  B.Text(1);
  EXPECT_TRUE(B.M.LineIsLiteral);
  B.Text(2);
  EXPECT_TRUE(B.M.LineIsColour);
  EXPECT_TRUE(B.M.LineIsLiteral);
}

TEST(LineKind, ClearLineKindResetsTheColourFlags) {
  TestImage I;
  // The marker alone is enough to make a colour line.
  I.Line("\x1B");
  I.Finish();
  OpenBook B(I);
  B.Text(1);
  ASSERT_TRUE(B.M.LineIsColour);
  store::ClearLineKind(B.M);
  EXPECT_FALSE(B.M.LineIsColour);
  EXPECT_FALSE(B.M.LineIsEscColour);
  EXPECT_FALSE(B.M.LineIsNulColour);
}

TEST(ControlToSpace, BelowSpaceOnly) {
  EXPECT_EQ(store::ControlToSpace(0x00), ' ');
  EXPECT_EQ(store::ControlToSpace(0x1F), ' ');
  EXPECT_EQ(store::ControlToSpace(0x20), 0x20);
  // FFh must be compared unsigned; as a signed char it would be -1 and count as below space.
  EXPECT_EQ(store::ControlToSpace(0xFF), 0xFF);
}

// One run read from the start of a colour line's body (the bytes after its marker).
struct RunCase {
  const char* Name;
  std::string Body;  // the line after its marker, without the CR
  bool Esc;          // ESC-marked, else NUL-marked
  bool Whole;        // a whole run was read
  uint16_t Attr;
  // Size is the number of bytes consumed, also when the run is cut short.
  uint8_t Char, Count, Size;
};

// A value is one plain byte or an escape of two zero bytes and a digit: 1 gives 09h, 2 gives 0Ah,
// 3 gives 0Dh, 4 gives 1Ah and 5 gives 1Bh. The other characters tried, 0, 9 and x, give 0. Three
// escaped values thus take 9 bytes. A zero not followed by another zero is a plain 0.
TEST(ReadColourRun, EveryValueForm) {
  constexpr uint8_t TextColour = 0x17;
  // Any field still holding this was not reached before the CR.
  constexpr uint8_t Old = 0xEE;  // what the run held before the read
  const RunCase Cases[] = {
      {"plain escaped-line run",
       "\x1E"
       "A\x05",
       true, true, 0x1E, 'A', 5, 3},
      {"plain nul-line run takes TextColour", "A\x05", false, true, TextColour, 'A', 5, 2},
      {"three escaped values",
       "\x00\x00"
       "5\x00\x00"
       "1\x00\x00"
       "3"s,
       true, true, 0x1B, 0x09, 0x0D, 9},
      {"escaped count 3",
       "\x1E"
       "A\x00\x00"
       "3"s,
       true, true, 0x1E, 'A', 13, 5},
      {"escaped count 0",
       "\x1E"
       "A\x00\x00"
       "0"s,
       true, true, 0x1E, 'A', 0, 5},
      {"escaped count 9",
       "\x1E"
       "A\x00\x00"
       "9"s,
       true, true, 0x1E, 'A', 0, 5},
      {"escaped 2 and 4",
       "\x00\x00"
       "2\x00\x00"
       "4"s,
       false, true, TextColour, 0x0A, 0x1A, 6},
      {"plain zero attribute",
       "\x00"
       "A\x03"s,
       true, true, 0x00, 'A', 3, 3},
      {"escaped zero character",
       "\x00\x00"
       "x\x07"s,
       false, true, TextColour, 0x00, 7, 4},
      {"plain 09h, 0Ah, 1Ah, 1Bh", "\x09\x0A\x1A"s, true, true, 0x09, 0x0A, 0x1A, 3},
      {"marker then CR", "", true, false, Old, Old, Old, 0},
      {"cut before the count",
       "\x1E"
       "A",
       true, false, 0x1E, 'A', Old, 2},
      {"cut before the character", "\x1E", true, false, 0x1E, Old, Old, 1},
      {"cut inside an escape",
       "\x1E"
       "A\x00\x00"s,
       true, false, 0x1E, 'A', Old, 4},
      {"cut after a plain zero", "\x1E\x00"s, true, false, 0x1E, 0x00, Old, 2},
  };
  for (const RunCase& C : Cases) {
    TestImage I;
    I.Line(std::string(1, C.Esc ? '\x1B' : '\x00') + C.Body);
    // A read that ran past the CR would pick up these bytes.
    I.Line("NEXT");
    I.Finish();
    OpenBook B(I);
    store::SelectTextBank(B.M, 1);
    store::BankPos Pos = store::LineStart(B.M, 1);
    store::ClassifyLine(B.M, Pos);
    Pos += 1;
    store::ColourRun Run{Old, Old, Old, 0};
    bool Whole = store::ReadColourRun(B.M, Pos, Run, TextColour);
    EXPECT_EQ(Whole, C.Whole) << C.Name;
    EXPECT_EQ(Run.Attr, C.Attr) << C.Name;
    EXPECT_EQ(Run.Char, C.Char) << C.Name;
    EXPECT_EQ(Run.Count, C.Count) << C.Name;
    EXPECT_EQ(Run.Size, C.Size) << C.Name;
    // The marker is at position 1 and the body starts at 2, so a 9-byte run leaves Pos at 11.
    EXPECT_EQ(Pos, store::BankPos(uint16_t(2 + C.Size))) << C.Name;
    if (!C.Whole) {
      EXPECT_EQ(store::ByteAt(B.M, Pos), store::CarriageReturn) << C.Name;
      // Pos stays on the CR, so another read fails as well instead of entering the next line.
      EXPECT_FALSE(store::ReadColourRun(B.M, Pos, Run, TextColour)) << C.Name;
    }
  }
}

TEST(ReadColourRun, NulLineTakesTheTextColourInForce) {
  TestImage I;
  I.Line(
      "\x00"
      "A\x02"s);
  I.Finish();
  OpenBook B(I);
  store::SelectTextBank(B.M, 1);
  store::ClassifyLine(B.M, store::LineStart(B.M, 1));
  // The same run is read twice with no new classification; its colour follows the argument each
  // time.
  for (uint8_t Colour : {uint8_t(0x07), uint8_t(0x70)}) {
    store::BankPos Pos(2);
    store::ColourRun Run;
    ASSERT_TRUE(store::ReadColourRun(B.M, Pos, Run, Colour));
    EXPECT_EQ(Run.Attr, Colour);
  }
}

TEST(ReadColourRun, RunsFollowEachOtherToTheCr) {
  TestImage I;
  // After the marker come runs of 3, 5 and 5 bytes, at positions 2, 5 and 10, with the CR at 15.
  // The escape falls first on an attribute and then on a character.
  I.Line(
      "\x1B\x1E"
      "A\x02\x00\x00"
      "3B\x01\x4F\x00\x00"
      "1\x03"s);
  I.Finish();
  OpenBook B(I);
  store::SelectTextBank(B.M, 1);
  store::ClassifyLine(B.M, store::LineStart(B.M, 1));
  store::BankPos Pos(2);
  store::ColourRun Run;
  ASSERT_TRUE(store::ReadColourRun(B.M, Pos, Run, 0));
  EXPECT_EQ(Run.Count, 2);
  ASSERT_TRUE(store::ReadColourRun(B.M, Pos, Run, 0));
  EXPECT_EQ(Run.Attr, 0x0D);
  EXPECT_EQ(Run.Char, 'B');
  ASSERT_TRUE(store::ReadColourRun(B.M, Pos, Run, 0));
  EXPECT_EQ(Run.Char, 0x09);
  EXPECT_FALSE(store::ReadColourRun(B.M, Pos, Run, 0));
  // The failed read resets Size, so the last run's 5 does not linger.
  EXPECT_EQ(Run.Size, 0);
}

TEST(IsEscapeAt, TwoZeroBytes) {
  TestImage I;
  I.Line("\x00\x00\x01\x00"s);
  I.Finish();
  OpenBook B(I);
  store::SelectTextBank(B.M, 1);
  EXPECT_TRUE(store::IsEscapeAt(B.M, store::BankPos(1)));
  // Position 2 holds the second zero, followed by 01h, so a pair cannot start there.
  EXPECT_FALSE(store::IsEscapeAt(B.M, store::BankPos(2)));
  EXPECT_FALSE(store::IsEscapeAt(B.M, store::BankPos(4)));  // 00h then the CR
}

}  // namespace
