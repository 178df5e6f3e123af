// The book of the launcher's end-to-end viewer: bound when first asked for from the book
// source that QUIRE_TEST_BOOK names, so one executable can show any test book through the
// real entry point.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "book/bound_book.h"
#include "book/writer/bind.h"

namespace book {

const BoundBook& EmbeddedBook() {
  static const BindResult Bound = [] {
    const char* Path = std::getenv("QUIRE_TEST_BOOK");
    std::ifstream In(Path != nullptr ? Path : "");
    std::stringstream Source;
    Source << In.rdbuf();
    BindResult R = BindBookSource(Source.str(), Path != nullptr ? Path : "(none)");
    if (!R.Ok) {
      std::fprintf(stderr, "quire_test_viewer: %s\n", R.Error.c_str());
      std::exit(3);
    }
    return R;
  }();
  static const BoundBook Book{Bound.Image.data(), Bound.Image.size(), Bound.PhraseTable.data()};
  return Book;
}

}  // namespace book
