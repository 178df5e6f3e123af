// The disk transfer area as file search fills it, read and written through named fields:
// 21 bytes that keep the search's place, then the entry found: attribute, packed time and
// date, size and the name (up to 12 characters and a NUL).
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/memory.h"

namespace platform {

class FindRecord {
 public:
  static constexpr uint16_t Bytes = 43;

  FindRecord(Memory& Mem, FarPtr At) : Mem_(&Mem), At_(At) {}

  // The search's place: a tag that tells this search from older ones, and its slot.
  uint16_t SearchTag() const { return Mem_->Word(At_ + TagAt); }
  uint16_t SearchSlot() const { return Mem_->Word(At_ + SlotAt); }
  void SetSearch(uint16_t Tag, uint16_t Slot) {
    Mem_->Fill(At_, 0, ReservedBytes);
    Mem_->SetWord(At_ + TagAt, Tag);
    Mem_->SetWord(At_ + SlotAt, Slot);
  }

  uint8_t Attribute() const { return Mem_->Byte(At_ + AttributeAt); }
  uint16_t Time() const { return Mem_->Word(At_ + TimeAt); }
  uint16_t Date() const { return Mem_->Word(At_ + DateAt); }
  // Date in the high word, time in the low one, as a packed DOS date and time.
  uint32_t DateTime() const { return uint32_t(Date()) << 16 | Time(); }
  uint32_t Size() const {
    return uint32_t(Mem_->Word(At_ + SizeAt + 2)) << 16 | Mem_->Word(At_ + SizeAt);
  }
  std::string Name() const;

  void SetEntry(uint8_t Attribute, uint32_t DateTime, uint32_t Size, const std::string& Name);

 private:
  static constexpr uint16_t ReservedBytes = 21;
  static constexpr uint16_t TagAt = 0;
  static constexpr uint16_t SlotAt = 2;
  static constexpr uint16_t AttributeAt = 21;
  static constexpr uint16_t TimeAt = 22;
  static constexpr uint16_t DateAt = 24;
  static constexpr uint16_t SizeAt = 26;
  static constexpr uint16_t NameAt = 30;
  static constexpr uint16_t NameBytes = 13;

  Memory* Mem_;
  FarPtr At_;
};

// A host time (seconds since the epoch) as a packed DOS date and time in local time,
// held to the years 1980 to 2107 that the format has.
uint32_t PackedDosDateTime(int64_t HostSeconds);

}  // namespace platform
