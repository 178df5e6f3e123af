// Columns are counted as the line drawing counts them: one per plain character, none for the
// page break character; tabs and phrases are already widened in the plain text.
#include "output/find_highlight.h"

#include <algorithm>

#include "store/line_text.h"

namespace output {

uint16_t HiddenCount(std::string_view Text, bool ColourLine) {
  if (ColourLine) return 0;
  const uint16_t ScreenOnly = Text.starts_with("-C-") ? 3 : 0;
  return uint16_t(ScreenOnly + store::RunDirectiveLength(Text));
}

std::vector<uint8_t> HitColumns(std::string_view Text, uint16_t Match, uint16_t Length,
                                const HitLayout& Layout) {
  std::vector<uint8_t> Columns;
  if (Match == 0 || Length == 0) return Columns;
  const size_t Hidden = HiddenCount(Text, Layout.ColourLine);
  const size_t Last = std::min<size_t>(size_t(Match) + Length - 1, Text.size());
  const int FirstShown = Layout.ColumnOffset > 0 ? 2 : 1;
  int Column = Layout.ColourLine ? 0 : Layout.LeftMargin;  // the column before the next character
  for (size_t K = Hidden + 1; K <= Last; ++K) {
    if (!Layout.ColourLine && uint8_t(Text[K - 1]) == Layout.PageBreakChar) continue;
    ++Column;
    if (K < Match) continue;
    const int OnScreen = Column - Layout.ColumnOffset;
    if (OnScreen >= FirstShown && OnScreen <= 80) Columns.push_back(uint8_t(OnScreen));
  }
  return Columns;
}

}  // namespace output
