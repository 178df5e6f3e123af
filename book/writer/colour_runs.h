// A colour line's cells as stored runs: attribute (escape-coloured lines only), character and
// count, each value one plain byte or the three-byte escape 00h 00h d. Values 09h, 0Ah and 0Dh
// are always escaped, and 00h is escaped whenever the next stored byte is also 00h.
#pragma once

#include <string>

#include "book/writer/book_model.h"

namespace book {

// The stored bytes of a colour line, marker first, without the CR.
std::string EncodeColourLine(const BookLine& Line);

}  // namespace book
