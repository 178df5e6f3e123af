/*
 * Times single accesses to the display's retrace and moves words through simulated memory. A
 * caller brackets one access with BeginVideoAccess, which returns with interrupts disabled, and
 * EndVideoAccess, which enables them. CopyWords does no waiting itself.
 */
#include "screen/video_access.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/pc.h"

namespace screen {

void BeginVideoAccess(Screen& S) {
  platform::Pc& M = *S.Machine;
  M.DisableInterrupts();
  for (;;) {
    uint8_t Status = M.PortIn(CgaStatusPort);
    if (Status & 0x08) return;    // vertical retrace: time enough
    if (Status & 0x01) continue;  // a retrace that may be ending: look again
    // Bit 0 was seen clear, so its next rise marks the start of a retrace, not its tail.
    while ((M.PortIn(CgaStatusPort) & 0x01) == 0) {
    }
    return;  // the next retrace has just begun
  }
}

void EndVideoAccess(Screen& S) {
  S.Machine->EnableInterrupts();
}

size_t ContiguousBytes(platform::FarPtr P) {
  return std::min<size_t>(0x10000u - P.Off.Value, platform::AddressSpaceBytes - P.Linear());
}

uint16_t LoadWord(const platform::Memory& Mem, platform::FarPtr P) {
  return uint16_t(Mem.Byte(P) | (Mem.Byte(P + 1) << 8));
}

void StoreWord(platform::Memory& Mem, platform::FarPtr P, uint16_t Value) {
  Mem.SetByte(P, uint8_t(Value));
  Mem.SetByte(P + 1, uint8_t(Value >> 8));
}

void CopyWords(platform::Memory& Mem, platform::FarPtr Src, platform::FarPtr Dst, uint16_t Words) {
  size_t Left = Words;
  while (Left > 0) {
    // The longest stretch in which neither side wraps: with Src at offset FFFCh it is at most 2
    // words, and the next round reads from offset 0.
    size_t Run = std::min({Left, ContiguousBytes(Src) / 2, ContiguousBytes(Dst) / 2});
    // At offset FFFFh one byte is left, which halves to 0; without this branch the loop would
    // never advance.
    if (Run == 0) {  // a word that straddles a wrap
      StoreWord(Mem, Dst, LoadWord(Mem, Src));
      Run = 1;
    } else {
      std::memmove(Mem.At(Dst.Linear()), Mem.At(Src.Linear()), Run * 2);
    }
    Left -= Run;
    Src = Src + uint16_t(Run * 2);
    Dst = Dst + uint16_t(Run * 2);
  }
}

}  // namespace screen
