// Direct writes into text video memory. Cell (X, Y), 1-based, lies at TargetOffset +
// (Y - 1) * 160 + (X - 1) * 2 in TargetSegment, character byte then attribute byte. The
// writers do not clip: past column 80 they go on at column 1 of the next row, and cells
// past the last row land in the video memory beyond the visible screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/units.h"
#include "screen/screen_state.h"

namespace screen {

// No bound is applied to X or Y; the offset wraps inside the segment.
platform::FarPtr CellAddress(const Screen& S, platform::Column X, platform::Row Y);

// Text from (X, Y), every character with attribute Attr.
void WriteAttrStr(Screen& S, platform::Column X, platform::Row Y, uint8_t Attr,
                  std::string_view Text);
// The characters of Text from (X, Y); the attribute bytes stay.
void WriteCharsOnly(Screen& S, platform::Column X, platform::Row Y, std::string_view Text);
// Attr into the attribute bytes of Count cells from (X, Y); the characters stay.
void SetAttrRun(Screen& S, platform::Column X, platform::Row Y, uint8_t Attr, uint16_t Count);

// S at the console driver's cursor in its current text attribute, the cursor then moved to
// the column after it. The console window is the whole screen whenever this runs.
void WriteAtCursor(Screen& S, std::string_view Text);
// Text in Attr on row Y, centred between columns X1 and X2 (an odd leftover blank falls to
// the right), or from X1 when it does not fit; nothing around it is cleared.
void WriteCentredAttr(Screen& S, platform::Column X1, platform::Column X2, platform::Row Y,
                      uint8_t Attr, std::string_view Text);

// N copies of Ch.
std::string FillStr(uint8_t Ch, uint8_t N);

}  // namespace screen
