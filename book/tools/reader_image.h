// A reader executable as the bind tool sees it: an ELF file whose sections named in
// book/bound_book.h hold its book's image and phrase table. Any reader serves as the
// template of another; writing a book into a copy changes those bytes and nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace book {

struct BookPlaces {
  uint64_t ImageOffset = 0;  // file offsets
  uint64_t PhraseOffset = 0;
};

// Where the book lies in File; false, with the reason in Error, when File is not a reader
// with a page-aligned image and a phrase table of the bound sizes.
bool FindBookPlaces(const std::string& File, BookPlaces& Places, std::string& Error);

// The reader File carrying Image and PhraseTable instead of its own book.
bool WriteBookIntoReader(std::string& File, const std::vector<uint8_t>& Image,
                         const std::vector<uint8_t>& PhraseTable, std::string& Error);

}  // namespace book
