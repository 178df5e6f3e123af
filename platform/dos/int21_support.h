// What every INT 21h handler does with registers: names from DS:DX, results in AX with
// the carry flag clear, or a DOS error code in AX with the carry flag set.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/memory.h"
#include "platform/core/registers.h"

namespace platform {

// An ASCIIZ string in simulated memory, at most Max characters.
std::string ReadAsciiz(const Memory& Mem, FarPtr From, size_t Max = 128);
// Writes Text and a NUL, at most Size bytes in all.
void WriteAsciiz(Memory& Mem, FarPtr To, const std::string& Text, size_t Size);

inline FarPtr DsDx(const Registers& R) {
  return FarPtr(Segment(R.DS), Offset(R.DX));
}
inline FarPtr DsSi(const Registers& R) {
  return FarPtr(Segment(R.DS), Offset(R.SI));
}

inline void Succeed(Registers& R) {
  R.SetCarry(false);
}
inline void Fail(Registers& R, uint16_t Code) {
  R.AX = Code;
  R.SetCarry(true);
}
// Sets AX to Value on success, to the code on failure.
inline void Answer(Registers& R, uint16_t Code, uint16_t Value) {
  if (Code != 0) return Fail(R, Code);
  R.AX = Value;
  Succeed(R);
}

}  // namespace platform
