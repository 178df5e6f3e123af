// The book writer's entry points: a UTF-8 book source in, the exact image (header and seven
// banks, platform::manuscript::ImageBytes long) and its phrase table (128 slots of a length byte
// and six characters) out. A refusal gives Ok false, "file:line: message" in Error and no bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace book {

struct BindResult {
  bool Ok = false;
  std::string Error;
  std::vector<uint8_t> Image;
  std::vector<uint8_t> PhraseTable;
};

BindResult BindBookSource(std::string_view Source, std::string_view FileName);

// A bound image as book source text: its settings and lines, with comments that show the
// bank layout and the phrase table. Binding the text again gives the same bytes.
std::string DumpBoundBook(const std::vector<uint8_t>& Image,
                          const std::vector<uint8_t>& PhraseTable);

}  // namespace book
