// The machine's one megabyte of real-mode address space: conventional memory (640 KiB),
// then the upper area with text video memory at B000h and B800h and the expanded-memory
// page frame. Every access goes through a far pointer; linear addresses wrap at 1 MiB.
// The bytes lie in one host mapping that never moves; whole host pages of it may be mapped
// from a file, copy-on-write.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/units.h"

namespace platform {

constexpr uint32_t AddressSpaceBytes = 0x100000;
constexpr uint32_t ConventionalBytes = 0xA0000;
constexpr Segment MonoVideoSegment{0xB000};
constexpr Segment ColourVideoSegment{0xB800};

class Memory {
 public:
  Memory();
  ~Memory();
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;

  uint8_t Byte(FarPtr P) const { return Bytes_[P.Linear()]; }
  void SetByte(FarPtr P, uint8_t V) { Bytes_[P.Linear()] = V; }
  // Words are little-endian; a word at the top of the address space wraps to 0.
  uint16_t Word(FarPtr P) const;
  void SetWord(FarPtr P, uint16_t V);

  // Bulk copies between host and simulated memory (linear, wrapping at 1 MiB).
  void Read(FarPtr From, void* To, size_t Count) const;
  void Write(FarPtr To, const void* From, size_t Count);
  void Fill(FarPtr To, uint8_t V, size_t Count);

  // Direct view for hot paths (video memory, bank reads). Valid while the Memory lives;
  // the caller keeps Count inside the address space.
  const uint8_t* At(uint32_t Linear) const { return Bytes_ + Linear; }
  uint8_t* At(uint32_t Linear) { return Bytes_ + Linear; }

  // The host's page size: MapFile works in whole pages of it.
  static uint32_t HostPageBytes();
  // Puts Bytes of the open file Fd from FileOffset at Linear, privately: the host loads a
  // page when it is first read, and writes stay in this memory (the file never changes).
  // Linear, Bytes and FileOffset must be whole host pages and the file must hold the
  // range. False, with the memory as it was, when anything does not fit or the host
  // refuses.
  bool MapFile(uint32_t Linear, uint32_t Bytes, int Fd, uint64_t FileOffset);

 private:
  // Zero pages that cost no memory until the program touches them.
  uint8_t* Bytes_;
};

}  // namespace platform
