// The image: header fields at their offsets, lines packed into the banks in order.
#include "book/writer/image_layout.h"

#include <algorithm>

#include "book/writer/header_layout.h"

namespace book {

namespace {

// Fills a buffer the size of the whole image with padding, then overwrites it in two steps. The
// stored lines go into the banks first, and the same loop notes each line's offset and each bank's
// last line; the remaining header fields follow. HeaderWriter keeps a reference to the buffer and
// does no bounds checks, so counts and string lengths must already fit their slots.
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
    // S must fit the slot; a longer string would run on into the next field.
    Image_[At] = uint8_t(S.size());
    std::copy(S.begin(), S.end(), Image_.begin() + std::ptrdiff_t(At + 1));
  }

 private:
  std::vector<uint8_t>& Image_;
};

}  // namespace

bool LayOutImage(const BookSource& Book, const std::vector<StoredLine>& Lines,
                 std::string_view FileName, std::vector<uint8_t>& Image, std::string& Error) {
  // Both fills come before any write, since they supply the padding that later steps leave in
  // place.
  Image.assign(header::ImageBytes, header::BankFill);
  std::fill(Image.begin(), Image.begin() + header::Bytes, header::Unused);
  HeaderWriter H(Image);

  size_t Bank = 1;
  size_t Used = 0;
  std::vector<size_t> LastLine(header::Banks + 1, 0);
  for (size_t I = 0; I < Lines.size(); ++I) {
    const std::string& B = Lines[I].Bytes;
    // The 1 is for the CR. With 64500 bytes used, an 11-byte line ends exactly at 64512 and stays;
    // a 12-byte line opens the next bank.
    if (Used + B.size() + 1 > header::BankBytes) {
      if (Bank == header::Banks) {
        Error = std::string(FileName) + ":" + std::to_string(Lines[I].SourceLine) +
                ": the book does not fit in seven banks of 64512 bytes";
        return false;
      }
      ++Bank;
      Used = 0;
    }
    const size_t At = header::BankStart(Bank) + Used;
    std::copy(B.begin(), B.end(), Image.begin() + std::ptrdiff_t(At));
    Image[At + B.size()] = LineEnd;
    // The offset counts from the start of the line's bank, so it fits a word; the bank itself
    // follows from the BankLastLine fields.
    H.Word(header::LineOffset(I + 1), Used);
    Used += B.size() + 1;
    LastLine[Bank] = I + 1;
  }
  // Banks from the last one in use on name the last stored line, so no line selects an
  // unused bank.
  for (size_t K = 1; K < header::Banks; ++K)
    H.Word(header::BankLastLine(K), K < Bank ? LastLine[K] : Lines.size());

  H.Byte(header::LeftMargin, Book.LeftMargin);
  H.Byte(header::SchemeNumber, Book.SchemeNumber);
  for (size_t I = 0; I < 5; ++I) H.Byte(header::CustomColours + I, Book.CustomColours[I]);
  H.Byte(header::MenuColour, Book.MenuColour);
  H.Byte(header::MenuHighlight, Book.MenuHighlight);
  H.String(header::Title, Book.Title);
  H.Byte(header::MenuHeadingCount, uint8_t(Book.Headings.size()));
  for (size_t I = 0; I < Book.Headings.size(); ++I)
    H.String(header::MenuHeading(I + 1), Book.Headings[I]);
  H.Byte(header::MenuStyle, Book.MenuStyle);
  // Entries are numbered without gaps, so entry n matches section n only while listed sections
  // come first.
  size_t Entries = 0;
  for (const BookSection& S : Book.Sections)
    if (S.Listed) H.String(header::MenuEntry(++Entries), S.Name);
  H.Byte(header::MenuEntryCount, uint8_t(Entries));
  // This count includes the menu screen's rows; LineCount below leaves them out.
  H.Word(header::StoredLineCount, Lines.size());
  H.Word(header::LineCount, Book.Lines.size());
  H.Byte(header::SectionCount, uint8_t(Book.Sections.size()));
  for (size_t I = 0; I < Book.Sections.size(); ++I)
    H.Word(header::SectionStart(I + 1), Book.Sections[I].FirstLine);
  H.Byte(header::PhrasesOn, Book.PhrasesOn ? 1 : 0);
  H.Byte(header::InfoLineCount, uint8_t(Book.InfoLines.size()));
  for (size_t I = 0; I < Book.InfoLines.size(); ++I)
    H.String(header::InfoLine(I + 1), Book.InfoLines[I]);
  H.Byte(header::PageBreakChar, Book.PageBreakChar);
  H.Byte(header::MenuIsScreen, Book.HasMenuScreen ? 1 : 0);
  H.Byte(header::MenuScreenLines, uint8_t(Book.MenuScreen.size()));
  return true;
}

}  // namespace book
