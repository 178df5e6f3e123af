// Without the retrace wait each row is one block move; with it, every word is moved alone
// with interrupts masked only for its wait and its one video access.
#include "screen/areas.h"

#include "platform/pc/pc.h"
#include "screen/frames.h"
#include "screen/video_access.h"
#include "screen/writers.h"

namespace screen {

using platform::Column;
using platform::Row;

namespace {

// Reads one cell. With the retrace wait on, BeginVideoAccess and EndVideoAccess must bracket the
// load as a pair; Cell holds the word so that the bracket closes before the caller uses it.
uint16_t LoadVideoWord(Screen& S, platform::FarPtr At) {
  if (!S.RetraceWait) return LoadWord(S.Machine->Mem, At);
  BeginVideoAccess(S);
  uint16_t Cell = LoadWord(S.Machine->Mem, At);
  EndVideoAccess(S);
  return Cell;
}

// Walks the rows of a rectangle: Copy(cell of the row's first column, its buffer, width).
template <class CopyRow>
void ForEachRow(Screen& S, Column X1, Row Y1, Column X2, Row Y2, platform::FarPtr Buf,
                CopyRow Copy) {
  int Width = X2 - X1 + 1;
  // A reversed column range stops here: X1 = 5 and X2 = 3 give -1, which as a uint16_t count would
  // be 65535 words. Reversed rows need no test, as the loop then runs zero times.
  if (Width <= 0) return;
  for (int I = 0; I <= Y2 - Y1; ++I) {
    // Rows lie packed in the buffer, two bytes a cell: in a 10-column rectangle the third row (I =
    // 2) begins at byte 40.
    Copy(CellAddress(S, X1, Y1 + I), Buf + uint16_t(I * Width * 2), uint16_t(Width));
  }
}

}  // namespace

void CopyFromVideo(Screen& S, platform::FarPtr Src, platform::FarPtr Dst, uint16_t Words) {
  platform::Memory& Mem = S.Machine->Mem;
  if (!S.RetraceWait) {
    CopyWords(Mem, Src, Dst, Words);
    return;
  }
  for (uint16_t I = 0; I < Words; ++I, Src = Src + 2, Dst = Dst + 2) {
    StoreWord(Mem, Dst, LoadVideoWord(S, Src));
  }
}

void CopyToVideo(Screen& S, platform::FarPtr Src, platform::FarPtr Dst, uint16_t Words) {
  platform::Memory& Mem = S.Machine->Mem;
  if (!S.RetraceWait) {
    CopyWords(Mem, Src, Dst, Words);
    return;
  }
  for (uint16_t I = 0; I < Words; ++I, Src = Src + 2, Dst = Dst + 2) {
    // The source word is fetched before the access begins, so that only the store into video
    // memory has to fit the retrace.
    uint16_t Cell = LoadWord(Mem, Src);
    BeginVideoAccess(S);
    StoreWord(Mem, Dst, Cell);
    EndVideoAccess(S);
  }
}

void SaveRect(Screen& S, Column X1, Row Y1, Column X2, Row Y2, platform::FarPtr Buf) {
  ForEachRow(S, X1, Y1, X2, Y2, Buf,
             [&](platform::FarPtr Cell, platform::FarPtr Saved, uint16_t Words) {
               CopyFromVideo(S, Cell, Saved, Words);
             });
}

void RestoreRect(Screen& S, Column X1, Row Y1, Column X2, Row Y2, platform::FarPtr Buf) {
  ForEachRow(S, X1, Y1, X2, Y2, Buf,
             [&](platform::FarPtr Cell, platform::FarPtr Saved, uint16_t Words) {
               CopyToVideo(S, Saved, Cell, Words);
             });
}

void FillRect(Screen& S, Column X1, Row Y1, Column X2, Row Y2, uint8_t Fg, uint8_t Bg, uint8_t Ch) {
  SetRectAttr(S, X1, Y1, X2, Y2, Fg, Bg);
  // One run serves every row. At a width of 81 RepeatChar would return a single character, hence
  // the 80-column limit.
  std::string Run = RepeatChar(X2 - X1 + 1, Ch);
  for (int I = 0; I <= Y2 - Y1; ++I) WriteCharsOnly(S, X1, Y1 + I, Run);
}

void GetCell(Screen& S, Column X, Row Y, uint8_t& Attr, uint8_t& Ch) {
  uint16_t Cell = LoadVideoWord(S, CellAddress(S, X, Y));
  // The character is the low byte: 0x1F41 splits into character 0x41 and attribute 0x1F.
  Ch = uint8_t(Cell);
  Attr = uint8_t(Cell >> 8);
}

uint8_t GetCharAt(Screen& S, Column X, Row Y) {
  uint8_t Attr = 0, Ch = 0;
  GetCell(S, X, Y, Attr, Ch);
  return Ch;
}

}  // namespace screen
