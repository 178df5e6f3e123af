// Any book source either is refused cleanly ("file:line: message", no bytes) or binds to an
// image whose every stored line ends with a CR inside its bank, whose viewable lines stay
// within 255 characters of plain text, and whose dump binds back to the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "book/writer/bind.h"
#include "tests/book/layout_reader.h"

namespace fuzzing {

// An empty result when all holds, else what broke.
inline std::string BookSourceBody(const uint8_t* Data, size_t Size) {
  const std::string_view Source(reinterpret_cast<const char*>(Data), Size);
  const book::BindResult R = book::BindBookSource(Source, "fuzz.book");
  if (!R.Ok) {
    if (R.Error.rfind("fuzz.book:", 0) != 0) return "a refusal without its file and line";
    if (!R.Image.empty() || !R.PhraseTable.empty()) return "a refusal that gave bytes";
    return {};
  }
  if (R.Image.size() != booktest::ImageBytes || R.PhraseTable.size() != 896)
    return "an image or phrase table of the wrong size";
  const booktest::BoundImage B{R.Image, R.PhraseTable};
  const unsigned Stored = B.StoredLineCount();
  if (B.LineCount() < 1 || B.LineCount() > Stored || Stored > 16800) return "bad line counts";
  std::string Line;
  for (unsigned L = 1; L <= Stored; ++L) {
    if (!B.Stored(L, Line)) return "line " + std::to_string(L) + " does not end inside its bank";
    if (L <= B.LineCount() && B.PlainText(L).size() > 255)
      return "line " + std::to_string(L) + " passes 255 characters";
  }
  const book::BindResult Again =
      book::BindBookSource(book::DumpBoundBook(R.Image, R.PhraseTable), "dump.book");
  if (!Again.Ok || Again.Image != R.Image || Again.PhraseTable != R.PhraseTable)
    return "the dump does not bind back to the same bytes";
  return {};
}

}  // namespace fuzzing
