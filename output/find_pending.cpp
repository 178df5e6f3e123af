// Placeholder bodies until this module is built; its owner replaces this file.
#include "output/find.h"

namespace output {

void FindCommand(viewer::Program&) {}

}  // namespace output
