// Placeholder bodies until this module is built; its owner replaces this file.
#include "output/print.h"

namespace output {

void PrinterDeviceInit(viewer::Program&) {}
void PrintCommand(viewer::Program&) {}

}  // namespace output
