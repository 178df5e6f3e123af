// The whole program driven by any stream of keys ends normally or when the keys run out,
// with the reading position inside the book and nothing written outside drive C: (see
// key_stream_body.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/key_stream_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Fault = fuzzing::KeyStreamBody(Data, Size);
  if (Fault.empty()) return 0;
  std::fprintf(stderr, "key_stream: %s\n", Fault.c_str());
  __builtin_trap();
}
