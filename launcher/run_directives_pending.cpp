// Placeholder bodies until this module is built; its owner replaces this file.
#include "launcher/run_directives.h"

namespace launcher {

void SelectAndRun(viewer::Program&) {}

}  // namespace launcher
