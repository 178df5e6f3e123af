// A bound book as the program carries it: the exact image (header and seven banks) and
// the phrase table that packed it (128 slots of a length byte and six characters).
#pragma once

#include <cstddef>
#include <cstdint>

namespace book {

constexpr size_t PhraseSlots = 128;
constexpr size_t PhraseSlotBytes = 7;
constexpr size_t PhraseTableBytes = PhraseSlots * PhraseSlotBytes;

// The ELF sections that hold a bound reader's image and phrase table, each filled by one
// array, so the bind tool can write another book into a copy of a reader.
constexpr const char* ImageSectionName = ".quire.book";
constexpr const char* PhraseSectionName = ".quire.phrases";

struct BoundBook {
  const uint8_t* Image = nullptr;  // ManuscriptBytes long
  size_t ImageBytes = 0;
  const uint8_t* PhraseTable = nullptr;  // PhraseTableBytes long
};

// The book built into this executable; defined by the generated source of the binding.
const BoundBook& EmbeddedBook();

}  // namespace book
