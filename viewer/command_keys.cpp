// The handlers behind the command loop's key tables: the window moves the loop carries out
// itself, and the commands of other modules with the conditions the loop tests first. Each
// vertical move brings the marked block up to date before it redraws the window.
#include "viewer/command_keys.h"

#include <algorithm>
#include <iterator>

#include "launcher/run_directives.h"
#include "output/find.h"
#include "output/print.h"
#include "output/send.h"
#include "reading/bars.h"
#include "reading/colours.h"
#include "viewer/command_loop.h"
#include "reading/history.h"
#include "viewer/info_help.h"
#include "reading/line_drawing.h"
#include "viewer/program.h"
#include "viewer/resume.h"
#include "viewer/section_menu.h"
#include "reading/sections.h"
#include "viewer/startup.h"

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

void NoAction(Program&) {}

// A table entry for a command of any room: each takes its own view of the program.
template <auto Command>
void On(Program& P) {
  Command(P);
}

constexpr KeyCommand ExtendedKeys[] = {
    {0x48, On<LineUp>},          // Up; Alt+F1
    {0x50, On<LineDown>},        // Down; Alt+F9
    {0x4B, On<ColumnLeft>},      // Left; Alt+F4
    {0x4D, On<ColumnRight>},     // Right; Alt+F6
    {0x54, On<ScrollRightTab>},  // Shift+F1; Ctrl+Right
    {0x0F, On<ScrollLeftTab>},   // Shift+Tab
    {0x53, On<ScrollLeftTab>},   // Del; Ctrl+Left
    {0x51, On<PageDown>},        // PgDn; Alt+F10
    {0x49, On<PageUp>},          // PgUp; Alt+F2
    {0x47, On<TopOfBook>},       // Home; Ctrl+F10
    {0x84, On<TopOfBook>},       // Ctrl+PgUp
    {0x4F, On<EndOfBook>},       // End; Alt+F8
    {0x56, On<EndOfBook>},       // Shift+F3; Ctrl+PgDn
    {0x2E, On<AltCCommand>},     // Alt+C
    {0x3B, On<ShowHelp>},        // F1
};

constexpr KeyCommand PlainKeys[] = {
    {'I', On<ShowInfo>},
    {'F', On<output::FindCommand>},
    {'R', On<RepeatFind>},   // also Enter, mapped onto R
    {0x0C, On<RepeatFind>},  // Ctrl+L
    {'T', On<output::SendToFile>},
    {'P', On<output::PrintCommand>},
    {'M', On<MenuWithHistory>},  // also F10 and Ctrl+F7
    {'X', On<launcher::SelectAndRun>},
    {'H', On<ShowHelp>},
    {'B', On<MarkCommand>},
    {'+', On<NextSectionCommand>},
    {'-', On<PreviousSectionCommand>},
    {' ', On<ToggleAutoScroll>},
    {'1', On<AutoScrollAtSpeed>},
    {'2', On<AutoScrollAtSpeed>},
    {'3', On<AutoScrollAtSpeed>},
    {'4', On<AutoScrollAtSpeed>},
    {'5', On<AutoScrollAtSpeed>},
    {'6', On<AutoScrollAtSpeed>},
    {'7', On<AutoScrollAtSpeed>},
    {'8', On<AutoScrollAtSpeed>},
    {'9', On<AutoScrollAtSpeed>},
    {0x09, On<ScrollRightTab>},  // Tab
    {'S', On<BookmarkCommand>},
    {0x13, On<ReturnToBookmarkCommand>},  // Ctrl+S
    {0x08, On<BackCommand>},              // Backspace
    {0x1B, On<MenuOrQuit>},               // Esc
    {'Q', On<NoAction>},                  // the loop ends after the position display
};

}  // namespace

std::span<const KeyCommand> ExtendedKeyTable() {
  return ExtendedKeys;
}
std::span<const KeyCommand> PlainKeyTable() {
  return PlainKeys;
}

bool DispatchCommandKey(Program& P, bool Extended) {
  const std::span<const KeyCommand> Table = Extended ? ExtendedKeyTable() : PlainKeyTable();
  const uint8_t Code = P.Auto.CommandKey;
  const auto It = std::find_if(Table.begin(), Table.end(),
                               [Code](const KeyCommand& K) { return K.Code == Code; });
  if (It == Table.end()) return false;
  It->Run(P);
  return true;
}

}  // namespace viewer
