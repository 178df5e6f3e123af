// SGR parameters as tmux writes them in captures: 0 reset, 1 bold, 4 underline, 5 blink,
// 7 reverse, 30-37/90-97 foregrounds, 40-47/100-107 backgrounds, 38;5;n and 48;5;n.
#include "tests/e2e/pane_cells.h"

#include <sstream>
#include <utility>

#include "platform/text/cp437.h"

namespace e2e {

namespace {

// Turns a pane capture with escape sequences into rows of cells. ParsePane first decodes the whole
// capture to code points, then walks them with a single pen: an SGR sequence changes the pen
// through ApplySgr, and a printed character is stored with a copy of it. The pen is not reset at a
// newline, so colours carry on into the next row until a sequence changes them. Folded and RowText
// then work on the finished cells.
void ApplySgr(const std::string& Params, PaneCell& Pen) {
  std::vector<int> P;
  std::stringstream In(Params);
  std::string Field;
  while (std::getline(In, Field, ';')) P.push_back(Field.empty() ? 0 : std::stoi(Field));
  // ESC[m has no parameters and getline yields no field for it; it is a reset, just as 0 is.
  if (P.empty()) P.push_back(0);
  for (size_t I = 0; I < P.size(); ++I) {
    const int V = P[I];
    if (V == 0) {
      Pen = PaneCell{};
    } else if (V == 1) {
      Pen.Bold = true;
    } else if (V == 4) {
      Pen.Underline = true;
    } else if (V == 5) {
      Pen.Blink = true;
    } else if (V == 7) {
      Pen.Reverse = true;
    } else if (V == 22) {
      Pen.Bold = false;
    } else if (V == 24) {
      Pen.Underline = false;
    } else if (V == 25) {
      Pen.Blink = false;
    } else if (V == 27) {
      Pen.Reverse = false;
    } else if (V >= 30 && V <= 37) {
      Pen.Fg = V - 30;
    } else if (V >= 90 && V <= 97) {
      Pen.Fg = V - 90 + 8;
    } else if (V >= 40 && V <= 47) {
      Pen.Bg = V - 40;
    } else if (V >= 100 && V <= 107) {
      Pen.Bg = V - 100 + 8;
    } else if (V == 39) {
      Pen.Fg = -1;
    } else if (V == 49) {
      Pen.Bg = -1;
    } else if ((V == 38 || V == 48) && I + 2 < P.size() && P[I + 1] == 5) {
      (V == 38 ? Pen.Fg : Pen.Bg) = P[I + 2];
      // Steps over the 5 and the index, which would otherwise be read as codes of their own: in
      // 38;5;4 they would set blink and underline.
      I += 2;
    }
  }
}

}  // namespace

std::u32string Decode(const std::string& Text) {
  std::u32string Out;
  for (size_t I = 0; I < Text.size();) {
    const auto B = uint8_t(Text[I]);
    size_t Length = B < 0x80 ? 1 : B < 0xE0 ? 2 : B < 0xF0 ? 3 : 4;
    // The shift leaves the lead byte's payload bits: 0xE2 has length 3, 0x7F >> 3 is 0x0F, so 0x02
    // remains, and E2 94 80 becomes U+2500.
    char32_t Ch = Length == 1 ? B : B & (0x7F >> Length);
    for (size_t K = 1; K < Length && I + K < Text.size(); ++K) {
      Ch = (Ch << 6) | (uint8_t(Text[I + K]) & 0x3F);
    }
    Out.push_back(Ch);
    I += Length;
  }
  return Out;
}

PaneCell Folded(PaneCell Cell) {
  // A default colour (-1) has no number to swap, so such a cell keeps its Reverse flag.
  if (Cell.Reverse && Cell.Fg >= 0 && Cell.Bg >= 0) {
    std::swap(Cell.Fg, Cell.Bg);
    Cell.Reverse = false;
  }
  return Cell;
}

std::vector<PaneRow> ParsePane(const std::string& Captured, size_t MinimumWidth) {
  std::vector<PaneRow> Rows(1);
  PaneCell Pen;
  const std::u32string Text = Decode(Captured);
  for (size_t I = 0; I < Text.size(); ++I) {
    const char32_t C = Text[I];
    if (C == U'\n') {
      Rows.emplace_back();
      continue;
    }
    if (C == 0x1B && I + 1 < Text.size() && Text[I + 1] == U'[') {
      size_t End = I + 2;
      std::string Params;
      while (End < Text.size() && ((Text[End] >= U'0' && Text[End] <= U'9') || Text[End] == U';')) {
        Params.push_back(char(Text[End]));
        ++End;
      }
      if (End < Text.size() && Text[End] == U'm') ApplySgr(Params, Pen);
      I = End;
      continue;
    }
    PaneCell Cell = Pen;
    Cell.Ch = C;
    Rows.back().push_back(Cell);
  }
  // A newline at the end of the capture has opened a row that holds nothing; an empty capture
  // gives no rows at all.
  if (Rows.back().empty()) Rows.pop_back();
  // The terminal keeps no cells after a row's last written or coloured one: they show
  // as blanks in its own colours.
  for (PaneRow& Row : Rows) {
    if (Row.size() < MinimumWidth) Row.resize(MinimumWidth);
  }
  return Rows;
}

std::string RowText(const PaneRow& Row, size_t From, size_t Count) {
  std::string Out;
  for (size_t I = From; I < Row.size() && I - From < Count; ++I) {
    platform::AppendUtf8(Out, Row[I].Ch);
  }
  return Out;
}

}  // namespace e2e
