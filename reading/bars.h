// The title bar, the command bar with the position display, bottom-row notices, and the
// small writing and string routines many commands share. Both bars are exactly 80 columns,
// row 1 and row ScreenRows, written straight into video memory in BarColour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace reading {

struct Session;

void DrawBars(Session& P);
void ShowPosition(Session& P);
// The name of section Index (1 to MenuEntryCount) in the middle of the title bar, between
// the bounds ShowPosition works out; leaves the name in LineBuffer.
void ShowSectionName(Session& P, uint16_t Index, uint8_t Left, uint8_t Right);
void ShowNoticeAndWait(Session& P, std::string_view Msg);
void WriteAtCursor(Session& P, std::string_view S);
void WriteCentredAttr(Session& P, uint8_t X1, uint8_t X2, uint8_t Row, uint8_t Attr,
                      std::string_view S);
std::string NumberToText(uint16_t Value, int16_t Width);
void StripTrailingBlanks(std::string& S);
void SelectTextColour(Session& P);

// The percentage of LineCount that line L stands at: nearest whole number, halves up.
uint16_t PercentOf(uint16_t L, uint16_t LineCount);

}  // namespace reading
