// A book as the source describes it, before it is packed: the header settings, the sections
// and the lines in reading order, every character already in code page 437. Line numbers
// of the book count from 1; SourceLine is the line of the source file the item came from.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/manuscript_layout.h"

namespace book {

// The image's sizes, capacities and header fields.
namespace manuscript = platform::manuscript;

constexpr size_t MaxPlainText = 255;
constexpr size_t MaxMenuScreenRows = 50;
constexpr size_t MenuScreenColumns = 80;

// The in-line bytes of a text line.
constexpr uint8_t UnderlineOn = 0x03;
constexpr uint8_t UnderlineOff = 0x04;
constexpr uint8_t BoldOff = 0x05;
constexpr uint8_t BoldOn = 0x06;
constexpr uint8_t TabByte = 0x09;
constexpr uint8_t FormFeed = 0x0C;
constexpr uint8_t LineEnd = 0x0D;
constexpr uint8_t ItalicOn = 0x10;
constexpr uint8_t ItalicOff = 0x11;
constexpr uint8_t EscMarker = 0x1B;
constexpr uint8_t NulMarker = 0x00;
constexpr uint8_t LiteralMarker = 0x01;
constexpr uint8_t FirstPhraseCode = 127;
constexpr uint8_t LastPhraseCode = 254;

inline bool IsAttributeCode(uint8_t B) {
  return B == UnderlineOn || B == UnderlineOff || B == BoldOff || B == BoldOn || B == ItalicOn ||
         B == ItalicOff;
}
inline bool IsPhraseCode(uint8_t B) {
  return B >= FirstPhraseCode && B <= LastPhraseCode;
}

// The line drawing characters printing turns into "-", "|" or "+" (or prints as they are)
// before it looks for the page break character.
inline bool PrintedAsLineDrawing(uint8_t B) {
  constexpr std::string_view Codes =
      "\xC4\xCD\xB3\xBA\xBF\xBB\xDA\xC9\xC0\xC8\xD9\xBC\xC5\xCE\xCC\xB9\xC3\xB4";
  return Codes.find(char(B)) != std::string_view::npos;
}

enum class LineKind { Text, EscColour, NulColour };

struct ColourCell {
  uint8_t Char = ' ';
  uint8_t Attr = 0x07;
};

struct BookLine {
  int SourceLine = 0;
  LineKind Kind = LineKind::Text;
  bool ForceLiteral = false;      // written with the literal marker even without high bytes
  std::string Text;               // a text line's bytes with its in-line codes
  std::vector<ColourCell> Cells;  // a colour line's cells (NulColour lines use only Char)
};

struct BookSection {
  int SourceLine = 0;
  std::string Name;  // the menu entry; empty for a section without one
  bool Listed = false;
  size_t FirstLine = 0;  // 1-based book line where the section starts
};

struct BookSource {
  std::string Title;
  uint8_t SchemeNumber = 0;
  std::array<uint8_t, manuscript::CustomColourCount> CustomColours = {
      0x70, 0x07, 0x0E, 0x0A, 0x0F};  // bar, text, bold, italic, underline
  uint8_t MenuColour = 0x1F;
  uint8_t MenuHighlight = 0x30;
  uint8_t MenuStyle = 10;
  std::vector<std::string> Headings;
  std::vector<std::string> InfoLines;
  uint8_t LeftMargin = 0;
  uint8_t PageBreakChar = 0x14;
  bool PhrasesOn = true;
  std::vector<BookSection> Sections;
  std::vector<BookLine> Lines;  // the viewable book
  bool HasMenuScreen = false;
  int MenuScreenSourceLine = 0;
  std::vector<BookLine> MenuScreen;  // the colour screen behind the section menu
  int LastSourceLine = 1;
};

}  // namespace book
