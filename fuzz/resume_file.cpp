// libFuzzer entry for the resume file; the checks are in resume_file_body.h.
#include "fuzz/resume_file_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (!fuzzing::ResumeFileBody(Data, Size).empty()) __builtin_trap();
  return 0;
}
