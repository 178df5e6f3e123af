// A captured tmux pane (capture-pane -e) read back as cells: each character with the
// colours and attributes its SGR sequences gave it. Colours are terminal colour numbers
// (0-15, 256-colour indices as they are); -1 is the terminal's default.
#pragma once

#include <string>
#include <vector>

namespace e2e {

struct PaneCell {
  char32_t Ch = U' ';
  int Fg = -1;
  int Bg = -1;
  bool Bold = false;
  bool Underline = false;
  bool Blink = false;
  bool Reverse = false;
};

using PaneRow = std::vector<PaneCell>;

// Rows shorter than MinimumWidth are filled out with blanks in the default colours.
std::vector<PaneRow> ParsePane(const std::string& Captured, size_t MinimumWidth = 80);
// The cell's colours as they show: reverse video folded into explicit colours.
PaneCell Folded(PaneCell Cell);
// The characters of a row (or part of it) as UTF-8.
std::string RowText(const PaneRow& Row, size_t From = 0, size_t Count = std::string::npos);
// The UTF-8 characters of Text, one per cell.
std::u32string Decode(const std::string& Text);

}  // namespace e2e
