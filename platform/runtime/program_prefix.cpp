/*
 * Reads a program's command tail, environment strings and own path out of simulated memory.
 * EndOfStrings finds where the string list stops; EnvironmentStrings copies what lies before that
 * offset and ProgramPath what follows it. Nothing is cached, so each call reads memory again.
 */
#include "platform/runtime/program_prefix.h"

#include <algorithm>

namespace platform {
namespace {

constexpr uint16_t LargestEnvironment = 0x8000;  // DOS keeps at most 32 KiB
constexpr size_t LargestPath = 128;

}  // namespace

std::string ProgramPrefix::CommandTail() const {
  // 127 characters after the count byte reach offset FFh, the last byte of the 256-byte prefix,
  // whatever the count says.
  uint8_t Count = std::min<uint8_t>(Mem_.Byte(FarPtr(Psp_, Offset(CommandTailAt))), 127);
  std::string Tail;
  for (uint16_t I = 0; I < Count; ++I) {
    char C = char(Mem_.Byte(FarPtr(Psp_, Offset(uint16_t(CommandTailAt + 1 + I)))));
    if (C == '\r') break;
    Tail += C;
  }
  return Tail;
}

// Steps from string to string until one starts with NUL: for "A=1", NUL, "B=2", NUL, NUL, End is
// 9. False when the segment is 0 or no end lies within the limit.
bool ProgramPrefix::EndOfStrings(uint16_t& End) const {
  Segment Env = EnvironmentSegment();
  if (Env.Value == 0) return false;
  uint16_t I = 0;
  while (I < LargestEnvironment) {
    if (Mem_.Byte(FarPtr(Env, Offset(I))) == 0) {
      End = uint16_t(I + 1);
      // An empty environment may be written as two zero bytes before the string count.
      if (I == 0 && Mem_.Word(FarPtr(Env, Offset(1))) != 1 &&
          Mem_.Byte(FarPtr(Env, Offset(1))) == 0)
        End = 2;
      return true;
    }
    while (I < LargestEnvironment && Mem_.Byte(FarPtr(Env, Offset(I))) != 0) ++I;
    ++I;
  }
  return false;
}

std::vector<std::string> ProgramPrefix::EnvironmentStrings() const {
  std::vector<std::string> Strings;
  uint16_t End = 0;
  if (!EndOfStrings(End)) return Strings;
  Segment Env = EnvironmentSegment();
  std::string Current;
  for (uint16_t I = 0; I + 1 < End; ++I) {
    char C = char(Mem_.Byte(FarPtr(Env, Offset(I))));
    if (C != 0) {
      Current += C;
      continue;
    }
    Strings.push_back(std::move(Current));
    Current.clear();
  }
  return Strings;
}

std::string ProgramPrefix::ProgramPath() const {
  uint16_t End = 0;
  if (!EndOfStrings(End)) return {};
  Segment Env = EnvironmentSegment();
  if (Mem_.Word(FarPtr(Env, Offset(End))) == 0) return {};  // no strings follow
  std::string Path;
  for (size_t I = 0; I < LargestPath; ++I) {
    // The path starts after the two-byte count.
    char C = char(Mem_.Byte(FarPtr(Env, Offset(uint16_t(End + 2 + I)))));
    if (C == 0) break;
    Path += C;
  }
  return Path;
}

}  // namespace platform
