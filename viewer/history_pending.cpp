// Placeholder bodies until this module is built; its owner replaces this file.
#include "viewer/history.h"

namespace viewer {

void CapturePosition(const Program&, Position&) {}
void PushPosition(Program&) {}
void GoBack(Program&) {}
void BookmarkCommand(Program&) {}
void ReturnToBookmarkCommand(Program&) {}
void BackCommand(Program&) {}

}  // namespace viewer
