// Placeholder bodies until this module is built; its owner replaces this file.
#include "viewer/sections.h"

namespace viewer {

uint16_t CurrentSectionStart(Program&) { return 1; }
uint16_t CurrentSectionEnd(Program&) { return 1; }
void UpdateMarkedBlock(Program&) {}
void MarkCommand(Program&) {}
void NextSectionCommand(Program&) {}
void PreviousSectionCommand(Program&) {}

}  // namespace viewer
