// What a bound book is, in a few lines for its author: its lines, the banks they fill, its
// sections with and without a menu entry, and its phrases.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace book {

std::string BookSummary(const std::vector<uint8_t>& Image, const std::vector<uint8_t>& PhraseTable);

}  // namespace book
