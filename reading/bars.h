// The title bar, the command bar with the position display, and bottom-row notices. Both
// bars are exactly 80 columns, row 1 and row ScreenRows, written straight into video memory
// in BarColour.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/units.h"

namespace reading {

struct Session;

void DrawBars(Session& P);
void ShowPosition(Session& P);
// The name of section Index (1 to MenuEntryCount) in the middle of the title bar, between
// the bounds ShowPosition works out; leaves the name in LineBuffer.
void ShowSectionName(Session& P, uint16_t Index, platform::Column Left, platform::Column Right);
void ShowNoticeAndWait(Session& P, std::string_view Msg);

// The percentage of LineCount that line L stands at: nearest whole number, halves up.
uint16_t PercentOf(uint16_t L, uint16_t LineCount);

}  // namespace reading
