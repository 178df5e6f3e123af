/*
 * Builds attribute bytes and character runs, and hands them to the writers to draw rectangles,
 * frames, panels and placed text. The larger shapes are made from the smaller ones: a panel is a
 * cleared rectangle with a frame on top, and centred text is coloured text with a computed start
 * column. Nothing is kept between calls, so what is drawn last is what shows.
 */
#include "screen/frames.h"

#include <array>

#include "screen/writers.h"

namespace screen {

namespace {

constexpr size_t ScreenColumns = 80;

struct FrameChars {
  uint8_t TopLeft, TopRight, BottomLeft, BottomRight, Horizontal, Vertical;
};

// Indexed by the FrameStyle values, so rows and enumerators must keep the same order. Each row
// follows the field order of FrameChars.
constexpr std::array<FrameChars, 5> FrameTable{{
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
    {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
}};

// A style outside the table becomes the drawing character itself: 0xB0 gives six times 0xB0.
FrameChars CharsOf(int Style) {
  if (Style >= 0 && Style < int(FrameTable.size())) return FrameTable[size_t(Style)];
  uint8_t Ch = uint8_t(Style);
  return {Ch, Ch, Ch, Ch, Ch, Ch};
}

void PutChar(Screen& S, int X, int Y, uint8_t Attr, uint8_t Ch) {
  char C = char(Ch);
  WriteAttrStr(S, uint8_t(X), uint8_t(Y), Attr, std::string_view(&C, 1));
}

}  // namespace

uint8_t MakeAttr(uint8_t Fg, uint8_t Bg) {
  // Bg 1 and Fg 14 give 0x1E. Fg must stay below 16, or its upper bits run into the background.
  return uint8_t((Bg << 4) | Fg);
}

std::string RepeatChar(int N, uint8_t Ch) {
  // The count is cut to a byte before the limit is tested: 256 becomes 0 and gives an empty
  // string, while 81 gives one copy.
  uint8_t Count = uint8_t(N);
  return std::string(Count > ScreenColumns ? 1 : Count, char(Ch));
}

void SetRectAttr(Screen& S, uint8_t X1, uint8_t Y1, uint8_t X2, uint8_t Y2, uint8_t Fg,
                 uint8_t Bg) {
  uint8_t Attr = MakeAttr(Fg, Bg);
  uint8_t Width = uint8_t(X2 - X1 + 1);
  for (int Y = Y1; Y <= Y2; ++Y) SetAttrRun(S, X1, uint8_t(Y), Attr, Width);
}

void ClearRect(Screen& S, int X1, int Y1, int X2, int Y2, uint8_t Fg, uint8_t Bg) {
  if (X2 > int(ScreenColumns)) X2 = int(ScreenColumns);
  uint8_t Attr = MakeAttr(Fg, Bg);
  std::string Blanks = RepeatChar(X2 - X1 + 1, ' ');
  for (int Y = Y1; Y <= Y2; ++Y) WriteAttrStr(S, uint8_t(X1), uint8_t(Y), Attr, Blanks);
}

void DrawFrame(Screen& S, int X1, int Y1, int X2, int Y2, uint8_t Fg, uint8_t Bg, int Style) {
  FrameChars F = CharsOf(Style);
  uint8_t Attr = MakeAttr(Fg, Bg);
  // The run fills the columns between the corners: X1 = 5 and X2 = 10 leave 4 cells, 6 to 9.
  std::string Run = RepeatChar(X2 - X1 - 1, F.Horizontal);
  PutChar(S, X1, Y1, Attr, F.TopLeft);
  WriteAttrStr(S, uint8_t(X1 + 1), uint8_t(Y1), Attr, Run);
  PutChar(S, X2, Y1, Attr, F.TopRight);
  for (int Y = Y1 + 1; Y <= Y2 - 1; ++Y) {
    PutChar(S, X1, Y, Attr, F.Vertical);
    PutChar(S, X2, Y, Attr, F.Vertical);
  }
  PutChar(S, X1, Y2, Attr, F.BottomLeft);
  WriteAttrStr(S, uint8_t(X1 + 1), uint8_t(Y2), Attr, Run);
  PutChar(S, X2, Y2, Attr, F.BottomRight);
}

void DrawPanel(Screen& S, int X1, int Y1, int X2, int Y2, uint8_t Fg, uint8_t Bg, int Style) {
  // Clearing has to come first, since it would wipe out the frame.
  ClearRect(S, X1, Y1, X2, Y2, Fg, Bg);
  DrawFrame(S, X1 + 1, Y1, X2 - 1, Y2, Fg, Bg, Style);
}

void WriteColoured(Screen& S, uint8_t X, uint8_t Y, uint8_t Fg, uint8_t Bg, std::string_view Text) {
  WriteAttrStr(S, X, Y, MakeAttr(Fg, Bg), Text.substr(0, ScreenColumns));
}

void WriteCentred(Screen& S, uint8_t X1, uint8_t X2, uint8_t Y, uint8_t Fg, uint8_t Bg,
                  std::string_view Text) {
  std::string_view Cut = Text.substr(0, ScreenColumns);
  int Width = int(X2) - int(X1) + 1;
  int Length = int(Cut.size());
  // For 11 characters in columns 1 to 80, (80 - 11) / 2 is 34, so the text starts at column 35
  // with 34 cells free before it and 35 behind.
  int From = Length < Width ? X1 + (Width - Length) / 2 : X1;
  WriteColoured(S, uint8_t(From), Y, Fg, Bg, Cut);
}

}  // namespace screen
