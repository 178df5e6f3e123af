/*
 * Turns text into signed integers and unsigned words into padded text. One converter works in 64
 * bits for both widths, so range checks happen before the wrappers narrow its result.
 */
#include "platform/runtime/number_text.h"

namespace platform {
namespace {

int DigitValue(char C, bool Hex) {
  if (C >= '0' && C <= '9') return C - '0';
  if (!Hex) return -1;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

// Hexadecimal digits give the bit pattern, up to all Bits set; decimal ones a signed value.
int64_t Convert(std::string_view S, int Bits, uint16_t& Code) {
  size_t I = 0;
  while (I < S.size() && S[I] == ' ') ++I;
  bool Negative = false;
  if (I < S.size() && (S[I] == '+' || S[I] == '-')) Negative = S[I++] == '-';
  bool Hex = I < S.size() && S[I] == '$';
  if (Hex) ++I;
  // Nothing after the blanks, sign or "$" gives the position past the end: "-" sets Code to 2.
  if (I >= S.size()) {
    Code = uint16_t(I + 1);
    return 0;
  }
  // The negative limit is one larger: at 16 bits "-32768" fits, while "32768" stops at its fifth
  // digit.
  uint64_t Limit = Hex        ? (uint64_t(1) << Bits) - 1
                   : Negative ? uint64_t(1) << (Bits - 1)
                              : (uint64_t(1) << (Bits - 1)) - 1;
  uint64_t Value = 0;
  for (; I < S.size(); ++I) {
    int D = DigitValue(S[I], Hex);
    if (D >= 0) Value = Value * (Hex ? 16 : 10) + uint64_t(D);
    if (D < 0 || Value > Limit) {
      Code = uint16_t(I + 1);
      return 0;
    }
  }
  Code = 0;
  int64_t Signed = int64_t(Value);
  // Two's complement by subtraction: at 16 bits "$FFFF" is 65535 - 65536 = -1.
  if (Hex && Value >= (uint64_t(1) << (Bits - 1))) Signed -= int64_t(1) << Bits;
  return Negative ? -Signed : Signed;
}

}  // namespace

int16_t ValInteger(std::string_view Text, uint16_t& Code) {
  return int16_t(Convert(Text, 16, Code));
}

int32_t ValLongInt(std::string_view Text, uint16_t& Code) {
  return int32_t(Convert(Text, 32, Code));
}

std::string NumberToText(uint16_t Value, int16_t Width) {
  std::string Digits = std::to_string(Value);
  // Width is tested for being positive first, since a negative one cast to size_t would become
  // huge.
  if (Width > 0 && Digits.size() < size_t(Width))
    Digits.insert(0, size_t(Width) - Digits.size(), ' ');
  return Digits;
}

}  // namespace platform
