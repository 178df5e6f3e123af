// Text output of the console: characters go straight into video memory at the cursor in
// TextAttr, wrap at the window's right edge and scroll the window up at its bottom. While
// RetraceWait is on, each character store waits for the display's retrace on port 3DAh
// with interrupts masked, as on a colour adapter that shows snow otherwise.
#include "platform/pc/pc.h"

namespace platform {

namespace {

constexpr uint16_t StatusPort = 0x3DA;
constexpr uint8_t RetraceUnderWay = 0x01;
constexpr uint8_t VerticalRetrace = 0x08;
// A status port whose bits never move must not hang the machine.
constexpr int MaxStatusReads = 1 << 16;

}  // namespace

void ConsoleDriver::WaitForRetrace() {
  M_.DisableInterrupts();
  int Reads = 0;
  uint8_t Status = 0;
  // A retrace already under way may be about to end: wait for the next one to begin.
  for (;;) {
    Status = M_.PortIn(StatusPort);
    if (Status & VerticalRetrace) return;
    if (!(Status & RetraceUnderWay) || ++Reads >= MaxStatusReads) break;
  }
  while (!(Status & RetraceUnderWay) && ++Reads < MaxStatusReads) Status = M_.PortIn(StatusPort);
}

void ConsoleDriver::StoreCell(int Column0, int Row0, uint8_t Ch) {
  const uint8_t Attr = TextAttr;
  uint8_t* C = CellAt(Column0, Row0);
  if (RetraceWait) WaitForRetrace();
  C[0] = Ch;
  C[1] = Attr;
  if (RetraceWait) M_.EnableInterrupts();
}

void ConsoleDriver::Write(std::string_view Text) {
  CheckBreak();
  const Position Start = Cursor();
  int X = Start.Column, Y = Start.Row;
  const int Left = Left_ - 1, Right = Right_ - 1, Bottom = Bottom_ - 1;
  for (unsigned char Ch : Text) {
    switch (Ch) {
      case 7:
        M_.Front.Beep();
        break;
      case 8:
        if (X > Left) --X;
        break;
      case 10:
        ++Y;
        break;
      case 13:
        X = Left;
        break;
      default:
        StoreCell(X, Y, Ch);
        if (++X > Right) {
          X = Left;
          ++Y;
        }
        break;
    }
    if (Y > Bottom) {
      RemoveRow(Top_ - 1);
      Y = Bottom;
    }
  }
  PlaceCursor({uint8_t(X), uint8_t(Y)});
}

void ConsoleDriver::WriteLine(std::string_view Text) {
  Write(Text);
  Write("\r\n");
}

}  // namespace platform
