#include "screen/windows.h"

#include "platform/pc/pc.h"
#include "screen/areas.h"
#include "screen/cursor.h"
#include "screen/frames.h"
#include "screen/window_save.h"

namespace screen {

namespace {

bool HasShadow(int X1, int Style) {
  return Style >= 5 && Style <= 9 && X1 > 1;
}

}  // namespace

void WindowInit(Screen& S) {
  S.ShadowBg = 0;
  S.ShadowFg = 3;
  S.WindowDepth = 0;
  S.CursorStartLine = S.VideoSegment == platform::MonoVideoSegment ? 12 : 6;
}

bool SaveUnder(Screen& S, int X1, int Y1, int X2, int Y2, int, int, int Style) {
  if (S.WindowDepth >= MaxWindows) return false;
  if (HasShadow(X1, Style)) {
    X1 -= 1;
    Y2 += 1;
  }
  platform::ProgramBlock& Heap = S.Machine->Program;
  platform::FarPtr RecordAt = Heap.HeapAlloc(WindowSave::Bytes);
  if (RecordAt.IsNull()) return false;
  WindowSave Record(S.Machine->Mem, RecordAt);
  Record.SetCorners(uint8_t(X1), uint8_t(Y1), uint8_t(X2), uint8_t(Y2));
  uint16_t AreaBytes = Record.AreaBytes();
  platform::FarPtr Area = Heap.HeapAlloc(AreaBytes);
  if (Area.IsNull()) {
    Heap.HeapFree(RecordAt, WindowSave::Bytes);
    return false;
  }
  Record.SetBuffer(Area);
  SaveRect(S, Record.X1(), Record.Y1(), Record.X2(), Record.Y2(), Area);
  uint8_t X = 0, Y = 0, Start = 0, End = 0;
  GetCursor(S, X, Y, Start, End);
  Record.SetCursor(X, Y, Start, End);
  S.WindowStack[S.WindowDepth] = RecordAt;
  S.WindowDepth += 1;
  return true;
}

bool OpenWindow(Screen& S, int X1, int Y1, int X2, int Y2, int Fg, int Bg, int Style) {
  if (!SaveUnder(S, X1, Y1, X2, Y2, Fg, Bg, Style)) return false;
  bool Shadow = HasShadow(X1, Style);
  DrawPanel(S, X1, Y1, X2, Y2, uint8_t(Fg), uint8_t(Bg), Shadow ? Style - 5 : Style);
  if (!Shadow) return true;
  auto Shade = [&](int X, int Y) {
    char Ch = char(GetCharAt(S, uint8_t(X), uint8_t(Y)));
    WriteColoured(S, uint8_t(X), uint8_t(Y), S.ShadowFg, S.ShadowBg, std::string_view(&Ch, 1));
  };
  for (int Y = Y1 + 1; Y <= Y2 + 1; ++Y) Shade(X1 - 1, Y);
  for (int X = X1; X <= X2 - 1; ++X) Shade(X, Y2 + 1);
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
  Heap.HeapFree(Record.Buffer(), Record.AreaBytes());
  Heap.HeapFree(RecordAt, WindowSave::Bytes);
  S.WindowStack[S.WindowDepth - 1] = platform::FarPtr();
  S.WindowDepth -= 1;
}

}  // namespace screen
