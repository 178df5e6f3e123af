// Code page 437, the character set of the screen and the book: each code's glyph as a
// Unicode character, and the way back for the characters that have a code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The glyph shown for a character code (codes 0 and 255 show as blanks).
char32_t Cp437Glyph(uint8_t Code);
// The code of a Unicode character in text (the control glyphs of codes 1 to 31 are not
// text); false when the character has no code page 437 form.
bool Cp437FromUnicode(char32_t Ch, uint8_t& Code);
// The printable ASCII character nearest to a code's glyph, for output that has nothing
// better: its own character for 20h to 7Eh, a blank for the blanks, an unaccented letter,
// "-", "|" and "+" for line drawing, "." ":" "#" for the shades and blocks.
char Cp437NearestAscii(uint8_t Code);
// Glyphs of a run of codes as UTF-8.
std::string Cp437ToUtf8(std::string_view Codes);
void AppendUtf8(std::string& Out, char32_t Ch);

}  // namespace platform
