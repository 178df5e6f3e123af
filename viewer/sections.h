// Sections and the marked block: the section that holds the top line, the "+" and "-"
// keys, and the block of lines that B anchors and the window's movement extends.
#pragma once

#include <cstdint>

namespace viewer {

struct Program;

struct MarkedBlock {
  bool Marking = false;
  bool MarkFollows = false;
  uint16_t MarkAnchor = 0;
  uint16_t MarkFrom = 0;
  uint16_t MarkTo = 0;
  uint16_t SectionIndex = 0;
};

uint16_t CurrentSectionStart(Program& P);
uint16_t CurrentSectionEnd(Program& P);
void UpdateMarkedBlock(Program& P);
void MarkCommand(Program& P);             // B
void NextSectionCommand(Program& P);      // "+"
void PreviousSectionCommand(Program& P);  // "-"

}  // namespace viewer
