// Phrase codes: while the book has phrases on, the bytes 127 to 254 of a text line stand for
// slot (byte - 127) of the phrase table, a length byte (0 to 6) and six characters.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "store/manuscript.h"

namespace store {

constexpr uint8_t FirstPhraseCode = 127;
constexpr uint8_t LastPhraseCode = 254;
constexpr uint8_t PhraseSlotBytes = 7;
constexpr uint8_t MaxPhraseLength = 6;

constexpr bool IsPhraseCode(uint8_t B) {
  return B >= FirstPhraseCode && B <= LastPhraseCode;
}

// The text a phrase code stands for (0 to 6 characters); empty for any other byte.
inline std::string_view PhraseText(const Manuscript& M, uint8_t Code) {
  if (!IsPhraseCode(Code)) return {};
  const uint8_t* Slot = M.PhraseTable + (Code - FirstPhraseCode) * PhraseSlotBytes;
  return {reinterpret_cast<const char*>(Slot + 1), std::min(Slot[0], MaxPhraseLength)};
}

}  // namespace store
