// The viewer's own key commands: the window moves the loop carries out itself, and the
// commands of other modules with the conditions the loop tests first. Each vertical move
// brings the marked block up to date before it redraws the window.
#include "viewer/key_commands.h"

#include "output/find.h"
#include "reading/bars.h"
#include "reading/line_drawing.h"
#include "reading/sections.h"
#include "viewer/command_loop.h"
#include "viewer/program.h"
#include "viewer/section_menu.h"

namespace viewer {

namespace {

constexpr uint8_t LastSingleStep = 185;  // Right moves while ColumnOffset is at most this
constexpr uint8_t DelayPerDigit = 22;    // milliseconds of pause per step of the digit

bool HasSectionMenu(const Program& P) {
  return P.Book.Header.MenuEntryCount() > 1;
}

void MoveTopTo(Program& P, unsigned Line) {
  P.Reading.TopLine = uint16_t(Line);
  P.Reading.TopIndex = uint16_t(Line - 1);
  UpdateMarkedBlock(P);
  RedrawText(P);
}

}  // namespace

// Extended keys.

void LineUp(Program& P) {
  if (P.Reading.TopIndex == 0) return;
  P.Auto.AutoScrollDown = false;
  ScrollUpLine(P);
}

void LineDown(Program& P) {
  P.Auto.AutoScrollDown = true;
  ScrollDownLine(P);
}

void ColumnLeft(Program& P) {
  if (P.Reading.ColumnOffset == 0) return;
  --P.Reading.ColumnOffset;
  RedrawText(P);
}

void ColumnRight(Program& P) {
  if (P.Reading.ColumnOffset > LastSingleStep) return;
  ++P.Reading.ColumnOffset;
  RedrawText(P);
}

// A page is one line less than the window, so one line of the old window stays in view.
void PageDown(Program& P) {
  const ReadingState& R = P.Reading;
  const unsigned Page = R.ScreenRows - 3u;
  if (R.TopLine + Page < P.Book.LineCount) {
    P.Auto.AutoScrollDown = true;
    MoveTopTo(P, R.TopLine + Page);
  } else {
    StopAutoScroll(P);
    P.Auto.AutoScrollDown = false;
  }
}

void PageUp(Program& P) {
  const ReadingState& R = P.Reading;
  if (R.TopIndex == 0) {
    StopAutoScroll(P);
    P.Auto.AutoScrollDown = true;
    return;
  }
  P.Auto.AutoScrollDown = false;
  const unsigned Page = R.ScreenRows - 3u;
  MoveTopTo(P, R.TopLine < R.ScreenRows - 2u ? 1u : R.TopLine - Page);
}

void TopOfBook(Program& P) {
  P.Auto.AutoScrollDown = true;
  StopAutoScroll(P);
  MoveTopTo(P, 1);
}

// The last line on the last text row; nothing when the whole book fits the window.
void EndOfBook(Program& P) {
  const unsigned Window = P.Reading.ScreenRows - 2u;
  if (!(Window < P.Book.LineCount)) return;
  StopAutoScroll(P);
  P.Auto.AutoScrollDown = false;
  MoveTopTo(P, P.Book.LineCount - (Window - 1));
}

// Plain keys.

void RepeatFind(Program& P) {
  if (P.Search.SearchText.empty()) return;
  P.Search.RepeatSearch = true;
  output::FindCommand(P);
  P.Search.RepeatSearch = false;
}

void MenuWithHistory(Program& P) {
  if (!HasSectionMenu(P)) return;
  PushPosition(P);
  SectionMenu(P);
}

void MenuOrQuit(Program& P) {
  if (HasSectionMenu(P)) {
    SectionMenu(P);
  } else {
    QuitQuestion(P);
  }
}

void ToggleAutoScroll(Program& P) {
  P.Auto.AutoScroll = !P.Auto.AutoScroll;
}

void AutoScrollAtSpeed(Program& P) {
  P.Auto.AutoScroll = true;
  P.Auto.AutoScrollDelay = uint16_t((P.Auto.CommandKey - '0') * DelayPerDigit);
}

}  // namespace viewer
