// What lies in memory below the first memory control block: the interrupt vector table at
// 0000:0000 (far pointers, offset then segment), DOS's own data with the media descriptor
// bytes of the drives, and the expanded-memory driver with its device header. The vectors
// are addresses only; the services themselves are the Pc's handler table.
#pragma once

#include <cstdint>

#include "platform/core/memory.h"

namespace platform {

class Pc;

constexpr Segment DosDataSegment{0x0070};
constexpr uint16_t MediaTableOffset = 0x0100;  // one byte per drive, A: first
constexpr Segment DosCodeSegment{0x0100};
constexpr Segment EmsDriverSegment{0x0680};
constexpr uint16_t EmsDeviceHeaderNameOffset = 0x000A;
constexpr Segment BiosCodeSegment{0xF000};

FarPtr GetVector(const Memory& Mem, uint8_t Vector);
void SetVector(Memory& Mem, uint8_t Vector, FarPtr Handler);

// At power-on: the vectors of the BIOS, DOS and, when the profile has expanded memory, its
// driver; all memory from the first control block on one free block.
void InstallDosLowMemory(Pc& M);

}  // namespace platform
