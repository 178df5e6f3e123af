// Where the text window shows the characters of a hit, so that they can be re-coloured.
// A text line starts behind the margin, without its hidden start ("-C-" or a run directive
// through its "]"), and its page break characters take no column; a colour line starts in
// column 1 and hides nothing. The sideways offset moves every column left; column 1 then
// shows the left-edge sign and is never a hit's.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace output {

struct HitLayout {
  bool ColourLine = false;
  uint8_t LeftMargin = 0;
  uint8_t PageBreakChar = 0;
  uint16_t ColumnOffset = 0;
};

// The number of characters at the start of a text line that the window does not show.
uint16_t HiddenCount(std::string_view Text, bool ColourLine);

// The screen columns (1 to 80, ascending) that show the Length characters of Text from the
// 1-based position Match on; hidden characters, page breaks and columns off the window are
// left out.
std::vector<uint8_t> HitColumns(std::string_view Text, uint16_t Match, uint16_t Length,
                                const HitLayout& Layout);

}  // namespace output
