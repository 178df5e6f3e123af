// Find and repeat over the whole book or the current section.
#pragma once

#include <cstdint>
#include <string>

namespace viewer {
struct Program;
}

namespace output {

struct SearchState {
  std::string SearchText;
  std::string SearchTextUpper;
  bool GlobalSearch = true;
  uint16_t SearchFrom = 0;
  uint16_t SearchTo = 0;
  uint16_t SearchLine = 1;
  uint16_t LastHitLine = 0;
  uint8_t LastHitPos = 0;
  bool RepeatSearch = false;
};

void FindCommand(viewer::Program& P);

}  // namespace output
