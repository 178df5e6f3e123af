// Rectangles of screen cells moved between video memory and ordinary memory, filled, or
// read back cell by cell. A saved area holds the rectangle's rows top to bottom, each
// row's cells left to right, each cell as in video memory (character, then attribute).
// Every video access goes through CopyFromVideo or CopyToVideo and obeys the retrace wait.
#pragma once

#include <cstdint>

#include "platform/core/units.h"
#include "screen/screen_state.h"

namespace screen {

// Words words from video memory at Src to Dst.
void CopyFromVideo(Screen& S, platform::FarPtr Src, platform::FarPtr Dst, uint16_t Words);
// Words words from Src into video memory at Dst.
void CopyToVideo(Screen& S, platform::FarPtr Src, platform::FarPtr Dst, uint16_t Words);

// 2 * W * H bytes at Buf for W = X2 - X1 + 1 columns and H = Y2 - Y1 + 1 rows.
void SaveRect(Screen& S, platform::Column X1, platform::Row Y1, platform::Column X2,
              platform::Row Y2, platform::FarPtr Buf);
void RestoreRect(Screen& S, platform::Column X1, platform::Row Y1, platform::Column X2,
                 platform::Row Y2, platform::FarPtr Buf);

// Every cell of the rectangle gets Ch and the attribute Bg * 16 + Fg; width at most 80.
void FillRect(Screen& S, platform::Column X1, platform::Row Y1, platform::Column X2,
              platform::Row Y2, uint8_t Fg, uint8_t Bg, uint8_t Ch);

void GetCell(Screen& S, platform::Column X, platform::Row Y, uint8_t& Attr, uint8_t& Ch);
uint8_t GetCharAt(Screen& S, platform::Column X, platform::Row Y);

}  // namespace screen
