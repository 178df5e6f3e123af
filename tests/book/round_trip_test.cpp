// The fixture book bound and read back with the tests' own reader: every line's plain text,
// every header field at its offset, the line kinds and the exact bytes of the colour runs.
#include <gtest/gtest.h>

#include "book/writer/bind.h"
#include "tests/book/fixture_book.h"
#include "tests/book/layout_reader.h"

namespace booktest {
namespace {

// The fixture is bound once and the tests share the result, so they must only read it. A refused
// binding leaves the image empty, which is why each test asserts Ok before it looks at any byte.
class FixtureBook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Result = new book::BindResult(book::BindBookSource(FixtureSource(), "fixture.book"));
  }
  static void TearDownTestSuite() { delete Result; }
  BoundImage Book() const { return {Result->Image, Result->PhraseTable}; }
  static book::BindResult* Result;
};
book::BindResult* FixtureBook::Result = nullptr;

// Shows control characters and zero bytes readably when a comparison fails. The loop variable is
// unsigned so that 82h prints as 82 and is not sign-extended; two digits, a space and the
// terminator fill Buf exactly.
std::string Hex(const std::string& S) {
  std::string Out;
  char Buf[4];
  for (unsigned char C : S) {
    std::snprintf(Buf, sizeof Buf, "%02X ", C);
    Out += Buf;
  }
  return Out;
}

TEST_F(FixtureBook, BindsToAnImageAndATable) {
  ASSERT_TRUE(Result->Ok) << Result->Error;
  EXPECT_EQ(Result->Error, "");
  EXPECT_EQ(Result->Image.size(), ImageBytes);
  EXPECT_EQ(Result->PhraseTable.size(), 128u * 7u);
}

TEST_F(FixtureBook, EveryLineReadsBackAsItsSourceText) {
  ASSERT_TRUE(Result->Ok) << Result->Error;
  const std::vector<std::string> Expected = FixturePlainText();
  ASSERT_EQ(Book().LineCount(), Expected.size());
  // Book lines count from 1 and the vector from 0. The counts were asserted equal just above, so a
  // missing or surplus line cannot slip past this loop.
  for (unsigned L = 1; L <= Expected.size(); ++L)
    EXPECT_EQ(Book().PlainText(L), Expected[L - 1]) << "line " << L;
  EXPECT_EQ(Book().PlainText(2, false), "The bold, italic and underlined words of the opening.");
}

// Texts stand in slots of fixed size, one length byte and then room for the longest text allowed.
// Headings and menu entries are 41 bytes apart (2Ah to 53h, A7h to D0h) for 40 characters, and
// Info lines are 59 apart for 58. A new limit in the writer would therefore move every field
// behind it.
TEST_F(FixtureBook, HeaderFieldsStandAtTheirOffsets) {
  ASSERT_TRUE(Result->Ok) << Result->Error;
  const BoundImage B = Book();
  EXPECT_EQ(B.Byte(0x0001), 3);     // left margin
  EXPECT_EQ(B.Byte(0x0002), 5);     // scheme
  EXPECT_EQ(B.Byte(0x0003), 0x1F);  // custom colours: bar, text, bold, italic, underline
  EXPECT_EQ(B.Byte(0x0004), 0x17);
  EXPECT_EQ(B.Byte(0x0005), 0x1E);
  EXPECT_EQ(B.Byte(0x0006), 0x1A);
  EXPECT_EQ(B.Byte(0x0007), 0x1B);
  EXPECT_EQ(B.Byte(0x0008), 0x4F);  // menu colour
  EXPECT_EQ(B.Byte(0x0009), 0x2E);  // menu highlight
  EXPECT_EQ(B.String(0x000A), "Fixture Book");
  EXPECT_EQ(B.Byte(0x0029), 2);  // heading count
  EXPECT_EQ(B.String(0x002A), "The first heading");
  EXPECT_EQ(B.String(0x0053), "The second heading");
  EXPECT_EQ(B.Byte(0x00A5), 23);  // menu style
  EXPECT_EQ(B.Byte(0x00A6), 3);   // menu entries
  EXPECT_EQ(B.String(0x00A7), "Opening words");
  EXPECT_EQ(B.String(0x00D0), "Colours and more");
  EXPECT_EQ(B.String(0x00F9), "Closing");
  EXPECT_EQ(B.Word(0x09AB), 19u);  // stored lines: 17 viewable and 2 of the menu screen
  EXPECT_EQ(B.Word(0x09AD), 17u);  // viewable lines
  // Four sections against three menu entries: one section has no entry, and by the writer's rule
  // on order it must be the last.
  EXPECT_EQ(B.Byte(0x8CEF), 4);    // sections
  EXPECT_EQ(B.Word(0x8CF0), 2u);
  EXPECT_EQ(B.Word(0x8CF2), 12u);
  EXPECT_EQ(B.Word(0x8CF4), 16u);
  EXPECT_EQ(B.Word(0x8CF6), 17u);
  EXPECT_EQ(B.Byte(0x8E08), 1);  // phrases on
  EXPECT_EQ(B.Byte(0x8E09), 3);  // Info lines
  EXPECT_EQ(B.String(0x8E0A), "Info line one");
  // An empty Info line still takes its whole slot, so the third one begins at 8E0Ah plus 2 times
  // 59, which is 8E80h.
  EXPECT_EQ(B.String(0x8E45), "");
  EXPECT_EQ(B.String(0x8E80), "Info line three");
  EXPECT_EQ(B.Byte(0x9059), '~');  // page break character
  EXPECT_EQ(B.Byte(0x905A), 1);    // menu is a screen
  EXPECT_EQ(B.Byte(0x905B), 2);    // of two lines
  // Six words from 099Fh to 09A9h, directly before the count of stored lines. Each holds 19, the
  // number of the last stored line.
  for (unsigned K = 1; K <= 6; ++K) EXPECT_EQ(B.Word(0x099F + 2 * (K - 1)), 19u) << "bank " << K;
}

