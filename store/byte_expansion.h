// What each byte of a text line becomes in plain text, for the four ways of reading one
// (phrases on or off, attribute codes kept or dropped) and the two a search reads (codes
// dropped, a to z upper-cased): up to eight characters and their number. Built once from
// the phrase table, it lets GetLineText expand a line without a branch per byte. The CR
// has no entry of its own: readers stop on it first.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace store {

struct ByteExpansion {
  std::array<std::array<char, 8>, 256> Text{};
  std::array<uint8_t, 256> Length{};
};

struct ExpansionTables {
  std::array<ByteExpansion, 4> Forms;  // indexed by Phrases * 2 + KeepCodes
  std::array<ByteExpansion, 2> Upper;  // indexed by Phrases; codes dropped

  const ByteExpansion& For(bool Phrases, bool KeepCodes) const {
    return Forms[Phrases * 2 + KeepCodes];
  }
  const ByteExpansion& ForUpper(bool Phrases) const { return Upper[Phrases]; }
};

std::shared_ptr<const ExpansionTables> BuildExpansionTables(const uint8_t* PhraseTable);

}  // namespace store
