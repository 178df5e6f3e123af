/*
 * Places, reads and shapes the text cursor by two routes, the console driver's own calls and INT
 * 10h. The BIOS keeps a position for each display page, so GetCursor and SetCursorPos ask for the
 * active page before every request. Showing and hiding change the shape alone; ShowCursor reads
 * VideoSegment, so the display must have been detected first.
 */
#include "screen/cursor.h"

#include "platform/pc/pc.h"

namespace screen {

using platform::Column;
using platform::Row;

namespace {

platform::Registers CallVideo(Screen& S, platform::Registers R) {
  S.Machine->Interrupt(0x10, R);
  return R;
}

uint8_t ActivePage(Screen& S) {
  platform::Registers R;
  R.AX = 0x0F00;
  return CallVideo(S, R).BH();
}

}  // namespace

void MoveCursorTo(Screen& S, Column X, Row Y) {
  S.Machine->Console.GotoXY(X.Value, Y.Value);
}

Column CursorColumn(Screen& S) {
  return Column(S.Machine->Console.WhereX());
}

Row CursorRow(Screen& S) {
  return Row(S.Machine->Console.WhereY());
}

void GetCursor(Screen& S, Column& X, Row& Y, uint8_t& StartLine, uint8_t& EndLine) {
  platform::Registers R;
  R.SetAH(0x03);
  R.SetBH(ActivePage(S));
  R = CallVideo(S, R);
  X = Column(R.DL() + 1);
  Y = Row(R.DH() + 1);
  StartLine = R.CH() & 0x0F;
  EndLine = R.CL() & 0x0F;
}

void SetCursorPos(Screen& S, Column X, Row Y) {
  platform::Registers R;
  R.SetAH(0x02);
  R.SetBH(ActivePage(S));
  // No range check: row 25 becomes 24, but row 0 would wrap to 255.
  R.SetDH(uint8_t(Y.Value - 1));
  R.SetDL(uint8_t(X.Value - 1));
  CallVideo(S, R);
}

void SetCursorShape(Screen& S, uint8_t StartLine, uint8_t EndLine) {
  platform::Registers R;
  R.SetAH(0x01);
  if (StartLine == 0 && EndLine == 0) {
    R.CX = 0x2000;  // bit 5 of CH switches the cursor off
  } else {
    R.SetCH(StartLine);
    R.SetCL(EndLine);
  }
  CallVideo(S, R);
}

void ShowCursor(Screen& S) {
  // Monochrome text cells are 14 scan lines high, CGA cells 8, so the last line is 13 or 7.
  bool Mono = S.VideoSegment == platform::MonoVideoSegment;
  SetCursorShape(S, S.CursorStartLine, Mono ? 13 : 7);
}

void HideCursor(Screen& S) {
  SetCursorShape(S, 0, 0);
}

}  // namespace screen
