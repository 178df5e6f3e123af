// Placeholder bodies until this module is built; its owner replaces this file.
#include "viewer/section_menu.h"

namespace viewer {

void PadMenuEntries(Program&) {}
void SectionMenu(Program&) {}

}  // namespace viewer
