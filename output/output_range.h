// The output range: which lines a send or print job writes (the whole book, the section,
// the screen or the marked block).
#pragma once

#include <cstdint>

namespace viewer {
struct Program;
}

namespace output {

struct OutputRange {
  uint16_t RangeFrom = 0;
  uint16_t RangeTo = 0;
  bool MarkedRangeJob = false;
};

void ChooseOutputRange(viewer::Program& P);

}  // namespace output
