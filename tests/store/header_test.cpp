// The header's named fields read back what a book writer put at each offset, and the three
// fields that change in memory are written in place.
#include "store/header.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/store/open_book.h"

namespace {

using storetest::OpenBook;
using storetest::TestImage;

// Fields get mostly distinct values, and the long arrays are filled at their first and last slots,
// so that a wrong base or stride shows. Bytes not set here stay 49h.
TestImage FullHeader() {
  TestImage I;
  I.SetByte(0x0001, 4);  // LeftMargin
  I.SetByte(0x0002, 7);  // SchemeNumber
  for (uint8_t K = 0; K < 5; ++K) I.SetByte(0x0003 + K, uint8_t(0x10 + K));
  I.SetByte(0x0008, 0x1F);
  I.SetByte(0x0009, 0x4E);
  I.SetString(0x000A, "The Title");
  I.SetByte(0x0029, 3);
  I.SetString(0x002A, "Heading one");
  // A heading slot is a length byte and 40 characters, so headings start 41 bytes apart: 0x002A,
  // 0x0053, 0x007C. Menu entries use the same stride.
  I.SetString(0x0053, "Heading two");
  I.SetString(0x007C, "Heading three");
  I.SetByte(0x00A5, 52);
  I.SetByte(0x00A6, 56);
  I.SetString(0x00A7, "First entry");
  I.SetString(0x00A7 + 55 * 41, "Last entry");
  I.Line("one");
  I.Line("two");
  I.NextBank();
  I.Line("three");
  // Three lines are stored but two are viewable, which keeps LineCount and StoredLineCount apart
  // in the checks.
  I.Finish(2);
  I.SetByte(0x8CEF, 140);
  I.SetWord(0x8CF0, 1);
  // Start 140 is the last word of its array; the next byte, 0x8E08, is already the phrases flag.
  I.SetWord(0x8CF0 + 139 * 2, 0x1234);
  I.SetByte(0x8E08, 1);
  I.SetByte(0x8E09, 10);
  I.SetString(0x8E0A, "Info first");
  I.SetString(0x8E0A + 9 * 59, "Info last");
  I.SetByte(0x9059, '~');
  I.SetByte(0x905A, 1);
  I.SetByte(0x905B, 25);
  return I;
}

TEST(Header, NamedFieldsReadTheirOffsets) {
  OpenBook B(FullHeader());
  ASSERT_TRUE(B.Opened);
  const store::HeaderView& H = B.M.Header;
  EXPECT_EQ(H.LeftMargin(), 4);
  EXPECT_EQ(H.SchemeNumber(), 7);
  store::CustomColourSet C = H.CustomColours();
  EXPECT_EQ(C.Bar, 0x10);
  EXPECT_EQ(C.Text, 0x11);
  EXPECT_EQ(C.Bold, 0x12);
  EXPECT_EQ(C.Italic, 0x13);
  EXPECT_EQ(C.Underline, 0x14);
  EXPECT_EQ(H.MenuColour(), 0x1F);
  EXPECT_EQ(H.MenuHighlight(), 0x4E);
  EXPECT_EQ(H.Title(), "The Title");
  EXPECT_EQ(H.MenuHeadingCount(), 3);
  EXPECT_EQ(H.MenuHeading(1), "Heading one");
  EXPECT_EQ(H.MenuHeading(2), "Heading two");
  EXPECT_EQ(H.MenuHeading(3), "Heading three");
  EXPECT_EQ(H.MenuStyle(), 52);
  EXPECT_EQ(H.MenuEntryCount(), 56);
  EXPECT_EQ(H.MenuEntry(1), "First entry");
  EXPECT_EQ(H.MenuEntry(56), "Last entry");
  EXPECT_EQ(H.BankLastLine(1), 2);
  EXPECT_EQ(H.BankLastLine(2), 3);
  // Banks after the last one in use repeat the last stored line as their end.
  EXPECT_EQ(H.BankLastLine(6), 3);
  EXPECT_EQ(H.StoredLineCount(), 3);
  EXPECT_EQ(H.LineCount(), 2);
  EXPECT_EQ(H.LineOffset(1), 0);
  EXPECT_EQ(H.LineOffset(2), 4);
  EXPECT_EQ(H.LineOffset(3), 0);
  EXPECT_EQ(H.SectionCount(), 140);
  EXPECT_EQ(H.SectionStart(1), 1);
  EXPECT_EQ(H.SectionStart(140), 0x1234);
  EXPECT_TRUE(H.PhrasesOn());
  EXPECT_EQ(H.InfoLineCount(), 10);
  EXPECT_EQ(H.InfoLine(1), "Info first");
  EXPECT_EQ(H.InfoLine(10), "Info last");
  EXPECT_EQ(H.PageBreakChar(), '~');
  EXPECT_TRUE(H.MenuIsScreen());
  EXPECT_EQ(H.MenuScreenLines(), 25);
}

// Several of these indexes would land on a neighbouring field that holds a value, so a missing
// bound would show. Heading 4 would start at the menu style byte, and entry 57 at the end word of
// bank 1.
TEST(Header, IndexesOutsideTheirArraysReadNothing) {
  OpenBook B(FullHeader());
  const store::HeaderView& H = B.M.Header;
  EXPECT_EQ(H.MenuHeading(0), "");
  EXPECT_EQ(H.MenuHeading(4), "");
  EXPECT_EQ(H.MenuEntry(57), "");
  EXPECT_EQ(H.InfoLine(11), "");
  // Unchecked, this would read the bytes 1 and 10 at 0x8E08 as the word 0x0A01.
  EXPECT_EQ(H.SectionStart(141), 0);
  // Bank 7 has no end word; the one that would follow bank 6's is StoredLineCount, here 3.
  EXPECT_EQ(H.BankLastLine(7), 0);
  EXPECT_EQ(H.LineOffset(0), 0);  // the word there is LineCount, not an offset
  // The table has 16800 entries, and the word after them begins with the section count.
  EXPECT_EQ(H.LineOffset(16801), 0);
}

TEST(Header, StringLengthBeyondItsSlotReadsTheSlotOnly) {
  TestImage I = FullHeader();
  I.SetByte(0x000A, 200);  // Title claims 200 characters in a 30-character slot
  OpenBook B(I);
  // Nine characters written and 21 filler bytes make up the 30 of the slot. The next byte, at
  // 0x0029, is the heading count and must not be read as text.
  EXPECT_EQ(B.M.Header.Title(), std::string("The Title") + std::string(21, '\x49'));
}

TEST(Header, ChangingFieldsAreWrittenInPlace) {
  OpenBook B(FullHeader());
  store::HeaderView& H = B.M.Header;
  H.SetSchemeNumber(12);
  H.SetMenuStyle(1);
  H.SetMenuEntry(2, "Padded entry   ");
  H.SetMenuEntry(3, std::string(50, 'e'));
  // Slot 57 would overlay the bank end words, so the write has to be dropped.
  H.SetMenuEntry(57, "nowhere");
  // Read from memory and not through the view, to show that the setter changed the image itself.
  EXPECT_EQ(B.Mem->Byte(B.HeaderPtr + 0x0002), 12);
  EXPECT_EQ(B.Mem->Byte(B.HeaderPtr + 0x00A5), 1);
  // Entry 2 begins at 0x00A7 + 41 = 0x00D0. Its length of 15 counts the three trailing spaces,
  // which are kept.
  EXPECT_EQ(B.Mem->Byte(B.HeaderPtr + 0x00D0), 15);
  EXPECT_EQ(H.MenuEntry(2), "Padded entry   ");
  EXPECT_EQ(H.MenuEntry(3), std::string(40, 'e'));
  // Shows that the 50 characters given for entry 3 did not run on into this slot. Its length byte,
  // 49h, is 73 and is cut to 40.
  EXPECT_EQ(H.MenuEntry(4), "IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII");  // untouched 49h slot
  EXPECT_EQ(H.MenuEntry(1), "First entry");
}

TEST(Open, PointsAtBankOneAndCopiesLineCount) {
  OpenBook B(FullHeader(), {}, 0x2345);
  ASSERT_TRUE(B.Opened);
  EXPECT_EQ(B.M.LineCount, 2);
  EXPECT_EQ(B.M.CurrentBankNumber, 1);
  EXPECT_EQ(B.M.CurrentBank,
            platform::FarPtr(platform::Segment(0x2345 + 0x906), platform::Offset(0)));
  // Banks is indexed from 0, so element 6 is bank 7, six bank lengths after bank 1.
  EXPECT_EQ(B.M.Banks[6],
            platform::FarPtr(platform::Segment(0x2345 + 0x906 + 6 * 0xFC0), platform::Offset(0)));
  EXPECT_EQ(B.M.Header.HeaderPtr, platform::FarPtr(platform::Segment(0x2345), platform::Offset(0)));
}

TEST(Open, RefusesABookThatWouldWrapTheAddressSpace) {
  OpenBook Fits(FullHeader(), {}, storetest::TopSegment);
  EXPECT_TRUE(Fits.Opened);
  // The image ends exactly at 0x100000 from TopSegment; one paragraph higher its last 16 bytes
  // would wrap.
  OpenBook Wraps(FullHeader(), {}, uint16_t(storetest::TopSegment + 1));
  EXPECT_FALSE(Wraps.Opened);
}

TEST(Open, RefusesAMissingPhraseTable) {
  platform::Memory Mem;
  store::Manuscript M;
  EXPECT_FALSE(store::OpenManuscript(
      M, Mem, platform::FarPtr(platform::Segment(0x1000), platform::Offset(0)), nullptr));
}

}  // namespace
