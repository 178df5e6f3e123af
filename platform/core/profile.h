// The machine a run simulates: display adapter and monitor, starting text mode and rows,
// expanded memory, drive C:'s host root, the printer target. Settings fill it in from
// the environment; tests build it directly.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class DisplayProfile : uint8_t {
  VgaColour,
  VgaMono,
  EgaColour,
  EgaMono,
  McgaColour,
  McgaMono,
  Cga,
  Mda,
  NoDisplay,
};

struct MachineProfile {
  DisplayProfile Display = DisplayProfile::VgaColour;
  // BIOS video mode at power-on; 0 means the adapter's usual text mode (7 on MDA and the
  // mono profiles' monochrome text, else 3).
  uint8_t StartMode = 0;
  // Text rows at start: 25, 43 (EGA, VGA) or 50 (VGA).
  uint8_t StartRows = 25;
  // Expanded memory in KiB; 0 means no driver.
  uint32_t EmsKiB = 4096;
  // Host directory that is the root of drive C:.
  std::string DriveCRoot = "/";
  // Host file or device that LPT1 writes to; empty means the printer is not ready.
  std::string PrinterTarget;
  // Drive letters (besides C:) that are floppies, for allocation information.
  std::string FloppyDrives;
};

}  // namespace platform
