// Placeholder bodies until this module is built; its owner replaces this file.
#include "viewer/info_help.h"

namespace viewer {

void FindHelpFile(Program&) {}
void ShowInfo(Program&) {}
void ShowHelp(Program&) {}

}  // namespace viewer
