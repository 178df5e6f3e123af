// Memory control block fields: type at 0, owner at 1, size at 3, name at 8.
#include "platform/machine/memory_control_block.h"

namespace platform {

namespace {
constexpr uint16_t NameOffset = 8;
constexpr size_t NameBytes = 8;
}  // namespace

std::string MemoryControlBlock::Name() const {
  std::string Out;
  for (uint16_t I = 0; I < NameBytes; ++I) {
    uint8_t C = Mem_->Byte(Field(uint16_t(NameOffset + I)));
    // A name of eight characters fills the field and has no zero, so the loop bound ends it.
    if (C == 0) break;
    Out.push_back(char(C));
  }
  return Out;
}

void MemoryControlBlock::SetName(std::string_view Name) {
  // All eight bytes are written, so a shorter name leaves nothing of an older one; a longer name
  // is cut.
  for (uint16_t I = 0; I < NameBytes; ++I)
    Mem_->SetByte(Field(uint16_t(NameOffset + I)), I < Name.size() ? uint8_t(Name[I]) : 0);
}

void MemoryControlBlock::Write(uint8_t TypeValue, uint16_t OwnerValue, uint16_t SizeValue,
                               std::string_view NameValue) {
  SetType(TypeValue);
  SetOwner(OwnerValue);
  SetSize(SizeValue);
  // The size word takes bytes 3 and 4, which leaves 5 to 7 before the name.
  for (uint16_t Off = 5; Off < NameOffset; ++Off) Mem_->SetByte(Field(Off), 0);
  SetName(NameValue);
}

}  // namespace platform
