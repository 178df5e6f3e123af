// The checks a parsed book must pass before it is packed: it has lines, it fits the line
// table, its sections start on ascending lines inside the book, and no line's plain text
// (tabs as eight spaces, codes kept) passes 255 characters.
#pragma once

#include <string>
#include <string_view>

#include "book/writer/book_model.h"

namespace book {

// The plain-text length of a line as the viewer's line reader gives it (codes kept).
size_t PlainTextLength(const BookLine& Line);

bool CheckBook(const BookSource& Book, std::string_view FileName, std::string& Error);

}  // namespace book
