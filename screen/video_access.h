// The one way the screen layer touches text video memory: the retrace protocol that keeps
// a CGA free of snow, and copies and single words that wrap inside their segment as 16-bit
// offsets do. Nothing here checks bounds beyond keeping inside the 1 MiB address space.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/memory.h"
#include "screen/screen_state.h"

namespace screen {

constexpr uint16_t CgaStatusPort = 0x3DA;

// With interrupts masked, waits on the CGA status port until the display is in a retrace
// in which one access can be made; the caller makes it and then calls EndVideoAccess.
void BeginVideoAccess(Screen& S);
void EndVideoAccess(Screen& S);

// Bytes from P on before its offset or the address space wraps.
size_t ContiguousBytes(platform::FarPtr P);

uint16_t LoadWord(const platform::Memory& Mem, platform::FarPtr P);
void StoreWord(platform::Memory& Mem, platform::FarPtr P, uint16_t Value);
// A plain block move of Words words; each side wraps inside its own segment.
void CopyWords(platform::Memory& Mem, platform::FarPtr Src, platform::FarPtr Dst, uint16_t Words);

}  // namespace screen
