// A quick test that a line cannot hold a search text, made on the line's stored bytes
// before they are expanded: every one of the text's rarest few characters must come from
// one of them, and most lines lack at least one. A line it passes may still not hold the
// text; a line it refuses never does.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "store/manuscript.h"

namespace store {

struct LineFilter {
  bool Active = false;  // false: every line may hold the text
  // Per stored byte: bit I set when its plain text gives the I-th chosen character, bit 0
  // for the rarest. The CR that ends a line gives none.
  std::array<uint8_t, 256> Masks{};
  uint8_t Wanted = 0;  // the bits of all chosen characters
  // The bytes that give the rarest character, while they are few enough to be looked for
  // one by one.
  std::array<uint8_t, 8> Givers{};
  uint8_t GiverCount = 0;
  bool ManyGivers = false;
  // Per bank: -1 not looked at yet, 0 none of its bytes gives the rarest character, 1 some do.
  std::array<int8_t, manuscript::BankCount> BankGives{-1, -1, -1, -1, -1, -1, -1};
};

// The filter for a search text whose a to z are upper-cased, for the book M holds.
LineFilter FilterFor(const Manuscript& M, std::string_view UpperText);

// The first line from From to To whose plain text, a to z upper-cased, may hold the filter's
// text; 0 when none may. Walks the lines a bank at a time; notes in F what it learnt of
// each bank.
LineNumber FirstLineMayHold(Manuscript& M, LineNumber From, LineNumber To, LineFilter& F);

}  // namespace store
