// One-line and sideways scrolls. A one-line scroll moves the text window's rows with the
// console driver's insert or delete line inside a window of rows 2 to ScreenRows - 1 and
// draws only the new row; the whole window is drawn again only while the mark follows.
#include "reading/scrolling.h"

#include <algorithm>

#include "platform/pc/pc.h"
#include "reading/colours.h"
#include "reading/line_drawing.h"
#include "reading/sections.h"
#include "reading/session.h"
#include "screen/bright_background.h"

namespace reading {

namespace {

constexpr uint8_t TabColumns = 8;
constexpr uint8_t LastTabStart = 185;  // ColumnOffset stays within 0 to 193
static_assert(LastTabStart + TabColumns == MaxColumnOffset);

// The new row after a one-line scroll, or the whole window while the block's end follows
// the window (every row may change colour then).
void DrawAfterScroll(Session& P, uint16_t Line, platform::Row Row) {
  if (P.Mark.MarkFollows) {
    RedrawText(P);
  } else {
    DrawLine(P, Line, Row);
  }
}

}  // namespace

void ScrollTextWindow(Session& P, bool InsertAtTop) {
  platform::ConsoleDriver& Console = P.Pc.Console;
  const uint8_t Rows = P.Reading.ScreenRows;
  SelectTextColour(P);
  Console.SetWindow(1, 2, 80, uint8_t(Rows - 1));
  Console.GotoXY(1, 1);
  if (InsertAtTop) {
    Console.InsertLine();
  } else {
    Console.DeleteLine();
  }
  // A CGA loses the bright-background switch on a scroll through the BIOS.
  if (P.Reading.ReapplyBrightBackground) {
    screen::SetBrightBackground(P.Screen, screen::AdapterKind::CgaAdapter);
  }
  Console.SetWindow(1, 1, 80, Rows);
}

void ScrollUpLine(Session& P) {
  ReadingState& R = P.Reading;
  if (R.TopIndex == 0) {
    StopAutoScroll(P);
    P.Auto.AutoScrollDown = true;
    return;
  }
  ScrollTextWindow(P, true);
  --R.TopLine;
  --R.TopIndex;
  UpdateMarkedBlock(P);
  DrawAfterScroll(P, R.TopLine, platform::Row(2));
}

void ScrollDownLine(Session& P) {
  ReadingState& R = P.Reading;
  if (!(R.TopIndex + R.ScreenRows - 2u < P.Book.LineCount)) {
    StopAutoScroll(P);
    P.Auto.AutoScrollDown = false;
    return;
  }
  ++R.TopLine;
  ++R.TopIndex;
  UpdateMarkedBlock(P);
  ScrollTextWindow(P, false);
  DrawAfterScroll(P, uint16_t(R.TopIndex + R.ScreenRows - 2u), platform::Row(R.ScreenRows - 1));
}

void ScrollLeftTab(Session& P) {
  uint8_t& Offset = P.Reading.ColumnOffset;
  Offset = Offset < TabColumns ? 0 : uint8_t(Offset - TabColumns);
  RedrawText(P);
}

void ScrollRightTab(Session& P) {
  uint8_t& Offset = P.Reading.ColumnOffset;
  if (Offset > LastTabStart) return;
  Offset = uint8_t(Offset + TabColumns);
  RedrawText(P);
}

void StopAutoScroll(Session& P) {
  P.Auto.AutoScroll = false;
}

uint16_t LastVisibleLine(const Session& P) {
  const unsigned Bottom = P.Reading.TopLine + P.Reading.ScreenRows - 3u;
  return uint16_t(std::min<unsigned>(Bottom, P.Book.LineCount));
}

}  // namespace reading
