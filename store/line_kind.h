// Line kinds by the first byte, the in-line bytes of a text line, and colour runs. A colour
// run is an attribute (colour lines marked ESC only), a character and a count, each one
// plain byte or an escaped value 00h 00h d. Positions are 1-based in CurrentBank.
#pragma once

#include <cstdint>

#include "store/manuscript.h"

namespace store {

constexpr uint8_t EscColourMarker = 0x1B;
constexpr uint8_t NulColourMarker = 0x00;
constexpr uint8_t LiteralMarker = 0x01;  // only while the book has phrases on
constexpr uint8_t TabByte = 0x09;
constexpr uint8_t FormFeed = 0x0C;

// Attribute codes: in-line switches of bold, italic and underline.
constexpr uint8_t UnderlineOn = 0x03;
constexpr uint8_t UnderlineOff = 0x04;
constexpr uint8_t BoldOff = 0x05;
constexpr uint8_t BoldOn = 0x06;
constexpr uint8_t ItalicOn = 0x10;
constexpr uint8_t ItalicOff = 0x11;

constexpr bool IsAttributeCode(uint8_t B) {
  return (B >= UnderlineOn && B <= BoldOn) || B == ItalicOn || B == ItalicOff;
}

// A space for the control codes below 20h, else C.
constexpr uint8_t ControlToSpace(uint8_t C) {
  return C < 0x20 ? uint8_t(' ') : C;
}

// What an escaped value 00h 00h d stands for.
constexpr uint8_t EscapedValue(uint8_t Digit) {
  switch (Digit) {
    case '1':
      return 0x09;
    case '2':
      return 0x0A;
    case '3':
      return 0x0D;
    case '4':
      return 0x1A;
    case '5':
      return 0x1B;
    default:
      return 0x00;
  }
}

// The last run read. Attr, Char and Count keep their values when a read finds the line's
// end before it; Size is the number of bytes the read took.
struct ColourRun {
  uint16_t Attr = 0;  // attribute in the low byte
  uint8_t Char = ' ';
  uint8_t Count = 0;
  uint8_t Size = 0;
};

void ClearLineKind(Manuscript& M);
// Sets LineIsEscColour, LineIsNulColour and LineIsColour from the byte at Pos.
void ClassifyLine(Manuscript& M, BankPos Pos);
// True when the bytes at Pos and Pos + 1 are both 00h.
bool IsEscapeAt(const Manuscript& M, BankPos Pos);

// Reads one run of the colour line that M's line-kind flags describe, and moves Pos past it.
// A run of a NUL-marked line takes TextColour. False, with Pos on the line's CR, when the line
// ends before a whole run: at the CR where the next run would begin, or at a CR that cuts a
// damaged run short (the values read so far are kept, the rest keep their old values).
bool ReadColourRun(const Manuscript& M, BankPos& Pos, ColourRun& Run, uint8_t TextColour);

}  // namespace store
