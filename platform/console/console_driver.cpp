// The console's output window and cursor, and the operations on whole rows of the window:
// clear, clear to the end of the line, insert and delete line. Rows and columns here are
// 0-based screen positions unless a name says otherwise.
#include "platform/console/console_driver.h"

#include <cstring>

#include "platform/pc/pc.h"

namespace platform {

namespace {

constexpr int BytesPerRow = 160;

}  // namespace

ConsoleDriver::Position ConsoleDriver::Cursor() const {
  Registers R;
  R.SetAH(0x03);
  R.SetBH(M_.Video.ActivePage);
  M_.Interrupt(0x10, R);
  return {R.DL(), R.DH()};
}

void ConsoleDriver::PlaceCursor(Position P) {
  Registers R;
  R.SetAH(0x02);
  R.SetBH(M_.Video.ActivePage);
  R.SetDL(P.Column);
  R.SetDH(P.Row);
  M_.Interrupt(0x10, R);
}

// No bounds are checked here, so callers keep the position on the screen. Column 2 of row 1 lies
// 164 bytes into the segment. The segment follows the current video mode, so a pointer is not good
// across a mode set.
uint8_t* ConsoleDriver::CellAt(int Column0, int Row0) const {
  return M_.Mem.At(FarPtr(M_.VideoSegment(), Offset(0)).Linear()) + Row0 * BytesPerRow +
         Column0 * 2;
}

void ConsoleDriver::BlankRow(int Row0) {
  uint8_t* C = CellAt(Left_ - 1, Row0);
  for (int X = Left_; X <= Right_; ++X, C += 2) {
    C[0] = ' ';
    C[1] = TextAttr;
  }
}

void ConsoleDriver::MoveRows(int FromRow0, int ToRow0, int Count) {
  if (Count <= 0) return;
  const uint8_t* From = CellAt(Left_ - 1, FromRow0);
  uint8_t* To = CellAt(Left_ - 1, ToRow0);
  const size_t Width = size_t(Right_ - Left_ + 1) * 2;
  if (Width == BytesPerRow) {  // the rows are one block
    std::memmove(To, From, size_t(Count) * BytesPerRow);
    return;
  }
  // Row by row, in the order that reads each row before it is written over.
  for (int I = 0; I < Count; ++I) {
    const int Row = ToRow0 < FromRow0 ? I : Count - 1 - I;
    std::memmove(To + Row * BytesPerRow, From + Row * BytesPerRow, Width);
  }
}

void ConsoleDriver::SetWindow(uint8_t X1, uint8_t Y1, uint8_t X2, uint8_t Y2) {
  if (X1 < 1 || X1 > X2 || X2 > 80 || Y1 < 1 || Y1 > Y2 || Y2 > M_.Video.Rows) return;
  Left_ = X1;
  Top_ = Y1;
  Right_ = X2;
  Bottom_ = Y2;
  PlaceCursor({uint8_t(Left_ - 1), uint8_t(Top_ - 1)});
}

// Reads the current row count, so it has to run after the mode and font are set.
void ConsoleDriver::FullScreenWindow() {
  Left_ = 1;
  Top_ = 1;
  Right_ = 80;
  Bottom_ = M_.Video.Rows;
}

void ConsoleDriver::GotoXY(uint8_t X, uint8_t Y) {
  if (X < 1 || Y < 1 || X > Right_ - Left_ + 1 || Y > Bottom_ - Top_ + 1) return;
  // Both values are 1-based, hence the 2: with Left_ at 10, X = 1 gives screen column 9, which
  // WhereX turns back into 1.
  PlaceCursor({uint8_t(Left_ + X - 2), uint8_t(Top_ + Y - 2)});
}

uint8_t ConsoleDriver::WhereX() const {
  return uint8_t(Cursor().Column - Left_ + 2);
}
uint8_t ConsoleDriver::WhereY() const {
  return uint8_t(Cursor().Row - Top_ + 2);
}

void ConsoleDriver::ClearScreen() {
  for (int Y = Top_ - 1; Y < Bottom_; ++Y) BlankRow(Y);
  PlaceCursor({uint8_t(Left_ - 1), uint8_t(Top_ - 1)});
}

void ConsoleDriver::ClearToEndOfLine() {
  const Position P = Cursor();
  if (P.Row < Top_ - 1 || P.Row >= Bottom_) return;
  uint8_t* C = CellAt(P.Column, P.Row);
  // Right_ is 1-based and X 0-based, so the window's last column is still cleared.
  for (int X = P.Column; X < Right_; ++X, C += 2) {
    C[0] = ' ';
    C[1] = TextAttr;
  }
}

void ConsoleDriver::RemoveRow(int Row0) {
  MoveRows(Row0 + 1, Row0, Bottom_ - 1 - Row0);
  BlankRow(Bottom_ - 1);
}

void ConsoleDriver::InsertLine() {
  const int Row = Cursor().Row;
  if (Row < Top_ - 1 || Row >= Bottom_) return;
  MoveRows(Row, Row + 1, Bottom_ - 1 - Row);
  BlankRow(Row);
}

void ConsoleDriver::DeleteLine() {
  const int Row = Cursor().Row;
  if (Row < Top_ - 1 || Row >= Bottom_) return;
  RemoveRow(Row);
}

}  // namespace platform
