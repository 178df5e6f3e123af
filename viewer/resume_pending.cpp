// Placeholder bodies until this module is built; its owner replaces this file.
#include "viewer/resume.h"

namespace viewer {

std::string ResumeFileName(Program&) { return {}; }
bool ReadResume(Program&) { return false; }
void SaveResume(Program&, ExitKind) {}
void NoteIoResult(Program&) {}

}  // namespace viewer
