// Choosing the phrase table and packing text lines with it. Phrases are two to six plain
// characters (20h to 7Eh, never the page break character); the choice is greedy by bytes
// saved, recounted after each pick, and depends only on the lines given, so the same book
// always gets the same table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace book {

constexpr size_t MaxPhrases = 128;
constexpr size_t MaxPhraseLength = 6;

struct PackLine {
  std::string_view Text;  // the line's bytes
  size_t Protected = 0;   // leading bytes that must stay as they are (line marks)
  std::string Packed;     // out: the bytes with phrase codes
};

// How many leading bytes of a text line the screen reads as a mark ("-C-" or a run directive
// through its "]"), which phrases must not cover.
size_t ProtectedPrefix(std::string_view Text);

// Chooses up to 128 phrases over the lines and packs every line; Phrases[k] is code 127 + k.
void PackWithPhrases(std::vector<PackLine>& Lines, uint8_t PageBreakChar,
                     std::vector<std::string>& Phrases);

}  // namespace book
