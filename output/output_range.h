// The output range: which lines a send or print job writes (the whole book, the section,
// the screen or the marked block), chosen on the bottom row. Lines are 1-based and the
// range is inclusive at both ends; RangeFrom above RangeTo writes nothing.
#pragma once

#include <cstdint>

namespace output {
struct Program;
}

namespace output {

struct OutputRange {
  uint16_t RangeFrom = 0;
  uint16_t RangeTo = 0;
  bool MarkedRangeJob = false;  // the marked block: short page headers, no filling
};

// Stops a following mark, then asks for W, S, C or M. PromptKey is 27 when the reader
// cancelled (or chose M with nothing marked) and 0 otherwise; a cancel leaves the range.
void ChooseOutputRange(output::Program& P);
// The notice for M without a marked block; sets PromptKey to 27.
void ReportNothingMarked(output::Program& P);

}  // namespace output
