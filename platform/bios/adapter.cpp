// The profile table. "No display" is a VGA BIOS that reports display code 00h, so every
// probe answers and the screen still works in colour text.
#include "platform/bios/adapter.h"

#include <array>

namespace platform {

namespace {

constexpr std::array<AdapterTraits, 9> Table = {{
    {AdapterFamily::Vga, false, 0x08, 3},   // VgaColour
    {AdapterFamily::Vga, true, 0x07, 7},    // VgaMono
    {AdapterFamily::Ega, false, 0x04, 3},   // EgaColour
    {AdapterFamily::Ega, true, 0x05, 7},    // EgaMono
    {AdapterFamily::Mcga, false, 0x0C, 3},  // McgaColour
    {AdapterFamily::Mcga, true, 0x0B, 3},   // McgaMono: no mode 7 on an MCGA
    {AdapterFamily::Cga, false, 0x02, 3},   // Cga
    {AdapterFamily::Mda, true, 0x01, 7},    // Mda
    {AdapterFamily::Vga, false, 0x00, 3},   // NoDisplay
}};

}  // namespace

const AdapterTraits& TraitsOf(DisplayProfile Display) {
  auto Index = static_cast<size_t>(Display);
  return Table[Index < Table.size() ? Index : 0];
}

bool AdapterTraits::SupportsMode(uint8_t Mode) const {
  bool ColourText = Mode <= 3;
  switch (Family) {
    case AdapterFamily::Mda:
      return Mode == 7;
    case AdapterFamily::Cga:
    case AdapterFamily::Mcga:
      return ColourText;
    case AdapterFamily::Ega:
      // The EGA drives either a colour or a monochrome monitor, never both kinds of mode.
      return MonoMonitor ? Mode == 7 : ColourText;
    case AdapterFamily::Vga:
      return ColourText || Mode == 7;
  }
  return false;
}

bool AdapterTraits::SupportsStartRows(uint8_t Rows) const {
  if (Rows == 25) return true;
  if (Rows == 43) return HasEgaBios();
  if (Rows == 50) return Family == AdapterFamily::Vga;
  return false;
}

uint8_t ColumnsOfMode(uint8_t Mode) {
  switch (Mode) {
    case 0x00:
    case 0x01:
    case 0x04:
    case 0x05:
    case 0x0D:
    case 0x13:
      return 40;
    default:
      return 80;
  }
}

uint8_t ModeControlOfMode(uint8_t Mode) {
  switch (Mode) {
    case 0:
      return 0x2C;
    case 1:
      return 0x28;
    case 2:
      return 0x2D;
    default:
      return 0x29;
  }
}

}  // namespace platform
