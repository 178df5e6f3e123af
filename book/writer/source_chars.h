// Characters of a book source: UTF-8 decoding, code page 437 forms, and the in-line markup of
// a text line ({b}, {/b}, {i}, {/i}, {u}, {/u}, {page}, {ff}, {tab}, {{ and {#hh}). Every
// function reports a refusal as a message without a place; the caller adds "file:line: ".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace book {

// The code points of a UTF-8 text; false (with a message) on a malformed sequence.
bool DecodeUtf8(std::string_view Text, std::u32string& Out, std::string& Error);

// The code of a character shown as it is (header strings and colour cells): text characters
// and also the glyphs of the control codes 1 to 31.
bool GlyphCode(char32_t Ch, uint8_t& Code);

// A header string: every character in its glyph code.
bool GlyphString(std::u32string_view Text, std::string& Out, std::string& Error);

// A text line's markup into its bytes. The glyphs of the control codes give their codes,
// except where the code means something in a line (an attribute, tab, form feed, line end,
// ESC or PageBreakChar): those are refused, saying what to write instead.
bool TextLineBytes(std::u32string_view Text, uint8_t PageBreakChar, std::string& Out,
                   std::string& Error);

// "U+00E9 'é'": how a message names a character.
std::string DescribeChar(char32_t Ch);

}  // namespace book
