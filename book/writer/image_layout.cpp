// The image: header fields at their offsets, lines packed into the banks in order.
#include "book/writer/image_layout.h"

#include <algorithm>

namespace book {

namespace {

// Builds the whole image in memory from a parsed book and its encoded lines. LayOutImage first
// fills the header and the banks, then packs the lines while noting the offset of each line and
// the last line of each bank, and finally writes the settings, names and counts. HeaderWriter puts
// bytes, words and strings at given offsets in the same vector, so what is not written keeps its
// fill.
class HeaderWriter {
 public:
  explicit HeaderWriter(std::vector<uint8_t>& Image) : Image_(Image) {}
  void Byte(size_t At, uint8_t V) { Image_[At] = V; }
  void Word(size_t At, size_t V) {
    Image_[At] = uint8_t(V & 0xFF);
    Image_[At + 1] = uint8_t((V >> 8) & 0xFF);
  }
  // A length byte and the characters; the rest of the slot keeps its fill.
  void String(size_t At, const std::string& S) {
    Image_[At] = uint8_t(S.size());
    std::copy(S.begin(), S.end(), Image_.begin() + std::ptrdiff_t(At + 1));
  }

 private:
  std::vector<uint8_t>& Image_;
};

}  // namespace

bool LayOutImage(const BookSource& Book, const std::vector<StoredLine>& Lines,
                 std::string_view FileName, std::vector<uint8_t>& Image, std::string& Error) {
  // Filling comes first, since later writes touch only the bytes in use. The second fill replaces
  // the bank fill in the header part.
  Image.assign(manuscript::ImageBytes, manuscript::BankFill);
  std::fill(Image.begin(), Image.begin() + manuscript::HeaderBytes, manuscript::HeaderFill);
  HeaderWriter H(Image);

  size_t Bank = 1;
  size_t Used = 0;
  // Indexed by bank number from 1; element 0 is not used.
  std::vector<size_t> LastLine(manuscript::BankCount + 1, 0);
  for (size_t I = 0; I < Lines.size(); ++I) {
    const std::string& B = Lines[I].Bytes;
    // The extra byte is the CR. With 64,500 bytes used, a line of 11 bytes ends exactly at 64,512
    // and stays, while one of 12 opens the next bank. A line is not split between banks.
    if (Used + B.size() + 1 > manuscript::TextBankBytes) {
      if (Bank == manuscript::BankCount) {
        // The message names the source line that no longer fits. Image is already partly filled at
        // this point, so a caller must not use it after false.
        Error = std::string(FileName) + ":" + std::to_string(Lines[I].SourceLine) +
                ": the book does not fit in seven banks of 64512 bytes";
        return false;
      }
      ++Bank;
      Used = 0;
    }
    const size_t At = manuscript::BankStart(Bank) + Used;
    std::copy(B.begin(), B.end(), Image.begin() + std::ptrdiff_t(At));
    Image[At + B.size()] = LineEnd;
    H.Word(manuscript::LineOffset(I + 1), Used);
    Used += B.size() + 1;
    LastLine[Bank] = I + 1;
  }
  // Banks from the last one in use on name the last stored line, so no line selects an
  // unused bank.
  for (size_t K = 1; K < manuscript::BankCount; ++K)
    H.Word(manuscript::BankLastLine(K), K < Bank ? LastLine[K] : Lines.size());

  H.Byte(manuscript::LeftMargin, Book.LeftMargin);
  H.Byte(manuscript::SchemeNumber, Book.SchemeNumber);
  for (size_t I = 0; I < manuscript::CustomColourCount; ++I)
    H.Byte(manuscript::CustomColours + I, Book.CustomColours[I]);
  H.Byte(manuscript::MenuColour, Book.MenuColour);
  H.Byte(manuscript::MenuHighlight, Book.MenuHighlight);
  H.String(manuscript::Title, Book.Title);
  H.Byte(manuscript::MenuHeadingCount, uint8_t(Book.Headings.size()));
  for (size_t I = 0; I < Book.Headings.size(); ++I)
    H.String(manuscript::MenuHeading(I + 1), Book.Headings[I]);
  H.Byte(manuscript::MenuStyle, Book.MenuStyle);
  // Only listed sections get a menu entry, and the entries are numbered without gaps, so this
  // count can be lower than the section count.
  size_t Entries = 0;
  for (const BookSection& S : Book.Sections)
    if (S.Listed) H.String(manuscript::MenuEntry(++Entries), S.Name);
  H.Byte(manuscript::MenuEntryCount, uint8_t(Entries));
  // The stored count includes the menu screen lines that follow the viewable ones; the next word
  // counts the viewable lines alone.
  H.Word(manuscript::StoredLineCount, Lines.size());
  H.Word(manuscript::LineCount, Book.Lines.size());
  H.Byte(manuscript::SectionCount, uint8_t(Book.Sections.size()));
  for (size_t I = 0; I < Book.Sections.size(); ++I)
    H.Word(manuscript::SectionStart(I + 1), Book.Sections[I].FirstLine);
  H.Byte(manuscript::PhrasesOn, Book.PhrasesOn ? 1 : 0);
  H.Byte(manuscript::InfoLineCount, uint8_t(Book.InfoLines.size()));
  for (size_t I = 0; I < Book.InfoLines.size(); ++I)
    H.String(manuscript::InfoLine(I + 1), Book.InfoLines[I]);
  H.Byte(manuscript::PageBreakChar, Book.PageBreakChar);
  H.Byte(manuscript::MenuIsScreen, Book.HasMenuScreen ? 1 : 0);
  H.Byte(manuscript::MenuScreenLines, uint8_t(Book.MenuScreen.size()));
  return true;
}

}  // namespace book
