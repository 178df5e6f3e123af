/*
 * Copies zero-terminated strings between simulated memory and std::string, one byte at a time and
 * within a limit.
 */
#include "platform/dos/int21_support.h"

#include <algorithm>

namespace platform {

std::string ReadAsciiz(const Memory& Mem, FarPtr From, size_t Max) {
  std::string S;
  // Without a NUL in the first Max bytes the string is cut there, and no error is raised.
  for (size_t I = 0; I < Max; ++I) {
    uint8_t C = Mem.Byte(From + uint16_t(I));
    if (C == 0) break;
    S += char(C);
  }
  return S;
}

void WriteAsciiz(Memory& Mem, FarPtr To, const std::string& Text, size_t Size) {
  if (Size == 0) return;
  // One byte is held back for the NUL, so a Size of 64 leaves room for 63 characters.
  size_t N = std::min(Text.size(), Size - 1);
  for (size_t I = 0; I < N; ++I) Mem.SetByte(To + uint16_t(I), uint8_t(Text[I]));
  Mem.SetByte(To + uint16_t(N), 0);
}

}  // namespace platform
