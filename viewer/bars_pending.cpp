// Placeholder bodies until this module is built; its owner replaces this file.
#include "viewer/bars.h"

namespace viewer {

void DrawBars(Program&) {}
void ShowPosition(Program&) {}
void ShowNoticeAndWait(Program&, std::string_view) {}
void WriteAtCursor(Program&, std::string_view) {}
void WriteCentredAttr(Program&, uint8_t, uint8_t, uint8_t, uint8_t, std::string_view) {}
std::string NumberToText(uint16_t, int16_t) { return {}; }
void StripTrailingBlanks(std::string&) {}
void SelectTextColour(Program&) {}

}  // namespace viewer
