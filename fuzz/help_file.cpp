// The help page over any file content shows the file's first lines inside its frame and
// gives the text view back as it was (see help_file_body.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/help_file_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Fault = fuzzing::HelpFileBody(Data, Size);
  if (Fault.empty()) return 0;
  std::fprintf(stderr, "help_file: %s\n", Fault.c_str());
  __builtin_trap();
}