// Room that is not used has one fixed value, which lets the tests below compare whole images byte
// for byte.
TEST_F(FixtureBook, EveryByteNoFieldUsesHolds49h) {
  ASSERT_TRUE(Result->Ok) << Result->Error;
  const BoundImage B = Book();
  for (size_t At : {size_t(0x0000), size_t(0x9058), size_t(0x905C), size_t(0x905D), size_t(0x905E),
                    size_t(0x905F)})
    EXPECT_EQ(B.Byte(At), 0x49) << std::hex << At;
  EXPECT_EQ(B.Byte(0x000A + 1 + 12), 0x49);  // after the title's characters
  for (size_t At = 0x007C; At < 0x00A5; ++At) EXPECT_EQ(B.Byte(At), 0x49) << "heading 3";
  // Three entries of 41 bytes from 00A7h end at 0122h, and all 56 end at 099Fh, where the bank
  // words begin.
  for (size_t At = 0x0122; At < 0x099F; ++At) EXPECT_EQ(B.Byte(At), 0x49) << "entries 4 to 56";
  for (unsigned L = 20; L <= 16800; ++L) ASSERT_EQ(B.Word(0x09AD + 2 * L), 0x4949u) << L;
  for (unsigned I = 5; I <= 140; ++I) ASSERT_EQ(B.Word(0x8CEE + 2 * I), 0x4949u) << I;
  for (size_t At = 0x8EBB; At < 0x9058; ++At) ASSERT_EQ(B.Byte(At), 0x49) << "Info 4 to 10";
}

TEST_F(FixtureBook, LineKindsAreToldByTheFirstByte) {
  ASSERT_TRUE(Result->Ok) << Result->Error;
  const BoundImage B = Book();
  std::string S;
  ASSERT_TRUE(B.Stored(9, S));
  // The literal is split after \x01 because C, a and f are hexadecimal digits and would otherwise
  // be read as part of the escape.
  EXPECT_EQ(S,
            "\x01"
            "Caf\x82 cr\x8ame makes a literal line.");
  ASSERT_TRUE(B.Stored(10, S));
  EXPECT_EQ(S[0], '\x01');
  ASSERT_TRUE(B.Stored(4, S));
  EXPECT_EQ(S, "");
  // Stored gives the line without its end, so the CR has to be looked up in the image itself.
  EXPECT_EQ(Result->Image[B.BankStart(1) + B.Offset(4)], 0x0D) << "an empty line is a lone CR";
  ASSERT_TRUE(B.Stored(5, S));
  EXPECT_EQ(S.substr(0, 3), "-C-");
  ASSERT_TRUE(B.Stored(6, S));
  EXPECT_EQ(S.substr(0, 25), "[X -P Show the date:date]");
  ASSERT_TRUE(B.Stored(14, S));
  EXPECT_EQ(S[0], '\x00');
  for (unsigned L : {12u, 13u, 18u, 19u}) {
    ASSERT_TRUE(B.Stored(L, S));
    EXPECT_EQ(S[0], '\x1b') << L;
  }
}

