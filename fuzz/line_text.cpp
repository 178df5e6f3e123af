// Damaged banks and line-reader header fields never make the line readers or the line
// drawing read outside the book, write outside their row, or fault (see line_text_body.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/line_text_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Fault = fuzzing::LineTextBody(Data, Size);
  if (Fault.empty()) return 0;
  std::fprintf(stderr, "line_text: %s\n", Fault.c_str());
  __builtin_trap();
}
