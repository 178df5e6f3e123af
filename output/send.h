// Sending a range of lines to a plain text file.
#pragma once

#include <cstdint>
#include <string>

namespace viewer {
struct Program;
}

namespace output {

struct SendState {
  uint16_t FirstLineNumber = 1;
  std::string SendFileName;
};

void SendToFile(viewer::Program& P);

}  // namespace output
