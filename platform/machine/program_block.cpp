// Placeholder bodies; the machine room replaces this file.
#include "platform/machine/program_block.h"

namespace platform {

void ProgramBlock::Load(const ProgramImage&) {}
FarPtr ProgramBlock::HeapAlloc(uint16_t) { return {}; }
void ProgramBlock::HeapFree(FarPtr, uint16_t) {}
uint16_t ProgramBlock::HeapMaxAvail() const { return 0; }

}  // namespace platform
