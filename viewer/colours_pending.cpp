// Placeholder bodies until this module is built; its owner replaces this file.
#include "viewer/colours.h"

namespace viewer {

void ApplyColourScheme(Program&, uint8_t) {}
void ChooseColourScheme(Program&) {}
void SetPromptColour(Program&) {}
void AltCCommand(Program&) {}

}  // namespace viewer
