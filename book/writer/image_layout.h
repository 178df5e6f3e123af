// Laying out the exact image: the header with every unused byte 49h, then seven banks of
// whole lines, each line its bytes and a CR, a line that does not fit starting the next bank,
// and spaces after the last line of every bank.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "book/writer/book_model.h"

namespace book {

struct StoredLine {
  int SourceLine = 0;
  std::string Bytes;  // without the CR
};

// Lines are the viewable lines followed by the menu screen's. False, with a message, when
// they do not fit the seven banks.
bool LayOutImage(const BookSource& Book, const std::vector<StoredLine>& Lines,
                 std::string_view FileName, std::vector<uint8_t>& Image, std::string& Error);

}  // namespace book
