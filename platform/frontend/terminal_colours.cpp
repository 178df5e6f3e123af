// Attribute bytes to terminal looks. Colour adapters: background high nibble, foreground
// low nibble, bit 7 blink or bright background. The monochrome display knows only normal,
// intense, underline, reverse and blank, each optionally blinking.
#include "platform/frontend/terminal_colours.h"

#include <array>

namespace platform::terminal {

namespace {

// PC order: black, blue, green, cyan, red, magenta, brown, light grey.
constexpr std::array<uint8_t, 8> PcToHost = {0, 4, 2, 6, 1, 5, 3, 7};

CellLook MonochromeLook(uint8_t Attribute, bool BrightBackgrounds) {
  CellLook L;
  L.Coloured = false;
  const uint8_t Fg = Attribute & 0x07;
  const uint8_t Bg = (Attribute >> 4) & 0x07;
  L.Blink = !BrightBackgrounds && (Attribute & 0x80) != 0;
  if (Fg == 0 && Bg == 0) {
    L.Hidden = true;  // 00h, 08h, 80h, 88h: nothing shows
    L.Blink = false;
    return L;
  }
  if (Fg == 0 && Bg == 7) {
    L.Reverse = true;
    L.Bold = (Attribute & 0x08) != 0;
    return L;
  }
  L.Underline = Fg == 1;
  L.Bold = (Attribute & 0x08) != 0;
  return L;
}

}  // namespace

uint8_t HostColour(uint8_t PcColour) {
  return PcToHost[PcColour & 7];
}

CellLook LookOf(uint8_t Attribute, const LookMode& Mode) {
  if (Mode.Monochrome) return MonochromeLook(Attribute, Mode.BrightBackgrounds);
  CellLook L;
  const uint8_t Fg = Attribute & 0x0F;
  const uint8_t Bg =
      Mode.BrightBackgrounds ? uint8_t(Attribute >> 4) : uint8_t((Attribute >> 4) & 7);
  L.Blink = !Mode.BrightBackgrounds && (Attribute & 0x80) != 0;
  if (Mode.Colours <= 0) {
    // No colours: light backgrounds as reverse video, bright foregrounds as bold.
    L.Coloured = false;
    L.Hidden = (Fg & 7) == (Bg & 7) && (Fg & 8) == 0;
    L.Reverse = (Bg & 7) != 0;
    L.Bold = (Fg & 8) != 0;
    return L;
  }
  const bool Sixteen = Mode.Colours >= 16;
  L.Fg = uint8_t(HostColour(Fg) + (Sixteen && (Fg & 8) ? 8 : 0));
  L.Bold = !Sixteen && (Fg & 8) != 0;
  L.Bg = uint8_t(HostColour(Bg) + (Sixteen && (Bg & 8) ? 8 : 0));
  return L;
}

}  // namespace platform::terminal
