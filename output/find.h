// Find and repeat over the whole book or the section that holds the top line. A new search
// asks for the text and the range; a repeat goes on one character after the start of the
// last hit, in the range of the last new search. Lines are 1-based; positions in a line are
// 1-based positions in its plain text (codes left out).
#pragma once

#include <cstdint>
#include <string>

namespace output {
struct Program;
}

namespace output {

struct SearchState {
  std::string SearchText;       // as typed
  std::string SearchTextUpper;  // a to z upper-cased
  bool GlobalSearch = true;
  uint16_t SearchFrom = 0;
  uint16_t SearchTo = 0;
  uint16_t SearchLine = 1;   // the line being examined; after a hit, the hit's screen row
  uint16_t LastHitLine = 0;  // 0: nothing found yet
  uint8_t LastHitPos = 0;
  bool RepeatSearch = false;  // set by the command loop for the length of a repeat
};

// F (RepeatSearch false) and R, Enter, Ctrl+L (RepeatSearch true).
void FindCommand(output::Program& P);
// The failure text for RepeatSearch and GlobalSearch, centred on the bottom row.
void ShowSearchFailed(output::Program& P);

}  // namespace output
