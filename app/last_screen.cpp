// Rows are compared cell by cell, character and attribute; a screen of another height than
// the one seen counts as changed everywhere.
#include "app/last_screen.h"

#include <algorithm>

#include "platform/text/cp437.h"

namespace viewer {

namespace {

constexpr int RowBytes = 160;

}  // namespace

void WatchedFrontEnd::Remember(const platform::ScreenImage& Image) {
  InnerKeeps_ = false;
  SeenRows_ = Image.Cells != nullptr ? Image.Rows : 0;
  Seen_.assign(Image.Cells, Image.Cells + SeenRows_ * RowBytes);
}

// A copy of every screen would cost a key as much as the terminal's own.
void WatchedFrontEnd::Present(const platform::ScreenImage& Image) {
  Inner_.Present(Image);
  if (Image.Cells != nullptr && Inner_.KeptImage().Cells != nullptr) {
    InnerKeeps_ = true;
    return;
  }
  Remember(Image);
}

std::string WatchedFrontEnd::WrittenSince(
    const platform::ScreenImage& Now,
    const std::function<std::string(std::string_view)>& AsText) const {
  if (Now.Cells == nullptr) return {};
  const platform::ScreenImage Kept = InnerKeeps_ ? Inner_.KeptImage() : platform::ScreenImage{};
  const uint8_t* Seen = InnerKeeps_ ? Kept.Cells : Seen_.data();
  const bool SameHeight = Now.Rows == (InnerKeeps_ ? Kept.Rows : SeenRows_);
  const int Rows = std::min<int>(Now.CursorRow, Now.Rows);
  std::string Text;
  bool Started = false;
  for (int Row = 0; Row < Rows; ++Row) {
    const uint8_t* Cells = Now.Cells + Row * RowBytes;
    const uint8_t* Before = SameHeight ? Seen + Row * RowBytes : nullptr;
    int First = 80, Last = -1;
    for (int Column = 0; Column < 80; ++Column) {
      const int At = Column * 2;
      if (Before == nullptr || Cells[At] != Before[At] || Cells[At + 1] != Before[At + 1]) {
        First = std::min(First, Column);
        Last = Column;
      }
    }
    std::string Codes;
    for (int Column = First; Column <= Last; ++Column) Codes += char(Cells[Column * 2]);
    // Codes 0 and 255 show as blanks, so they end a line like blanks.
    while (!Codes.empty() &&
           (Codes.back() == ' ' || Codes.back() == '\0' || Codes.back() == '\xff')) {
      Codes.pop_back();
    }
    if (Codes.empty() && !Started) continue;
    Started = true;
    Text += AsText(Codes);
    Text += '\n';
  }
  // Unchanged rows after the last change say nothing.
  while (Text.ends_with("\n\n")) Text.pop_back();
  return Text == "\n" ? std::string() : Text;
}

}  // namespace viewer
