// Each writer computes its first cell's address once and steps two bytes a cell. Without
// the retrace wait a write is one tight loop over host memory (split only where the
// segment offset wraps); with it, each cell is stored inside its own retrace wait.
#include "screen/writers.h"

#include <algorithm>

#include "platform/pc/pc.h"
#include "screen/cursor.h"
#include "screen/video_access.h"

namespace screen {

using platform::Column;
using platform::Row;

namespace {

// Calls Put(Cell, I) for the Count cells from First, Cell pointing at the character byte.
template <class PutCell>
void ForEachCell(Screen& S, platform::FarPtr First, size_t Count, PutCell Put) {
  platform::Memory& Mem = S.Machine->Mem;
  platform::FarPtr P = First;
  if (S.RetraceWait) {
    for (size_t I = 0; I < Count; ++I, P = P + 2) {
      uint8_t* Cell = Mem.At(P.Linear());
      BeginVideoAccess(S);
      Put(Cell, I);
      EndVideoAccess(S);
    }
    return;
  }
  size_t I = 0;
  while (I < Count) {
    // Cells sit at even offsets, so a cell never straddles a wrap.
    size_t Run = std::min(Count - I, ContiguousBytes(P) / 2);
    uint8_t* Cell = Mem.At(P.Linear());
    for (size_t K = 0; K < Run; ++K, ++I, Cell += 2) Put(Cell, I);
    P = P + uint16_t(Run * 2);
  }
}

}  // namespace

platform::FarPtr CellAddress(const Screen& S, Column X, Row Y) {
  uint16_t Off = uint16_t(S.TargetOffset.Value + (Y.Value - 1) * 160 + (X.Value - 1) * 2);
  return platform::FarPtr(S.TargetSegment, platform::Offset(Off));
}

void WriteAttrStr(Screen& S, Column X, Row Y, uint8_t Attr, std::string_view Text) {
  ForEachCell(S, CellAddress(S, X, Y), Text.size(), [&](uint8_t* Cell, size_t I) {
    Cell[0] = uint8_t(Text[I]);
    Cell[1] = Attr;
  });
}

void WriteCharsOnly(Screen& S, Column X, Row Y, std::string_view Text) {
  ForEachCell(S, CellAddress(S, X, Y), Text.size(),
              [&](uint8_t* Cell, size_t I) { Cell[0] = uint8_t(Text[I]); });
}

void SetAttrRun(Screen& S, Column X, Row Y, uint8_t Attr, uint16_t Count) {
  ForEachCell(S, CellAddress(S, X, Y), Count, [&](uint8_t* Cell, size_t) { Cell[1] = Attr; });
}

void WriteAtCursor(Screen& S, std::string_view Text) {
  const Column X = CursorColumn(S);
  const Row Y = CursorRow(S);
  WriteAttrStr(S, X, Y, S.Machine->Console.TextAttr, Text);
  const size_t After = X.Value + Text.size();
  // The console driver ignores a column beyond 80; so do we, before the byte could wrap.
  if (After <= 80) MoveCursorTo(S, Column(int(After)), Y);
}

void WriteCentredAttr(Screen& S, Column X1, Column X2, Row Y, uint8_t Attr, std::string_view Text) {
  const int Width = X2 - X1 + 1;
  const int Length = int(Text.size());
  const Column Start = Length < Width ? X1 + (Width - Length) / 2 : X1;
  WriteAttrStr(S, Start, Y, Attr, Text);
}

std::string FillStr(uint8_t Ch, uint8_t N) {
  return std::string(N, char(Ch));
}

}  // namespace screen
