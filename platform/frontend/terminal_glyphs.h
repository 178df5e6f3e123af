// How each code page 437 glyph reaches the terminal: the bytes sent for it, and whether
// they go in the terminal's alternate character set (its line drawing). In a UTF-8 locale
// every glyph is its UTF-8 form; in any other a glyph the locale's character set has is
// sent in it, the line drawing it lacks through the alternate set, the rest as the
// nearest ASCII. Chosen once at start-up; the screen writer tracks the set in force.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::terminal {

struct GlyphEncoding {
  std::array<std::string, 256> Bytes;
  std::array<uint8_t, 256> Sizes{};   // of Bytes, for the screen writer's floors
  std::array<bool, 256> Alternate{};  // sent between EnterAlternate and LeaveAlternate
  bool UsesAlternate = false;
  std::string EnterAlternate;  // smacs
  std::string LeaveAlternate;  // rmacs

  // Codes as plain text, where no character set can be switched (a glyph of the
  // alternate set as its nearest ASCII).
  std::string PlainText(std::string_view Codes) const;
};

// Every glyph as UTF-8.
std::shared_ptr<const GlyphEncoding> Utf8Glyphs();

// A character's bytes in a character set, false where the set has no single-column form.
using CharsetConverter = std::function<bool(char32_t, std::string&)>;

// The encoding for a character set that is not UTF-8. Acsc is the terminal's map of line
// drawing characters (terminfo acsc: pairs of the VT100 character and the terminal's);
// the alternate set is used only when Acsc, EnterAlternate and LeaveAlternate are given.
GlyphEncoding CharsetGlyphs(const CharsetConverter& Convert, std::string_view Acsc,
                            std::string_view EnterAlternate, std::string_view LeaveAlternate);

// The encoding for the locale the environment names (LC_ALL, LC_CTYPE, LANG), with the
// terminal's alternate set as its description gives it.
std::shared_ptr<const GlyphEncoding> LocaleGlyphs(std::string_view Acsc,
                                                  std::string_view EnterAlternate,
                                                  std::string_view LeaveAlternate);

}  // namespace platform::terminal
