// Placeholder bodies until this module is built; its owner replaces this file.
#include "launcher/swap_engine.h"

namespace launcher {

void SwapEngineInit(viewer::Program&) {}
bool PrepareSwap(viewer::Program&, uint32_t, const std::string&) { return false; }
uint16_t RunSwapped(viewer::Program&, std::string&, std::string&) { return 1; }
void ReleaseSwap(viewer::Program&) {}

}  // namespace launcher
