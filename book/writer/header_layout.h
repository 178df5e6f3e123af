// Where each field of the book's header lies: byte offsets from the start of the header, with
// 1-based indices for the arrays as the viewer numbers them. Words are little-endian; a string
// is a length byte and a fixed slot of characters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/machine/program_block.h"

namespace book::header {

constexpr size_t Bytes = platform::ManuscriptHeaderBytes;
constexpr size_t BankBytes = platform::TextBankBytes;
constexpr size_t Banks = 7;
constexpr size_t ImageBytes = platform::ManuscriptBytes;
constexpr uint8_t Unused = 0x49;
constexpr uint8_t BankFill = 0x20;

constexpr size_t LeftMargin = 0x0001;
constexpr size_t SchemeNumber = 0x0002;
constexpr size_t CustomColours = 0x0003;  // bar, text, bold, italic, underline
constexpr size_t MenuColour = 0x0008;
constexpr size_t MenuHighlight = 0x0009;
constexpr size_t Title = 0x000A;
constexpr size_t TitleCapacity = 30;
constexpr size_t MenuHeadingCount = 0x0029;
constexpr size_t MenuHeadingCapacity = 40;
constexpr size_t MenuHeading(size_t I) {
  return 0x01 + 41 * I;
}
constexpr size_t MenuStyle = 0x00A5;
constexpr size_t MenuEntryCount = 0x00A6;
constexpr size_t MenuEntryCapacity = 40;
constexpr size_t MenuEntry(size_t I) {
  return 0x7E + 41 * I;
}
constexpr size_t BankLastLine(size_t K) {
  return 0x099F + 2 * (K - 1);
}  // banks 1 to 6
constexpr size_t StoredLineCount = 0x09AB;
constexpr size_t LineCount = 0x09AD;
constexpr size_t LineOffset(size_t L) {
  return 0x09AD + 2 * L;
}  // lines 1 to 16,800
constexpr size_t SectionCount = 0x8CEF;
constexpr size_t SectionStart(size_t I) {
  return 0x8CEE + 2 * I;
}
constexpr size_t PhrasesOn = 0x8E08;
constexpr size_t InfoLineCount = 0x8E09;
constexpr size_t InfoLineCapacity = 58;
constexpr size_t InfoLine(size_t I) {
  return 0x8DCF + 59 * I;
}
constexpr size_t PageBreakChar = 0x9059;
constexpr size_t MenuIsScreen = 0x905A;
constexpr size_t MenuScreenLines = 0x905B;

static_assert(MenuHeading(1) == 0x002A && MenuEntry(1) == 0x00A7 && LineOffset(1) == 0x09AF);
static_assert(SectionStart(1) == 0x8CF0 && InfoLine(1) == 0x8E0A && InfoLine(10) + 59 == 0x9058);

// The first byte of bank K (1 to 7) inside the image.
constexpr size_t BankStart(size_t K) {
  return Bytes + (K - 1) * BankBytes;
}

}  // namespace book::header
