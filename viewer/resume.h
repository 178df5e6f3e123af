// The resume file: one 69-byte record beside the program file that carries the history,
// the bookmark and the colour scheme from one run to the next. Every failure is silent.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "reading/history.h"

namespace viewer {

struct Program;

enum ExitKind : uint8_t { ExitFromText = 0, ExitFromMenu = 1 };

struct ResumeState {
  bool ResumeLoaded = false;
};

// The record as it lies in the file, words little-endian: ExitKind at 0, SlotCount at 1,
// ten History slots of three words from 2, the Bookmark at 62, SchemeNumber at 68.
constexpr uint16_t ResumeRecordBytes = 69;
using ResumeBytes = std::array<uint8_t, ResumeRecordBytes>;

struct ResumeRecord {
  uint8_t Exit = ExitFromText;  // any value may come from a damaged file
  uint8_t SlotCount = 10;
  std::array<reading::Position, 10> History{};
  reading::Position Bookmark;
  uint8_t SchemeNumber = 0;
};

ResumeBytes EncodeResumeRecord(const ResumeRecord& R);
ResumeRecord DecodeResumeRecord(std::span<const uint8_t, ResumeRecordBytes> Bytes);

// The program file's DOS path up to and including the first "." of its file name, then
// "|||"; just "|||" when the file name has no ".".
std::string ResumeFileName(Program& P);
// Reads the record at start-up, restores what it holds and asks whether to continue;
// true when the reader continues where the last run ended.
bool ReadResume(Program& P);
void SaveResume(Program& P, ExitKind Kind);

}  // namespace viewer
