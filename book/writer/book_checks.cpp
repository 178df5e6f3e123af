// Book-wide checks on a parsed source.
#include "book/writer/book_checks.h"

namespace book {

namespace {

// Refuses a parsed book that cannot be packed, stopping at the first problem. CheckBook tests for
// lines, the total count, empty sections and then each line, measured by PlainTextLength; every
// refusal is put into "file:line: message" form here.
std::string At(std::string_view FileName, int Line, const std::string& Message) {
  return std::string(FileName) + ":" + std::to_string(Line) + ": " + Message;
}

}  // namespace

size_t PlainTextLength(const BookLine& Line) {
  if (Line.Kind != LineKind::Text) return Line.Cells.size();
  size_t N = 0;
  // A tab counts 8 wherever it stands, so "a", a tab and "b" make 10.
  for (char C : Line.Text) N += uint8_t(C) == TabByte ? 8 : 1;
  return N;
}

bool CheckBook(const BookSource& Book, std::string_view FileName, std::string& Error) {
  if (Book.Lines.empty()) {
    Error = At(FileName, Book.LastSourceLine, "the book has no lines");
    return false;
  }
  // Menu screen rows count against the same limit as the book's lines.
  const size_t Stored = Book.Lines.size() + Book.MenuScreen.size();
  if (Stored > manuscript::MaxLines) {
    // Finds the first line over the limit: with 16790 book lines, it is MenuScreen[10], the
    // eleventh row.
    const BookLine& First = manuscript::MaxLines < Book.Lines.size()
                                ? Book.Lines[manuscript::MaxLines]
                                : Book.MenuScreen[manuscript::MaxLines - Book.Lines.size()];
    Error = At(FileName, First.SourceLine, "the book has more than 16800 lines");
    return false;
  }
  for (size_t I = 0; I < Book.Sections.size(); ++I) {
    const BookSection& S = Book.Sections[I];
    // A section is empty when it starts past the last line or the next one starts no later.
    const bool Empty =
        S.FirstLine > Book.Lines.size() ||
        (I + 1 < Book.Sections.size() && Book.Sections[I + 1].FirstLine <= S.FirstLine);
    if (Empty) {
      Error = At(FileName, S.SourceLine, "the section has no lines");
      return false;
    }
  }
  for (const auto* Lines : {&Book.Lines, &Book.MenuScreen}) {
    for (const BookLine& L : *Lines) {
      // The plain text of a colour row keeps its printable characters, so a printable page
      // break character there would break the page on paper.
      if (Lines == &Book.Lines && L.Kind != LineKind::Text && Book.PageBreakChar >= 0x20) {
        for (const ColourCell& C : L.Cells) {
          if (C.Char == Book.PageBreakChar) {
            Error = At(FileName, L.SourceLine,
                       "a colour row holds the page break character, which would start a new "
                       "page on paper");
            return false;
          }
        }
      }
      const size_t N = PlainTextLength(L);
      // 31 tabs and 7 letters make 255 and pass; 32 tabs make 256 and are refused.
      if (N > MaxPlainText) {
        Error = At(FileName, L.SourceLine,
                   "the line is " + std::to_string(N) +
                       " characters long as plain text (tabs count 8); a line holds at most 255");
        return false;
      }
    }
  }
  return true;
}

}  // namespace book
