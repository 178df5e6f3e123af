// The generated C++ source that carries a bound book: two constant arrays, the image (from
// the start of a 4 KiB page) and the phrase table, and book::EmbeddedBook() over them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace book {

std::string BookCppSource(const std::vector<uint8_t>& Image,
                          const std::vector<uint8_t>& PhraseTable, std::string_view SourceName);

}  // namespace book
