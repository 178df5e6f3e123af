/*
 * Keeps pop-up windows as a stack of heap records, each pointing to a copy of the screen area
 * beneath. OpenWindow saves through SaveUnder before it draws, and CloseWindow undoes the topmost
 * record. Both sides rely on the corners kept in the record, which already include the shadow.
 * WindowInit must run after the video segment is decided, because the cursor start line follows
 * from it.
 */
#include "screen/windows.h"

#include "platform/pc/pc.h"
#include "screen/areas.h"
#include "screen/cursor.h"
#include "screen/frames.h"
#include "screen/window_save.h"

namespace screen {

using platform::Column;
using platform::Row;

namespace {

// The shadow needs a free column to the left, so a window at column 1 gets none. SaveUnder and
// OpenWindow both ask here with the same X1, which keeps the saved area and the drawn one in step.
bool HasShadow(Column X1, int Style) {
  return Style >= 5 && Style <= 9 && X1 > Column(1);
}

}  // namespace

void WindowInit(Screen& S) {
  S.ShadowBg = 0;
  S.ShadowFg = 3;
  S.WindowDepth = 0;
  S.CursorStartLine = S.VideoSegment == platform::MonoVideoSegment ? 12 : 6;
}

bool SaveUnder(Screen& S, Column X1, Row Y1, Column X2, Row Y2, int, int, int Style) {
  if (S.WindowDepth >= MaxWindows) return false;
  if (HasShadow(X1, Style)) {
    X1 = X1 - 1;
    Y2 = Y2 + 1;
  }
  platform::ProgramBlock& Heap = S.Machine->Program;
  platform::FarPtr RecordAt = Heap.HeapAlloc(WindowSave::Bytes);
  if (RecordAt.IsNull()) return false;
  WindowSave Record(S.Machine->Mem, RecordAt);
  Record.SetCorners(X1, Y1, X2, Y2);
  // Computed from the corners just stored: columns 10 to 30 and rows 5 to 10 with a shadow become
  // 9 to 30 and 5 to 11, so 22 * 7 * 2 = 308 bytes.
  uint16_t AreaBytes = Record.AreaBytes();
  platform::FarPtr Area = Heap.HeapAlloc(AreaBytes);
  if (Area.IsNull()) {
    Heap.HeapFree(RecordAt, WindowSave::Bytes);
    return false;
  }
  Record.SetBuffer(Area);
  SaveRect(S, Record.X1(), Record.Y1(), Record.X2(), Record.Y2(), Area);
  Column X;
  Row Y;
  uint8_t Start = 0, End = 0;
  GetCursor(S, X, Y, Start, End);
  Record.SetCursor(X, Y, Start, End);
  // The window counts as open only from here, after both allocations have succeeded.
  S.WindowStack[S.WindowDepth] = RecordAt;
  S.WindowDepth += 1;
  return true;
}

bool OpenWindow(Screen& S, Column X1, Row Y1, Column X2, Row Y2, int Fg, int Bg, int Style) {
  if (!SaveUnder(S, X1, Y1, X2, Y2, Fg, Bg, Style)) return false;
  bool Shadow = HasShadow(X1, Style);
  DrawPanel(S, X1, Y1, X2, Y2, uint8_t(Fg), uint8_t(Bg), Shadow ? Style - 5 : Style);
  if (!Shadow) return true;
  // Rewrites the character already on the screen in the shadow colours, so the text beneath stays
  // readable.
  auto Shade = [&](Column X, Row Y) {
    char Ch = char(GetCharAt(S, X, Y));
    WriteColoured(S, X, Y, S.ShadowFg, S.ShadowBg, std::string_view(&Ch, 1));
  };
  // For rows 5 to 10 this shades rows 6 to 11, including the bottom left corner; the next loop
  // stops one column short of X2.
  for (int I = 1; I <= Y2 - Y1 + 1; ++I) Shade(X1 - 1, Y1 + I);
  for (int I = 0; I <= X2 - X1 - 1; ++I) Shade(X1 + I, Y2 + 1);
  return true;
}

void CloseWindow(Screen& S) {
  if (S.WindowDepth == 0) return;
  platform::FarPtr RecordAt = S.WindowStack[S.WindowDepth - 1];
  WindowSave Record(S.Machine->Mem, RecordAt);
  RestoreRect(S, Record.X1(), Record.Y1(), Record.X2(), Record.Y2(), Record.Buffer());
  SetCursorPos(S, Record.CursorX(), Record.CursorY());
  SetCursorShape(S, Record.CursorStart(), Record.CursorEnd());
  platform::ProgramBlock& Heap = S.Machine->Program;
  // The area goes first, since its address and size are read from the record.
  Heap.HeapFree(Record.Buffer(), Record.AreaBytes());
  Heap.HeapFree(RecordAt, WindowSave::Bytes);
  S.WindowStack[S.WindowDepth - 1] = platform::FarPtr();
  S.WindowDepth -= 1;
}

}  // namespace screen
