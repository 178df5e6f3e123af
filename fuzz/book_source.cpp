// libFuzzer entry for the book source reader; the checks are in book_source_body.h.
#include "fuzz/book_source_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (!fuzzing::BookSourceBody(Data, Size).empty()) __builtin_trap();
  return 0;
}
