// The title bar, the command bar with the position display, bottom-row notices, and the
// small writing and string routines many commands share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace viewer {

struct Program;

void DrawBars(Program& P);
void ShowPosition(Program& P);
void ShowNoticeAndWait(Program& P, std::string_view Msg);
void WriteAtCursor(Program& P, std::string_view S);
void WriteCentredAttr(Program& P, uint8_t X1, uint8_t X2, uint8_t Row, uint8_t Attr,
                      std::string_view S);
std::string NumberToText(uint16_t Value, int16_t Width);
void StripTrailingBlanks(std::string& S);
void SelectTextColour(Program& P);

}  // namespace viewer
