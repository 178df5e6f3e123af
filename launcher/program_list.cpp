// The X command's program list: the directive lines of the text window, the selection bar
// over one of them (its whole row, margin included, recoloured in place), and the keys
// that move it. Lines are book line numbers; the row of line L is L - TopIndex + 1.
#include "launcher/program.h"
#include "launcher/run_directives.h"
#include "platform/text/ascii.h"
#include "reading/bars.h"
#include "reading/line_drawing.h"
#include "reading/scrolling.h"
#include "screen/screen.h"
#include "store/line_text.h"

namespace launcher {
namespace {

constexpr std::string_view SelectionPrompt =
    " Select program to execute with arrow keys, Press Enter or X to execute, or Esc ";
static_assert(SelectionPrompt.size() == 80);

// The line on the last text row.
uint16_t LastOnScreen(const launcher::Program& P) {
  return uint16_t(P.Reading.TopIndex + P.Reading.ScreenRows - 2);
}

platform::Row RowOf(const launcher::Program& P, uint16_t Line) {
  return platform::Row(Line - P.Reading.TopIndex + 1);
}

}  // namespace

bool IsRunDirectiveLine(launcher::Program& P, uint16_t Line) {
  // The range test matters because callers pass window lines that may lie past the end of the
  // book.
  if (Line < 1 || Line > P.Book.LineCount) return false;
  std::string& Text = P.Reading.LineBuffer;
  store::GetLineText(P.Book, Line, Text, true);
  // LineIsColour is read after GetLineText so that it speaks of this line. The call also
  // overwrites the shared LineBuffer.
  return !P.Book.LineIsColour && Text.size() >= 2 && Text[0] == '[' && Text[1] == 'X';
}

void StepRunSelection(launcher::Program& P, uint16_t& Sel, bool Forward) {
  const uint16_t Last = LastOnScreen(P);
  if (Forward) {
    Sel = Sel == Last ? P.Reading.TopLine : uint16_t(Sel + 1);
  } else {
    Sel = Sel == P.Reading.TopLine ? Last : uint16_t(Sel - 1);
  }
}

void MoveRunSelection(launcher::Program& P, uint16_t& Sel, bool Forward) {
  // Sel equal to TopIndex is the start value, one above the first text line: no bar is drawn yet,
  // so there is no row to restore.
  if (Sel > P.Reading.TopIndex) reading::DrawLine(P, Sel, RowOf(P, Sel));
  // Ends only if the window holds a directive line; SelectAndRun counts them first. With a single
  // one, Sel comes round to it again.
  do {
    StepRunSelection(P, Sel, Forward);
  } while (!IsRunDirectiveLine(P, Sel));
  const uint8_t Bar = screen::IsColourDisplay(P.Screen) ? 0x30 : 0x70;
  const platform::Row Row = RowOf(P, Sel);
  for (uint8_t X = 1; X <= 80; ++X) {
    // The characters are read back from the screen, so only the colours of the row change.
    const char Ch = char(screen::GetCharAt(P.Screen, platform::Column(X), Row));
    screen::WriteAttrStr(P.Screen, platform::Column(X), Row, Bar, std::string_view(&Ch, 1));
  }
}

void SelectAndRun(launcher::Program& P) {
  reading::StopAutoScroll(P);
  const uint16_t Last = LastOnScreen(P);
  uint16_t Count = 0;
  uint16_t First = 0;
  // A 32-bit counter, since a 16-bit one would wrap and never pass a Last of 65535.
  for (uint32_t L = P.Reading.TopLine; L <= Last; ++L) {
    if (!IsRunDirectiveLine(P, uint16_t(L))) continue;
    if (Count++ == 0) First = uint16_t(L);
  }
  uint16_t Sel = 0;
  bool Run = false;
  if (Count == 1) {
    Sel = First;
    Run = true;
  } else if (Count >= 2) {
    const uint8_t Prompt = screen::IsColourDisplay(P.Screen) ? 0x4E : 0x70;
    screen::WriteAttrStr(P.Screen, platform::Column(1), platform::Row(P.Reading.ScreenRows), Prompt,
                         SelectionPrompt);
    Sel = P.Reading.TopIndex;
    MoveRunSelection(P, Sel, true);
    for (;;) {
      const uint8_t Key = platform::UpperAscii(screen::AwaitKey(P.Screen));
      // Extended keys are handled apart because their scan codes share values with letters; one
      // equal to 'X' must not start a program.
      if (P.Screen.ExtendedKey) {
        if (Key == screen::ScanCode::Up || Key == screen::ScanCode::Left)
          MoveRunSelection(P, Sel, false);
        if (Key == screen::ScanCode::Down || Key == screen::ScanCode::Right)
          MoveRunSelection(P, Sel, true);
        continue;
      }
      if (Key == screen::EnterKey || Key == 'X') {
        Run = true;
        break;
      }
      if (Key == screen::EscKey) break;
    }
  }
  if (Run) {
    // The line is fetched again because LineBuffer holds the last line tested, which need not be
    // Sel.
    store::GetLineText(P.Book, Sel, P.Reading.LineBuffer, true);
    ExecuteRunDirective(P, P.Reading.LineBuffer);
  }
  // Also reached after Esc or with no directive found; it puts the bars back over the prompt.
  reading::DrawBars(P);
  reading::RedrawText(P);
}

}  // namespace launcher
