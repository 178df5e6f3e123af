#include "platform/core/memory.h"

#include <algorithm>
#include <cstring>

namespace platform {

Memory::Memory() : Bytes_(static_cast<uint8_t*>(std::calloc(AddressSpaceBytes, 1))) {
  if (!Bytes_) std::abort();
}

uint16_t Memory::Word(FarPtr P) const {
  uint32_t L = P.Linear();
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
    size_t Run = std::min<size_t>(Count, AddressSpaceBytes - L);
    std::memcpy(Out, Bytes_.get() + L, Run);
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
    std::memcpy(Bytes_.get() + L, In, Run);
    In += Run;
    Count -= Run;
    L = 0;
  }
}

void Memory::Fill(FarPtr To, uint8_t V, size_t Count) {
  uint32_t L = To.Linear();
  while (Count > 0) {
    size_t Run = std::min<size_t>(Count, AddressSpaceBytes - L);
    std::memset(Bytes_.get() + L, V, Run);
    Count -= Run;
    L = 0;
  }
}

}  // namespace platform
