// Placeholder bodies until this module is built; its owner replaces this file.
#include "output/send.h"

namespace output {

void SendToFile(viewer::Program&) {}

}  // namespace output
