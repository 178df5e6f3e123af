// Placeholder bodies until this module is built; its owner replaces this file.
#include "output/output_range.h"

namespace output {

void ChooseOutputRange(viewer::Program&) {}

}  // namespace output
