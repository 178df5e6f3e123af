// Placeholder bodies until this module is built; its owner replaces this file.
#include "output/questions.h"

namespace output {

void ClearBottomRow(viewer::Program&) {}
std::string AskText(viewer::Program&, std::string_view, std::string_view Initial) { return std::string(Initial); }
void AskYesNo(viewer::Program&, std::string_view, bool&) {}

}  // namespace output
