// Coloured shapes drawn straight into video memory through the writers: attribute bytes,
// recoloured and blanked rectangles, box frames, panels, and strings written at a position
// or centred. Rectangles are X1, Y1, X2, Y2, 1-based and inclusive; nothing clips but the
// 80-column limits each routine names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/units.h"
#include "screen/screen_state.h"

namespace screen {

// The six characters of a frame; any other value draws all six in its low byte.
enum FrameStyle : int {
  BlankFrame = 0,
  SingleFrame = 1,
  DoubleFrame = 2,
  DoubleVerticalFrame = 3,
  DoubleHorizontalFrame = 4,
};

// Background * 16 + foreground.
uint8_t MakeAttr(uint8_t Fg, uint8_t Bg);
// N copies of Ch; only the low byte of N counts, and above 80 it gives one copy.
std::string RepeatChar(int N, uint8_t Ch);

void SetRectAttr(Screen& S, platform::Column X1, platform::Row Y1, platform::Column X2,
                 platform::Row Y2, uint8_t Fg, uint8_t Bg);
// Blanks in Fg on Bg; X2 above 80 counts as 80.
void ClearRect(Screen& S, platform::Column X1, platform::Row Y1, platform::Column X2,
               platform::Row Y2, uint8_t Fg, uint8_t Bg);
// The frame on the rectangle's border; the inside is left alone.
void DrawFrame(Screen& S, platform::Column X1, platform::Row Y1, platform::Column X2,
               platform::Row Y2, uint8_t Fg, uint8_t Bg, int Style);
// The rectangle cleared, with the frame one column inside its left and right edges.
void DrawPanel(Screen& S, platform::Column X1, platform::Row Y1, platform::Column X2,
               platform::Row Y2, uint8_t Fg, uint8_t Bg, int Style);

// Text, cut to 80 characters, from (X, Y) in Fg on Bg.
void WriteColoured(Screen& S, platform::Column X, platform::Row Y, uint8_t Fg, uint8_t Bg,
                   std::string_view Text);
// Text, cut to 80 characters, centred between columns X1 and X2 (a spare odd column falls
// to the right), or from X1 when it does not fit. The rest of the span keeps its cells.
void WriteCentred(Screen& S, platform::Column X1, platform::Column X2, platform::Row Y, uint8_t Fg,
                  uint8_t Bg, std::string_view Text);

}  // namespace screen
