// Book-wide checks on a parsed source.
#include "book/writer/book_checks.h"

namespace book {

namespace {

std::string At(std::string_view FileName, int Line, const std::string& Message) {
  return std::string(FileName) + ":" + std::to_string(Line) + ": " + Message;
}

}  // namespace

size_t PlainTextLength(const BookLine& Line) {
  if (Line.Kind != LineKind::Text) return Line.Cells.size();
  size_t N = 0;
  for (char C : Line.Text) N += uint8_t(C) == TabByte ? 8 : 1;
  return N;
}

bool CheckBook(const BookSource& Book, std::string_view FileName, std::string& Error) {
  if (Book.Lines.empty()) {
    Error = At(FileName, Book.LastSourceLine, "the book has no lines");
    return false;
  }
  const size_t Stored = Book.Lines.size() + Book.MenuScreen.size();
  if (Stored > MaxStoredLines) {
    const BookLine& First = MaxStoredLines < Book.Lines.size()
                                ? Book.Lines[MaxStoredLines]
                                : Book.MenuScreen[MaxStoredLines - Book.Lines.size()];
    Error = At(FileName, First.SourceLine, "the book has more than 16800 lines");
    return false;
  }
  size_t Previous = 0;
  for (const BookSection& S : Book.Sections) {
    if (S.FirstLine > Book.Lines.size() || S.FirstLine <= Previous) {
      Error = At(FileName, S.SourceLine, "the section has no lines");
      return false;
    }
    Previous = S.FirstLine;
  }
  for (const auto* Lines : {&Book.Lines, &Book.MenuScreen}) {
    for (const BookLine& L : *Lines) {
      const size_t N = PlainTextLength(L);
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
