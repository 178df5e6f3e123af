// Sections and the marked block: the section that holds the top line, the "+" and "-"
// keys, and the block of lines that B anchors and the window's movement extends.
#pragma once

#include <cstdint>

namespace reading {

struct Session;

struct MarkedBlock {
  bool Marking = false;
  bool MarkFollows = false;
  uint16_t MarkAnchor = 0;
  uint16_t MarkFrom = 0;
  uint16_t MarkTo = 0;
  uint16_t SectionIndex = 0;
};

uint16_t CurrentSectionStart(Session& P);
uint16_t CurrentSectionEnd(Session& P);
void UpdateMarkedBlock(Session& P);
void MarkCommand(Session& P);             // B
void NextSectionCommand(Session& P);      // "+"
void PreviousSectionCommand(Session& P);  // "-"

}  // namespace reading
