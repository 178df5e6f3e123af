// The glyph tables. Line drawing here is the box characters, the shades and the full
// block (B0h to DFh): the VT100 alternate set has single lines only, so double and mixed
// lines take the single line of the same shape, which keeps frames joined up.
#include "platform/frontend/terminal_glyphs.h"

#include "platform/text/cp437.h"

namespace platform::terminal {

namespace {

// The VT100 line drawing character of each code from B0h to DFh (a blank: none).
constexpr std::string_view LineDrawing =
    "aaaxuuukkuxkjjjk"   // B0h: shades, then the right tees and corners
    "mvwtqnttmlvwtqnv"   // C0h
    "vwwmmllnnjl0    ";  // D0h: the full block, then the half blocks
static_assert(LineDrawing.size() == 48);

char VtLineDrawing(uint8_t Code) {
  const char Vt = Code >= 0xB0 && Code <= 0xDF ? LineDrawing[Code - 0xB0] : ' ';
  return Vt == ' ' ? '\0' : Vt;
}

// The terminal's character for a VT100 line drawing character ('\0': it has none).
char AcsCharacter(std::string_view Acsc, char Vt) {
  for (size_t I = 0; I + 1 < Acsc.size(); I += 2) {
    if (Acsc[I] == Vt) return Acsc[I + 1];
  }
  return '\0';
}

}  // namespace

std::string GlyphEncoding::PlainText(std::string_view Codes) const {
  std::string Out;
  Out.reserve(Codes.size());
  for (unsigned char C : Codes) {
    if (Alternate[C]) {
      Out += Cp437NearestAscii(C);
    } else {
      Out += Bytes[C];
    }
  }
  return Out;
}

std::shared_ptr<const GlyphEncoding> Utf8Glyphs() {
  static const std::shared_ptr<const GlyphEncoding> Table = [] {
    auto G = std::make_shared<GlyphEncoding>();
    for (int Code = 0; Code < 256; ++Code) {
      AppendUtf8(G->Bytes[size_t(Code)], Cp437Glyph(uint8_t(Code)));
      G->Sizes[size_t(Code)] = uint8_t(G->Bytes[size_t(Code)].size());
    }
    return std::shared_ptr<const GlyphEncoding>(std::move(G));
  }();
  return Table;
}

GlyphEncoding CharsetGlyphs(const CharsetConverter& Convert, std::string_view Acsc,
                            std::string_view EnterAlternate, std::string_view LeaveAlternate) {
  GlyphEncoding G;
  const bool HasAlternate = !Acsc.empty() && !EnterAlternate.empty() && !LeaveAlternate.empty();
  G.EnterAlternate = EnterAlternate;
  G.LeaveAlternate = LeaveAlternate;
  for (int I = 0; I < 256; ++I) {
    const auto Code = uint8_t(I);
    const char32_t Glyph = Cp437Glyph(Code);
    std::string& Out = G.Bytes[size_t(I)];
    if (Glyph < 0x80) {
      Out = std::string(1, char(Glyph));
      continue;
    }
    if (Convert && Convert(Glyph, Out) && !Out.empty()) continue;
    Out.clear();
    const char Vt = VtLineDrawing(Code);
    const char Acs = HasAlternate && Vt != '\0' ? AcsCharacter(Acsc, Vt) : '\0';
    if (Acs != '\0') {
      Out = std::string(1, Acs);
      G.Alternate[size_t(I)] = true;
      G.UsesAlternate = true;
      continue;
    }
    Out = std::string(1, Cp437NearestAscii(Code));
  }
  for (int I = 0; I < 256; ++I) G.Sizes[size_t(I)] = uint8_t(G.Bytes[size_t(I)].size());
  return G;
}

}  // namespace platform::terminal
