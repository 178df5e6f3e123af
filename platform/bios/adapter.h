// What each display profile's adapter and BIOS can do: which video functions answer,
// which text modes and row counts exist, where its ports lie. Everything the BIOS and
// the ports decide by adapter comes from this one table.
#pragma once

#include <cstdint>

#include "platform/core/profile.h"

namespace platform {

enum class AdapterFamily : uint8_t { Mda, Cga, Ega, Mcga, Vga };

struct AdapterTraits {
  AdapterFamily Family = AdapterFamily::Vga;
  bool MonoMonitor = false;
  uint8_t DisplayCode = 0x08;  // active display code of INT 10h 1A00h
  uint8_t StartMode = 3;       // text mode at power-on

  bool HasEgaBios() const { return Family == AdapterFamily::Ega || Family == AdapterFamily::Vga; }
  // INT 10h 1Ah (display combination).
  bool HasDisplayCombination() const {
    return Family == AdapterFamily::Vga || Family == AdapterFamily::Mcga;
  }
  // INT 10h 1Ch (video state buffer).
  bool HasStateBuffer() const { return Family == AdapterFamily::Vga; }
  // INT 10h 12h with BL = 32h (video addressing).
  bool HasVideoAddressing() const {
    return Family == AdapterFamily::Vga || Family == AdapterFamily::Mcga;
  }
  // INT 10h 1003h (blink or intensity).
  bool HasBlinkToggle() const {
    return Family != AdapterFamily::Mda && Family != AdapterFamily::Cga;
  }
  // Rows that the 8x8 font gives (350 lines on an EGA, 400 on a VGA); 0: no font loading.
  uint8_t Font8x8Rows() const {
    return Family == AdapterFamily::Ega ? 43 : Family == AdapterFamily::Vga ? 50 : 0;
  }
  bool SupportsMode(uint8_t Mode) const;
  // Rows a text mode can start with: 25, 43 (EGA, VGA in 350-line mode), 50 (VGA).
  bool SupportsStartRows(uint8_t Rows) const;
  // The mono-addressed adapters answer at 3B8h/3BAh, the others at 3D8h/3DAh.
  bool MonoPorts() const { return MonoMonitor && Family != AdapterFamily::Mcga; }
  uint16_t ModeControlPort() const { return MonoPorts() ? 0x3B8 : 0x3D8; }
  uint16_t StatusPort() const { return MonoPorts() ? 0x3BA : 0x3DA; }
  uint16_t CrtcPort() const { return MonoPorts() ? 0x3B4 : 0x3D4; }
};

const AdapterTraits& TraitsOf(DisplayProfile Display);

// Text columns of a BIOS mode: 40 in modes 0 and 1, else 80.
uint8_t ColumnsOfMode(uint8_t Mode);
// The mode-control register value a mode set leaves (blink on).
uint8_t ModeControlOfMode(uint8_t Mode);

}  // namespace platform
