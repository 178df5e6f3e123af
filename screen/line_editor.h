// The one-line editor. It works through the console driver: it writes at the console
// cursor in the console's current attribute, and the cursor always stands at the edit
// position, start column + Pos - 1. The first printable key replaces the initial text; Esc
// gives it back; Enter, Esc, Up and Down end the edit. While it waits for a key, pasted
// text comes in as typed (its printable characters only).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/units.h"
#include "screen/screen_state.h"

namespace screen {

// The characters the editor takes as text: blank to "}" (32 to 125).
constexpr bool IsEditableChar(uint8_t Ch) {
  return Ch >= 32 && Ch <= 125;
}

// The state of one running edit.
struct EditState {
  std::string Text;
  int Pos = 1;         // 1-based index of the character under the cursor; length + 1 behind it
  platform::Column X;  // start of the field
  platform::Row Y;
  int MaxLen = 0;
};

// Edits Init in a field of MaxLen cells from (X, Y). The edited text, or Init when the
// edit ended with Esc; LastKey is 13, 27, or the scan code 72 or 80 (with ExtendedKey
// still set).
std::string EditLine(Screen& S, platform::Column X, platform::Row Y, int MaxLen,
                     std::string_view Init, uint8_t& LastKey);

// Inserts Key at Pos unless the text already fills the field.
void EditInsertChar(Screen& S, EditState& E, uint8_t Key);
// Deletes the character at Pos (nothing behind the text) and blanks the freed cell.
void EditDeleteChar(Screen& S, EditState& E);

}  // namespace screen
