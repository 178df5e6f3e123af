/*
 * Prompts for a line of text and sets the display flags this input uses. PromptLine paints the
 * field, leaves the editing to EditLine, then redraws the row through WriteAtPosition in the
 * caller's attribute. DetectInputDisplay must run first, since the field colour and cursor shape
 * depend on MonoScreen.
 */
#include "screen/line_input.h"

#include "platform/pc/pc.h"
#include "screen/cursor.h"
#include "screen/display.h"
#include "screen/line_editor.h"

namespace screen {

using platform::Column;
using platform::Row;

namespace {

constexpr uint8_t MonoFieldAttr = 0x70;    // black on light grey
constexpr uint8_t ColourFieldAttr = 0x1F;  // bright white on blue

// A negative Count must stop here, as the cast to size_t would turn it into a huge length.
void WriteBlanks(platform::ConsoleDriver& Console, int Count) {
  if (Count > 0) Console.Write(std::string(size_t(Count), ' '));
}

}  // namespace

void PromptLine(Screen& S, Column X, Row Y, uint8_t MaxLen, std::string_view Prompt,
                std::string& Text, uint8_t& LastKey) {
  platform::ConsoleDriver& Console = S.Machine->Console;
  Console.GotoXY(X.Value, Y.Value);
  uint8_t Saved = Console.TextAttr;
  // Keeps the background bits, drops bit 7 and sets the foreground to 15: 17h becomes 1Fh.
  Console.TextAttr = uint8_t((Saved & 0x70) | 0x0F);
  Console.Write(Prompt);
  Console.TextAttr = S.MonoScreen ? MonoFieldAttr : ColourFieldAttr;
  WriteBlanks(Console, MaxLen);
  Text = EditLine(S, X + int(Prompt.size()), Y, MaxLen, Text, LastKey);
  Console.TextAttr = Saved;
  std::string Line(Prompt);
  Line += Text;
  WriteAtPosition(S, X, Y, Line);
  // The cursor stands behind the answer, so with MaxLen 20 and 5 characters typed, 15 blanks wipe
  // the field's colour.
  WriteBlanks(Console, int(MaxLen) - int(Text.size()));
}

void WriteAtPosition(Screen& S, Column X, Row Y, std::string_view Text) {
  S.Machine->Console.GotoXY(X.Value, Y.Value);
  S.Machine->Console.Write(Text);
}

void SetInputCursor(Screen& S) {
  if (S.MonoScreen) {
    SetCursorShape(S, 12, 13);
  } else {
    SetCursorShape(S, 6, 7);
  }
}

void InputInit(Screen& S) {
  DetectInputDisplay(S);
}

void DetectInputDisplay(Screen& S) {
  // Must come before SetConsoleRetraceWait, which reads it.
  S.MonoScreen = GetVideoMode(S) == 7;
  SetConsoleRetraceWait(S);
}

void SetConsoleRetraceWait(Screen& S) {
  S.Machine->Console.RetraceWait = !S.MonoScreen && !HasEgaOrVga(S);
}

}  // namespace screen
