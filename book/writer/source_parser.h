// Reading a book source (UTF-8 text, settings and body lines, see docs/book-format.md) into a
// BookSource. A refusal comes back as "file:line: message" and leaves Book unspecified.
#pragma once

#include <string>
#include <string_view>

#include "book/writer/book_model.h"

namespace book {

bool ParseBookSource(std::string_view Source, std::string_view FileName, BookSource& Book,
                     std::string& Error);

}  // namespace book
