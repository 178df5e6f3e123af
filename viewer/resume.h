// The resume file: one 69-byte record beside the program file that carries the history,
// the bookmark and the colour scheme from one run to the next. Every failure is silent.
#pragma once

#include <cstdint>
#include <string>

namespace viewer {

struct Program;

enum ExitKind : uint8_t { ExitFromText = 0, ExitFromMenu = 1 };

struct ResumeState {
  bool ResumeLoaded = false;
  bool IoFailed = false;
};

std::string ResumeFileName(Program& P);
// Reads the record at start-up, restores what it holds and asks whether to continue;
// true when the reader continues where the last run ended.
bool ReadResume(Program& P);
void SaveResume(Program& P, ExitKind Kind);
void NoteIoResult(Program& P);

}  // namespace viewer
