// Any book source either is refused cleanly ("file:line: message", no bytes) or binds to an
// image whose every stored line ends with a CR inside its bank, whose viewable lines stay
// within 255 characters of plain text, and whose dump binds back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "book/writer/bind.h"
#include "tests/book/layout_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view Source(reinterpret_cast<const char*>(Data), Size);
  const book::BindResult R = book::BindBookSource(Source, "fuzz.book");
  if (!R.Ok) {
    if (R.Error.rfind("fuzz.book:", 0) != 0 || !R.Image.empty() || !R.PhraseTable.empty())
      __builtin_trap();
    return 0;
  }
  if (R.Image.size() != booktest::ImageBytes || R.PhraseTable.size() != 896) __builtin_trap();
  const booktest::BoundImage B{R.Image, R.PhraseTable};
  const unsigned Stored = B.StoredLineCount();
  if (B.LineCount() < 1 || B.LineCount() > Stored || Stored > 16800) __builtin_trap();
  std::string Line;
  for (unsigned L = 1; L <= Stored; ++L) {
    if (!B.Stored(L, Line)) __builtin_trap();
    if (L <= B.LineCount() && B.PlainText(L).size() > 255) __builtin_trap();
  }
  const book::BindResult Again =
      book::BindBookSource(book::DumpBoundBook(R.Image, R.PhraseTable), "dump.book");
  if (!Again.Ok || Again.Image != R.Image || Again.PhraseTable != R.PhraseTable) __builtin_trap();
  return 0;
}
