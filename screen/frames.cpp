/*
 * Builds rectangles, frames and text lines out of single-row calls to the writers. Each routine
 * packs its two colours into one attribute byte, prepares a run of characters once and repeats it
 * down the rows. RepeatChar sets the width rule the others depend on, so a width has to be brought
 * within 80 before it gets there. No state is kept here; later calls simply draw over earlier
 * ones.
 */
#include "screen/frames.h"

#include <algorithm>
#include <array>

#include "screen/writers.h"

namespace screen {

using platform::Column;
using platform::Row;

namespace {

constexpr size_t ScreenColumns = 80;

struct FrameChars {
  uint8_t TopLeft, TopRight, BottomLeft, BottomRight, Horizontal, Vertical;
};

// Indexed directly by FrameStyle, so the rows must keep the order of that enum and the bytes the
// order of FrameChars.
constexpr std::array<FrameChars, 5> FrameTable{{
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
    {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
}};

FrameChars CharsOf(int Style) {
  if (Style >= 0 && Style < int(FrameTable.size())) return FrameTable[size_t(Style)];
  // Style 42, for example, draws the whole frame in asterisks, and -1 becomes 0xFF.
  uint8_t Ch = uint8_t(Style);
  return {Ch, Ch, Ch, Ch, Ch, Ch};
}

void PutChar(Screen& S, Column X, Row Y, uint8_t Attr, uint8_t Ch) {
  char C = char(Ch);
  WriteAttrStr(S, X, Y, Attr, std::string_view(&C, 1));
}

}  // namespace

uint8_t MakeAttr(uint8_t Fg, uint8_t Bg) {
  // Fg 15 on Bg 1 gives 0x1F. Fg must stay below 16, or its upper bits mix into the background.
  return uint8_t((Bg << 4) | Fg);
}

std::string RepeatChar(int N, uint8_t Ch) {
  // The cut to a byte comes before the limit test: 300 gives 44 copies, while -1 becomes 255 and
  // so gives one.
  uint8_t Count = uint8_t(N);
  return std::string(Count > ScreenColumns ? 1 : Count, char(Ch));
}

void SetRectAttr(Screen& S, Column X1, Row Y1, Column X2, Row Y2, uint8_t Fg, uint8_t Bg) {
  uint8_t Attr = MakeAttr(Fg, Bg);
  uint8_t Width = uint8_t(X2 - X1 + 1);
  for (int I = 0; I <= Y2 - Y1; ++I) SetAttrRun(S, X1, Y1 + I, Attr, Width);
}

void ClearRect(Screen& S, Column X1, Row Y1, Column X2, Row Y2, uint8_t Fg, uint8_t Bg) {
  // Clamped before the width is taken: columns 1 to 90 then give 80 blanks, where a width of 90
  // would give just one.
  X2 = std::min(X2, Column(ScreenColumns));
  uint8_t Attr = MakeAttr(Fg, Bg);
  std::string Blanks = RepeatChar(X2 - X1 + 1, ' ');
  for (int I = 0; I <= Y2 - Y1; ++I) WriteAttrStr(S, X1, Y1 + I, Attr, Blanks);
}

void DrawFrame(Screen& S, Column X1, Row Y1, Column X2, Row Y2, uint8_t Fg, uint8_t Bg, int Style) {
  FrameChars F = CharsOf(Style);
  uint8_t Attr = MakeAttr(Fg, Bg);
  // The run leaves out both corners: for columns 1 to 10 it is 8 characters, written from column 2
  // to 9.
  std::string Run = RepeatChar(X2 - X1 - 1, F.Horizontal);
  PutChar(S, X1, Y1, Attr, F.TopLeft);
  WriteAttrStr(S, X1 + 1, Y1, Attr, Run);
  PutChar(S, X2, Y1, Attr, F.TopRight);
  for (int I = 1; I <= Y2 - Y1 - 1; ++I) {
    PutChar(S, X1, Y1 + I, Attr, F.Vertical);
    PutChar(S, X2, Y1 + I, Attr, F.Vertical);
  }
  PutChar(S, X1, Y2, Attr, F.BottomLeft);
  WriteAttrStr(S, X1 + 1, Y2, Attr, Run);
  PutChar(S, X2, Y2, Attr, F.BottomRight);
}

void DrawPanel(Screen& S, Column X1, Row Y1, Column X2, Row Y2, uint8_t Fg, uint8_t Bg, int Style) {
  // Clearing comes first, since it would wipe out a frame already drawn.
  ClearRect(S, X1, Y1, X2, Y2, Fg, Bg);
  DrawFrame(S, X1 + 1, Y1, X2 - 1, Y2, Fg, Bg, Style);
}

void WriteColoured(Screen& S, Column X, Row Y, uint8_t Fg, uint8_t Bg, std::string_view Text) {
  WriteAttrStr(S, X, Y, MakeAttr(Fg, Bg), Text.substr(0, ScreenColumns));
}

void WriteCentred(Screen& S, Column X1, Column X2, Row Y, uint8_t Fg, uint8_t Bg,
                  std::string_view Text) {
  std::string_view Cut = Text.substr(0, ScreenColumns);
  int Width = X2 - X1 + 1;
  int Length = int(Cut.size());
  // Five characters in columns 1 to 80 start at 1 + 75 / 2 = 38, with 37 free cells on the left
  // and 38 on the right.
  Column From = Length < Width ? X1 + (Width - Length) / 2 : X1;
  WriteColoured(S, From, Y, Fg, Bg, Cut);
}

}  // namespace screen
