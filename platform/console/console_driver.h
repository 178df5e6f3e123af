// The console text driver: text attribute, output window, cursor relative to the window,
// clear, insert and delete line, text mode selection, key test and read, delay, and text
// output written straight into video memory. Coordinates are 1-based; window coordinates
// are relative to the window's top left cell. The cursor is the BIOS cursor of the active
// page, placed and read through INT 10h (02h, 03h); cells are written into page 0 of video
// memory at 160 bytes per row. Ctrl+Break ends the program (exit code 255) at the next key
// read or text output.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

class Pc;

class ConsoleDriver {
 public:
  explicit ConsoleDriver(Pc& M) : M_(M) {}

  // Start-up: attribute from the cell under the cursor (blink bit cleared), window the
  // full screen, any mode other than 0 to 3 and 7 switched to mode 3, retrace flag chosen.
  // The cursor stays where it is.
  void Init();

  uint8_t TextAttr = 0x07;   // attribute of text output, clear and freed rows
  bool RetraceWait = false;  // wait for the retrace before each character written

  // Output window in screen coordinates (1-based, inclusive). Invalid windows are ignored;
  // a valid one puts the cursor in its top left corner.
  void SetWindow(uint8_t X1, uint8_t Y1, uint8_t X2, uint8_t Y2);
  uint8_t WindowLeft() const { return Left_; }
  uint8_t WindowTop() const { return Top_; }
  uint8_t WindowRight() const { return Right_; }
  uint8_t WindowBottom() const { return Bottom_; }

  // Cursor relative to the window; a position outside it is ignored.
  void GotoXY(uint8_t X, uint8_t Y);
  uint8_t WhereX() const;
  uint8_t WhereY() const;

  void ClearScreen();       // the window in TextAttr, cursor to its top left
  void ClearToEndOfLine();  // from the cursor to the window's right edge; cursor stays
  void InsertLine();        // at the cursor row, inside the window; freed row blank in TextAttr
  void DeleteLine();

  // Selects a text mode (BIOS mode 0 to 3 or 7; any other value selects 3); Font8x8 gives
  // 43 rows on an EGA, 50 on a VGA. Puts the start-up attribute back, the window to the
  // full screen and decides the retrace flag again.
  void SelectTextMode(uint8_t BiosMode, bool Font8x8);
  // The mode last selected (or found at start-up), and whether it had the 8x8 font.
  uint8_t LastMode() const { return LastMode_; }
  bool LastModeFont8x8() const { return LastFont8x8_; }
  uint8_t StartAttr() const { return StartAttr_; }

  bool KeyPressed();  // leaves the key waiting
  uint8_t ReadKey();  // 0 then the scan code for an extended key; no idle calls
  void Delay(uint32_t Ms);

  // Text output at the cursor in TextAttr: CR, LF, backspace and bell act; the window
  // scrolls at its bottom.
  void Write(std::string_view Text);
  void WriteLine(std::string_view Text);

 private:
  struct Position {
    uint8_t Column = 0;  // 0-based screen column and row
    uint8_t Row = 0;
  };
  Position Cursor() const;
  void PlaceCursor(Position P);
  uint8_t* CellAt(int Column0, int Row0) const;
  void BlankRow(int Row0);
  // Count rows of the window from FromRow0 on to ToRow0 on; they may overlap.
  void MoveRows(int FromRow0, int ToRow0, int Count);
  void RemoveRow(int Row0);  // the rows below move up; the window's last row is blanked
  void StoreCell(int Column0, int Row0, uint8_t Ch);
  void WaitForRetrace();
  void FullScreenWindow();
  void DecideRetraceWait();
  void CheckBreak();
  [[noreturn]] void HandleBreak();

  Pc& M_;
  uint8_t StartAttr_ = 0x07;
  uint8_t Left_ = 1, Top_ = 1, Right_ = 80, Bottom_ = 25;
  int PendingScanCode_ = -1;
  uint8_t LastMode_ = 3;
  bool LastFont8x8_ = false;
};

}  // namespace platform
