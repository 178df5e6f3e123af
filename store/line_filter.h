// A quick test that a line cannot hold a search text, made on the line's stored bytes
// before they are expanded: the text's rarest character must come from one of them, and
// most lines hold none of the bytes that give it. A line it passes may still not hold the
// text; a line it refuses never does.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "store/manuscript.h"

namespace store {

struct LineFilter {
  bool Active = false;  // false: every line may hold the text
  // Per stored byte: 1 when its plain text gives the character, 2 for the CR ending a line.
  std::array<uint8_t, 256> Marks{};
  // The bytes marked 1, while they are few enough to be looked for one by one.
  std::array<uint8_t, 8> Givers{};
  uint8_t GiverCount = 0;
  bool ManyGivers = false;
  // Per bank: -1 not looked at yet, 0 none of its bytes gives the character, 1 some do.
  std::array<int8_t, manuscript::BankCount> BankGives{-1, -1, -1, -1, -1, -1, -1};
};

// The filter for a search text whose a to z are upper-cased, for the book M holds.
LineFilter FilterFor(const Manuscript& M, std::string_view UpperText);

// False when Line's plain text, a to z upper-cased, cannot hold the filter's text. Selects
// the line's bank; notes in F what it learnt of the bank.
bool LineMayHold(Manuscript& M, LineNumber Line, LineFilter& F);

}  // namespace store
