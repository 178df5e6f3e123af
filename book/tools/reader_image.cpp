// Reads the section headers of a 64-bit little-endian ELF file with bounds checked at every
// step, so a damaged or foreign file is refused, never misread.
#include "book/tools/reader_image.h"

#include <elf.h>

#include <algorithm>
#include <cstring>

#include "book/bound_book.h"
#include "platform/core/manuscript_layout.h"

namespace book {

namespace {

// Finds the two sections of a reader that hold its book and overwrites their bytes in memory.
// FindBookPlaces has ReadSections collect the section headers with their names, picks the image
// and the phrase table through BookSection and returns their file offsets. WriteBookIntoReader
// calls it first and copies only after the sizes also match, so a refused file is left unchanged.
constexpr uint64_t BookPageBytes = 4096;

template <typename T>
bool ReadAt(const std::string& File, uint64_t Offset, T& Out) {
  // The first test keeps the subtraction from wrapping, and no sum of offset and size is formed
  // that could overflow.
  if (Offset > File.size() || File.size() - Offset < sizeof(T)) return false;
  std::memcpy(&Out, File.data() + Offset, sizeof(T));
  return true;
}

struct Section {
  std::string Name;
  Elf64_Shdr Header{};
};

bool ReadSections(const std::string& File, std::vector<Section>& Sections) {
  Elf64_Ehdr Head;
  if (!ReadAt(File, 0, Head) || std::memcmp(Head.e_ident, ELFMAG, SELFMAG) != 0 ||
      Head.e_ident[EI_CLASS] != ELFCLASS64 || Head.e_ident[EI_DATA] != ELFDATA2LSB ||
      Head.e_shentsize != sizeof(Elf64_Shdr)) {
    return false;
  }
  // Past 0xFF00 sections the count and the names' index move into the first header.
  Elf64_Shdr First;
  // This read also proves that e_shoff lies inside the file, which the subtraction below relies
  // on.
  if (!ReadAt(File, Head.e_shoff, First)) return false;
  const uint64_t Count = Head.e_shnum != 0 ? Head.e_shnum : First.sh_size;
  const uint64_t NamesIndex = Head.e_shstrndx != SHN_XINDEX ? Head.e_shstrndx : First.sh_link;
  // Dividing the remaining bytes avoids an overflow from a huge Count. A Count of 0 is refused
  // too, since no index is below it.
  if (Count > (File.size() - Head.e_shoff) / sizeof(Elf64_Shdr) || NamesIndex >= Count) {
    return false;
  }
  std::vector<Elf64_Shdr> Headers(Count);
  // The results need no test, because the check on Count has already put every header inside the
  // file.
  for (uint64_t I = 0; I < Count; ++I)
    ReadAt(File, Head.e_shoff + I * sizeof(Elf64_Shdr), Headers[I]);
  const Elf64_Shdr& Names = Headers[NamesIndex];
  if (Names.sh_offset > File.size() || Names.sh_size > File.size() - Names.sh_offset) return false;
  const std::string_view Table(File.data() + Names.sh_offset, Names.sh_size);
  for (const Elf64_Shdr& H : Headers) {
    if (H.sh_name >= Table.size()) return false;
    const std::string_view Rest = Table.substr(H.sh_name);
    // A name ends at its NUL, or at the end of the table if there is none.
    Sections.push_back({std::string(Rest.substr(0, Rest.find('\0'))), H});
  }
  return true;
}

// The one constant section called Name of exactly Bytes inside the file.
const Elf64_Shdr* BookSection(const std::vector<Section>& Sections, const std::string& File,
                              const char* Name, size_t Bytes) {
  const Elf64_Shdr* Found = nullptr;
  for (const Section& S : Sections) {
    if (S.Name != Name) continue;
    // Two sections of the same name are refused, as there is no telling which holds the book.
    if (Found != nullptr) return nullptr;
    Found = &S.Header;
  }
  // SHT_PROGBITS means the bytes really lie in the file, so they can be overwritten there; a
  // section without file contents would not do.
  if (Found == nullptr || Found->sh_type != SHT_PROGBITS || (Found->sh_flags & SHF_ALLOC) == 0 ||
      (Found->sh_flags & SHF_WRITE) != 0 || Found->sh_size != Bytes ||
      Found->sh_offset > File.size() || File.size() - Found->sh_offset < Bytes) {
    return nullptr;
  }
  return Found;
}

}  // namespace

bool FindBookPlaces(const std::string& File, BookPlaces& Places, std::string& Error) {
  std::vector<Section> Sections;
  if (!ReadSections(File, Sections)) {
    Error = "not a 64-bit ELF program";
    return false;
  }
  const Elf64_Shdr* Image =
      BookSection(Sections, File, ImageSectionName, platform::manuscript::ImageBytes);
  const Elf64_Shdr* Phrases = BookSection(Sections, File, PhraseSectionName, PhraseTableBytes);
  if (Image == nullptr || Phrases == nullptr || Image->sh_offset % BookPageBytes != 0) {
    Error = "not a quire reader: no book of the bound size";
    return false;
  }
  Places.ImageOffset = Image->sh_offset;
  Places.PhraseOffset = Phrases->sh_offset;
  // Ranges may touch: a table that starts right where the image ends passes.
  const bool Apart = Places.ImageOffset + platform::manuscript::ImageBytes <= Places.PhraseOffset ||
                     Places.PhraseOffset + PhraseTableBytes <= Places.ImageOffset;
  if (!Apart) {
    Error = "not a quire reader: its book's image and phrase table overlap";
    return false;
  }
  return true;
}

bool WriteBookIntoReader(std::string& File, const std::vector<uint8_t>& Image,
                         const std::vector<uint8_t>& PhraseTable, std::string& Error) {
  BookPlaces Places;
  if (!FindBookPlaces(File, Places, Error)) return false;
  if (Image.size() != platform::manuscript::ImageBytes || PhraseTable.size() != PhraseTableBytes) {
    Error = "the bound book has the wrong size";
    return false;
  }
  // Both copies replace equal lengths, so the file keeps its size and its other offsets stay
  // valid.
  std::copy(Image.begin(), Image.end(), File.begin() + std::ptrdiff_t(Places.ImageOffset));
  std::copy(PhraseTable.begin(), PhraseTable.end(),
            File.begin() + std::ptrdiff_t(Places.PhraseOffset));
  return true;
}

}  // namespace book
