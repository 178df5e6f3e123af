// The book image: the header, then the seven text banks back to back. The one table of its
// sizes, capacities and header fields; the book writer writes through it, the store reads
// through it and the program block sizes its memory by it. Offsets count from the start of
// the header; words are little-endian; a string is a length byte and a fixed slot of
// characters. Array entries are numbered from 1, as the book counts them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::manuscript {

constexpr uint32_t HeaderBytes = 0x9060;    // 36,960
constexpr uint32_t TextBankBytes = 0xFC00;  // 64,512
constexpr uint8_t BankCount = 7;
constexpr uint32_t ImageBytes = HeaderBytes + BankCount * TextBankBytes;

// The first byte of bank K (1 to 7) inside the image.
constexpr uint32_t BankStart(size_t K) {
  return uint32_t(HeaderBytes + (K - 1) * TextBankBytes);
}

// What the image holds where nothing was written: the header bytes no field uses, and the
// rest of a bank after its last line.
constexpr uint8_t HeaderFill = 0x49;
constexpr uint8_t BankFill = 0x20;

constexpr uint16_t MaxLines = 16800;  // entries of the line offset table
constexpr uint8_t CustomColourCount = 5;
constexpr uint8_t TitleCapacity = 30;
constexpr uint8_t MenuHeadingSlots = 3;
constexpr uint8_t MenuHeadingCapacity = 40;
constexpr uint8_t MenuEntrySlots = 56;
constexpr uint8_t MenuEntryCapacity = 40;
constexpr uint8_t SectionSlots = 140;
constexpr uint8_t InfoLineSlots = 10;
constexpr uint8_t InfoLineCapacity = 58;

// Header fields.
constexpr uint16_t LeftMargin = 0x0001;
constexpr uint16_t SchemeNumber = 0x0002;
constexpr uint16_t CustomColours = 0x0003;  // bar, text, bold, italic, underline
constexpr uint16_t MenuColour = 0x0008;
constexpr uint16_t MenuHighlight = 0x0009;
constexpr uint16_t Title = 0x000A;
constexpr uint16_t MenuHeadingCount = 0x0029;
constexpr uint16_t MenuHeading(size_t I) {
  return uint16_t(0x0001 + 41 * I);
}
constexpr uint16_t MenuStyle = 0x00A5;
constexpr uint16_t MenuEntryCount = 0x00A6;
constexpr uint16_t MenuEntry(size_t I) {
  return uint16_t(0x007E + 41 * I);
}
// Banks 1 to 6; bank 7 holds every line above the sixth.
constexpr uint16_t BankLastLine(size_t K) {
  return uint16_t(0x099D + 2 * K);
}
constexpr uint16_t StoredLineCount = 0x09AB;
constexpr uint16_t LineCount = 0x09AD;
// The word in front of entry 1 is LineCount, so there is no entry 0.
constexpr uint16_t LineOffset(size_t L) {
  return uint16_t(0x09AD + 2 * L);
}
constexpr uint16_t SectionCount = 0x8CEF;
constexpr uint16_t SectionStart(size_t I) {
  return uint16_t(0x8CEE + 2 * I);
}
constexpr uint16_t PhrasesOn = 0x8E08;
constexpr uint16_t InfoLineCount = 0x8E09;
constexpr uint16_t InfoLine(size_t I) {
  return uint16_t(0x8DCF + 59 * I);
}
constexpr uint16_t PageBreakChar = 0x9059;
constexpr uint16_t MenuIsScreen = 0x905A;
constexpr uint16_t MenuScreenLines = 0x905B;

static_assert(ImageBytes == 36960 + 7 * 64512);
static_assert(MenuHeading(1) == 0x002A && MenuEntry(1) == 0x00A7 && BankLastLine(1) == 0x099F);
static_assert(LineOffset(1) == 0x09AF && SectionStart(1) == 0x8CF0 && InfoLine(1) == 0x8E0A);
// Each field ends where the next begins, so a capacity and its offsets cannot drift apart.
static_assert(CustomColours + CustomColourCount == MenuColour);
static_assert(Title + 1 + TitleCapacity == MenuHeadingCount);
static_assert(MenuHeadingCount + 1 == MenuHeading(1) &&
              MenuHeading(MenuHeadingSlots) + 1 + MenuHeadingCapacity == MenuStyle);
static_assert(MenuEntryCount + 1 == MenuEntry(1) &&
              MenuEntry(MenuEntrySlots) + 1 + MenuEntryCapacity == BankLastLine(1));
static_assert(BankLastLine(BankCount - 1) + 2 == StoredLineCount);
static_assert(LineCount + 2 == LineOffset(1) && LineOffset(MaxLines) + 2 == SectionCount);
static_assert(SectionCount + 1 == SectionStart(1) && SectionStart(SectionSlots) + 2 == PhrasesOn);
static_assert(InfoLineCount + 1 == InfoLine(1) &&
              InfoLine(InfoLineSlots) + 1 + InfoLineCapacity == 0x9058);
static_assert(MenuScreenLines < HeaderBytes);

}  // namespace platform::manuscript
