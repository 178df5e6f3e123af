/*
 * Backs the simulated address space with one anonymous host mapping, held from construction to
 * destruction. Word access and the bulk operations turn a far pointer into a linear offset and
 * carry on at 0 past the top. File pages are moved into place over the existing range, so the base
 * address and the pointers handed out by At stay valid.
 */
#include "platform/core/memory.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {

Memory::Memory() {
  void* P =
      mmap(nullptr, AddressSpaceBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (P == MAP_FAILED) std::abort();
  Bytes_ = static_cast<uint8_t*>(P);
}

Memory::~Memory() {
  // Also releases the file pages MapFile moved into this range.
  munmap(Bytes_, AddressSpaceBytes);
}

uint32_t Memory::HostPageBytes() {
  static const uint32_t Page = uint32_t(sysconf(_SC_PAGESIZE));
  return Page;
}

bool Memory::MapFile(uint32_t Linear, uint32_t Bytes, int Fd, uint64_t FileOffset) {
  const uint32_t Page = HostPageBytes();
  // Linear is tested before the subtraction, which therefore cannot wrap; adding Linear and Bytes
  // instead could overflow 32 bits.
  if (Bytes == 0 || Linear % Page != 0 || Bytes % Page != 0 || FileOffset % Page != 0 ||
      Linear >= AddressSpaceBytes || Bytes > AddressSpaceBytes - Linear) {
    return false;
  }
  struct stat File;
  // The size is checked against Bytes first for the same reason. A mapped page wholly past the end
  // of the file would fault when touched.
  if (fstat(Fd, &File) != 0 || !S_ISREG(File.st_mode) || uint64_t(File.st_size) < Bytes ||
      FileOffset > uint64_t(File.st_size) - Bytes) {
    return false;
  }
  // Mapped elsewhere first, so that a refusal leaves the range as it was; the move then
  // replaces the range's pages in one step.
  void* Pages = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE, Fd, off_t(FileOffset));
  if (Pages == MAP_FAILED) return false;
  if (mremap(Pages, Bytes, Bytes, MREMAP_MAYMOVE | MREMAP_FIXED, Bytes_ + Linear) == MAP_FAILED) {
    munmap(Pages, Bytes);
    return false;
  }
  return true;
}

uint16_t Memory::Word(FarPtr P) const {
  uint32_t L = P.Linear();
  // At linear FFFFFh the mask takes the high byte from address 0.
  return uint16_t(Bytes_[L] | (Bytes_[(L + 1) & 0xFFFFF] << 8));
}

void Memory::SetWord(FarPtr P, uint16_t V) {
  uint32_t L = P.Linear();
  Bytes_[L] = uint8_t(V);
  Bytes_[(L + 1) & 0xFFFFF] = uint8_t(V >> 8);
}

void Memory::Read(FarPtr From, void* To, size_t Count) const {
  auto* Out = static_cast<uint8_t*>(To);
  uint32_t L = From.Linear();
  while (Count > 0) {
    // Splits the copy at the top: 20h bytes from FFFF0h go as 10h there and 10h from address 0. A
    // count of zero copies nothing.
    size_t Run = std::min<size_t>(Count, AddressSpaceBytes - L);
    std::memcpy(Out, Bytes_ + L, Run);
    Out += Run;
    Count -= Run;
    L = 0;
  }
}

void Memory::Write(FarPtr To, const void* From, size_t Count) {
  auto* In = static_cast<const uint8_t*>(From);
  uint32_t L = To.Linear();
  while (Count > 0) {
    size_t Run = std::min<size_t>(Count, AddressSpaceBytes - L);
    // memcpy needs From to lie outside the bytes being written.
    std::memcpy(Bytes_ + L, In, Run);
    In += Run;
    Count -= Run;
    L = 0;
  }
}

void Memory::Fill(FarPtr To, uint8_t V, size_t Count) {
  uint32_t L = To.Linear();
  while (Count > 0) {
    size_t Run = std::min<size_t>(Count, AddressSpaceBytes - L);
    std::memset(Bytes_ + L, V, Run);
    Count -= Run;
    L = 0;
  }
}

}  // namespace platform
