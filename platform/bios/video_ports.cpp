// The display adapter's mode-control and status ports (3D8h/3DAh on colour-addressed
// adapters, 3B8h/3BAh on monochrome ones). The status port runs through a fixed cycle of
// 16 reads, so every retrace wait ends within a few reads:
//   reads 0-11  display lines: bit 0 (retrace) set on every third read (2, 5, 8, 11);
//   reads 12-15 vertical retrace: bits 0 and 3 set.
#include "platform/bios/adapter.h"
#include "platform/bios/bios.h"
#include "platform/bios/services.h"
#include "platform/pc/pc.h"

namespace platform {

namespace {

constexpr uint32_t StatusCycle = 16;
constexpr uint32_t VerticalRetraceFrom = 12;

uint8_t ReadStatus(Pc& M, uint16_t) {
  uint32_t Phase = M.Video.StatusReads++ % StatusCycle;
  if (Phase >= VerticalRetraceFrom) return 0x09;
  return Phase % 3 == 2 ? 0x01 : 0x00;
}

// Bit 5 of the mode-control register chooses blinking over bright backgrounds on the
// adapters where this register is the real one (CGA, MCGA, MDA); on an EGA or VGA the
// write is kept but the attribute controller decides.
void WriteModeControl(Pc& M, uint16_t, uint8_t Value) {
  M.Video.CgaModeControl = Value;
  const AdapterTraits& T = TraitsOf(M.Profile.Display);
  if (!T.HasEgaBios()) M.Video.BlinkEnabled = (Value & 0x20) != 0;
  SyncBiosDataArea(M);
}

}  // namespace

void InstallVideoPorts(Pc& M) {
  const AdapterTraits& T = TraitsOf(M.Profile.Display);
  M.SetPortHandlers(T.ModeControlPort(), nullptr, WriteModeControl);
  M.SetPortHandlers(T.StatusPort(), ReadStatus, nullptr);
}

}  // namespace platform
