/*
 * Sets up low memory as it stands at power-on: a full vector table, the optional expanded-memory
 * driver's entry and name, and one free block up to the top of conventional memory. GetVector and
 * SetVector share the same four-byte entry layout.
 */
#include "platform/dos/dos_low_memory.h"

#include "platform/machine/memory_control_block.h"
#include "platform/pc/pc.h"

namespace platform {

FarPtr GetVector(const Memory& Mem, uint8_t Vector) {
  // Four bytes per vector: 21h lies at 0000:0084, its segment at 0086.
  FarPtr At(Segment(0), Offset(uint16_t(Vector * 4)));
  return FarPtr(Segment(Mem.Word(At + 2)), Offset(Mem.Word(At)));
}

void SetVector(Memory& Mem, uint8_t Vector, FarPtr Handler) {
  FarPtr At(Segment(0), Offset(uint16_t(Vector * 4)));
  Mem.SetWord(At, Handler.Off.Value);
  Mem.SetWord(At + 2, Handler.Seg.Value);
}

void InstallDosLowMemory(Pc& M) {
  for (unsigned V = 0; V < 256; ++V) {
    // DOS owns 20h to 3Fh; the BIOS and the free user vectors point into the ROM.
    bool OfDos = V >= 0x20 && V <= 0x3F;
    FarPtr Handler = OfDos ? FarPtr(DosCodeSegment, Offset(uint16_t(V * 8)))
                           : FarPtr(BiosCodeSegment, Offset(uint16_t(0xE000 + V * 8)));
    SetVector(M.Mem, uint8_t(V), Handler);
  }
  if (M.Profile.EmsKiB != 0) {
    // Must follow the loop, which gives this vector a ROM address.
    SetVector(M.Mem, 0x67, FarPtr(EmsDriverSegment, Offset(0x0040)));
    const char Name[] = "EMMXXXX0";
    M.Mem.Write(FarPtr(EmsDriverSegment, Offset(EmsDeviceHeaderNameOffset)), Name, 8);
  }
  // The size leaves out the paragraph that the control block itself takes.
  MemoryControlBlock Free(M.Mem, FirstMcbSegment);
  Free.Write(McbLast, McbOwnerFree,
             uint16_t(ConventionalTopSegment.Value - FirstMcbSegment.Value - 1));
}

}  // namespace platform