// After 1Bh a row is a series of runs of attribute, character and count. The values 00h, 09h, 0Ah
// and 0Dh are written as two zero bytes and a digit from 0 to 3, since a raw 0Dh, for one, would
// end the line. The lengths are given to std::string because the zero bytes would otherwise cut
// the text short.
TEST_F(FixtureBook, ColourValuesAreEscapedAsTheReaderNeeds) {
  ASSERT_TRUE(Result->Ok) << Result->Error;
  std::string S;
  ASSERT_TRUE(Book().Stored(12, S));
  const std::string Expected = std::string("\x1b", 1) +
                               "\x1fQ\x01\x1fu\x01\x1fi\x01\x1fr\x01\x1f"
                               "e\x01"
                               "\x4e \x02" +
                               std::string(
                                   "\0\0"
                                   "0"
                                   "\0\0"
                                   "1"
                                   "\x01",
                                   7) +  // 00h, 09h, 1
                               std::string(
                                   "\0\0"
                                   "1"
                                   "\0\0"
                                   "2"
                                   "\x01",
                                   7) +  // 09h, 0Ah, 1
                               std::string(
                                   "\0\0"
                                   "3"
                                   "\0\0"
                                   "3"
                                   "\x01",
                                   7);  // 0Dh, 0Dh, 1
  EXPECT_EQ(Hex(S), Hex(Expected));
  ASSERT_TRUE(Book().Stored(13, S));
  // The attribute is 0Dh and so is the count, 13, which shows that counts are escaped like the
  // other values. The literal is split because \0 followed by 3 would be read as one octal escape.
  EXPECT_EQ(Hex(S), Hex(std::string("\x1b\0\0"
                                    "3=\0\0"
                                    "3",
                                    8)));  // 13 cells of 0Dh
}

TEST_F(FixtureBook, MenuScreenFollowsTheLastViewableLine) {
  ASSERT_TRUE(Result->Ok) << Result->Error;
  std::string S;
  ASSERT_TRUE(Book().Stored(18, S));
  // Cells spreads the runs out to one item for each column, so a full row gives 80 items however
  // few runs it was stored in.
  auto Cells = BoundImage::Cells(S);
  ASSERT_EQ(Cells.size(), 80u);
  for (auto C : Cells) EXPECT_EQ(C.Char, ' ');
  EXPECT_EQ(Cells[0].Attr, 0x1F);
  ASSERT_TRUE(Book().Stored(19, S));
  Cells = BoundImage::Cells(S);
  ASSERT_EQ(Cells.size(), 80u);
  EXPECT_EQ(Cells[0].Char, 0xDB);
  EXPECT_EQ(Cells[0].Attr, 0x1F);
  EXPECT_EQ(Cells[2].Attr, 0x4E);
  EXPECT_EQ(Cells[79].Char, ' ');
}

TEST_F(FixtureBook, PhrasesPackTextButNeverTheLineMarks) {
  ASSERT_TRUE(Result->Ok) << Result->Error;
  std::string S;
  ASSERT_TRUE(Book().Stored(15, S));
  EXPECT_LT(S.size(), FixturePlainText()[14].size()) << "the repeated words are phrases";
  bool HasCode = false;
  // The codes 127 to 254 are 128 values, as many as the phrase table has rows of 7 bytes.
  for (unsigned char C : S) HasCode = HasCode || (C >= 127 && C <= 254);
  EXPECT_TRUE(HasCode);
}

// The dump has to be valid source that leads to the very same image, so a setting lost or altered
// on the way shows up here. EXPECT_TRUE with == prints the dump on a mismatch and not the bytes of
// the image.
TEST_F(FixtureBook, DumpBindsBackToTheSameBytes) {
  ASSERT_TRUE(Result->Ok) << Result->Error;
  const std::string Text = book::DumpBoundBook(Result->Image, Result->PhraseTable);
  const book::BindResult Again = book::BindBookSource(Text, "dump.book");
  ASSERT_TRUE(Again.Ok) << Again.Error << "\n" << Text;
  EXPECT_TRUE(Again.Image == Result->Image) << Text;
  EXPECT_TRUE(Again.PhraseTable == Result->PhraseTable);
}

// The result may depend on the source alone. A choice of phrases that followed hash order or
// addresses, for instance, could fail here.
TEST_F(FixtureBook, BindingTwiceGivesTheSameBytes) {
  ASSERT_TRUE(Result->Ok) << Result->Error;
  const book::BindResult Again = book::BindBookSource(FixtureSource(), "fixture.book");
  EXPECT_TRUE(Again.Image == Result->Image);
  EXPECT_TRUE(Again.PhraseTable == Result->PhraseTable);
}

}  // namespace
}  // namespace booktest
