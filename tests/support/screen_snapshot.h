// Screens as text, for tests: one line per row between "|" edges (code page 437 glyphs as
// UTF-8), a line with "^" under the cursor cell after the cursor's row when the cursor is
// visible, and, when a legend is given, attribute runs written "{name:text}". Columns and
// rows given to the helpers are 1-based, as the screen code counts them.
//
//   ExpectScreen(M, R"(
//     |{bar:Title                                                       <I>nfo }|
//     |Text to find: hello                                                     |
//                         ^
//   )", {{"", 0x07}, {"bar", 0x70}});
//
// Legend: an entry with an empty name is the plain attribute, written without braces;
// attributes not in the legend are written with two hex digits ("{1F:text}"); an empty
// legend leaves attributes out. With a legend, "{", "}" and "\" on the screen are written
// "\{", "\}" and "\\". Expectations may be indented as a whole; a failure prints the
// screen got, ready to paste, and the difference.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/front_end.h"
#include "platform/pc/pc.h"

namespace support {

struct AttrName {
  std::string Name;
  uint8_t Attr = 0;
};
using Legend = std::vector<AttrName>;

// Rows FirstRow to LastRow (0: the last row of the screen) as text, in the format above.
std::string Snapshot(const platform::ScreenImage& Screen, const Legend& Names = {},
                     int FirstRow = 1, int LastRow = 0);
std::string Snapshot(const platform::Pc& M, const Legend& Names = {}, int FirstRow = 1,
                     int LastRow = 0);
// The snapshot as a raw string literal, ready to paste into a test.
std::string PasteableSnapshot(const platform::Pc& M, const Legend& Names = {});
// Prints the current screen, ready to paste, on standard output.
void PrintScreen(const platform::Pc& M, const Legend& Names = {});

// The whole screen, or the rows from FirstRow that Expected gives, against Expected. The
// Expect helpers report a failure at the line of their caller.
::testing::AssertionResult ScreenMatches(const platform::ScreenImage& Screen,
                                         std::string_view Expected, const Legend& Names = {},
                                         int FirstRow = 0);
void ExpectScreen(const platform::Pc& M, std::string_view Expected, const Legend& Names = {},
                  const char* File = __builtin_FILE(), int Line = __builtin_LINE());
void ExpectScreen(const platform::ScreenImage& Screen, std::string_view Expected,
                  const Legend& Names = {}, const char* File = __builtin_FILE(),
                  int Line = __builtin_LINE());
void ExpectRows(const platform::Pc& M, int FirstRow, std::string_view Expected,
                const Legend& Names = {}, const char* File = __builtin_FILE(),
                int Line = __builtin_LINE());

// Cell access in video memory.
uint8_t CharAt(const platform::Pc& M, int Column, int Row);
uint8_t AttrAt(const platform::Pc& M, int Column, int Row);
// Count cells of a row from Column as UTF-8 glyphs.
std::string RowText(const platform::Pc& M, int Row, int Column = 1, int Count = 80);
// Writes code page 437 text into video memory from (Column, Row) in Attr, for setting a
// screen up; it runs on into the next row past column 80.
void PutText(platform::Pc& M, int Column, int Row, uint8_t Attr, std::string_view Text);

}  // namespace support
