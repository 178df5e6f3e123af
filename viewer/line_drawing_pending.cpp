// Placeholder bodies until this module is built; its owner replaces this file.
#include "viewer/line_drawing.h"

namespace viewer {

void DrawLine(Program&, uint16_t, uint8_t) {}
void RedrawText(Program&) {}

}  // namespace viewer
