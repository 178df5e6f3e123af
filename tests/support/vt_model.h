// A small model of an xterm-like terminal for tests of what the terminal front end writes:
// UTF-8 or Latin-1 text with pending wrap, CR LF BS, ESC M / 7 / 8, CSI H A B C D G d r S T
// K J m, and the VT100 line drawing set as G0 or G1 (ESC ( 0, ESC ) 0, SO, SI; saved and
// restored with the cursor, as xterm does). Modes (CSI h and l, ESC = and >) and window
// operations (CSI t) are taken and, but for the cursor's visibility, ignored.
// Colours are kept as the eye sees them: reverse video folded into them, 16 and 17 for
// the terminal's default foreground and background colours. Anything else fails the test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct VtCell {
  char32_t Ch = U' ';
  int Fg = 16, Bg = 17;
  bool Bold = false, Blink = false, Underline = false;
  bool operator==(const VtCell&) const = default;
};

enum class VtCharset { Utf8, Latin1 };

class VtModel {
 public:
  VtModel(int Lines, int Columns, bool BackColourErase, VtCharset Charset = VtCharset::Utf8);
  // Feeds bytes; false (with Error set) on a sequence the model does not know.
  bool Feed(std::string_view Bytes);
  const VtCell& At(int Row, int Column) const { return Cells_[size_t(Row * Columns_ + Column)]; }
  int Row() const { return Row_; }
  int Column() const { return Column_; }
  bool CursorVisible() const { return CursorVisible_; }
  std::string Error;

 private:
  struct Sgr {
    int Fg = 16, Bg = 16;
    bool Bold = false, Blink = false, Underline = false, Reverse = false;
  };
  void Print(char32_t Ch);
  void LineFeed();
  void ReverseIndex();
  void ScrollUp(int N);
  void ScrollDown(int N);
  void EraseCells(int Row, int From, int To);
  VtCell Blank() const;
  bool Csi(std::string_view Params, char Final, bool Private);
  bool SetRendition(const std::vector<int>& P);

  struct Sets {
    bool G0Graphics = false, G1Graphics = false;
    bool ShiftedOut = false;  // G1 in use
    bool Graphics() const { return ShiftedOut ? G1Graphics : G0Graphics; }
  };

  int Lines_, Columns_;
  bool Bce_;
  VtCharset Charset_;
  Sets Sets_, SavedSets_;
  std::vector<VtCell> Cells_;
  int Row_ = 0, Column_ = 0;
  bool WrapPending_ = false;
  int Top_ = 0, Bottom_;
  Sgr Sgr_;
  int SavedRow_ = 0, SavedColumn_ = 0;
  bool SavedWrap_ = false;
  Sgr SavedSgr_;
  bool CursorVisible_ = true;
  std::string Pending_;  // an unfinished sequence or UTF-8 character
  // The character printed last, for REP, while nothing else has come since.
  char32_t LastPrinted_ = 0;
  bool JustPrinted_ = false;
};

}  // namespace e2e
