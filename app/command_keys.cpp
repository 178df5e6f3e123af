// The command loop's two key tables as data, wired from the commands of every room: for each
// code the loop dispatches, a small named handler. Extended keys are looked up by their
// folded scan code, plain keys by their upper-cased character; a code not in its table does
// nothing.
#include "app/command_keys.h"

#include <algorithm>

#include "launcher/run_directives.h"
#include "output/find.h"
#include "output/print.h"
#include "output/send.h"
#include "reading/colours.h"
#include "reading/history.h"
#include "reading/scrolling.h"
#include "reading/sections.h"
#include "screen/keys.h"
#include "viewer/info_help.h"
#include "viewer/key_commands.h"
#include "viewer/program.h"

namespace app {

namespace {

namespace Scan = screen::ScanCode;

void NoAction(viewer::Program&) {}

// A table entry for a command of any room: each takes its own view of the program.
template <auto Command>
void On(viewer::Program& P) {
  Command(P);
}

constexpr KeyCommand ExtendedKeys[] = {
    {Scan::Up, On<viewer::LineUp>},                // Up; Alt+F1
    {Scan::Down, On<viewer::LineDown>},            // Down; Alt+F9
    {Scan::Left, On<viewer::ColumnLeft>},          // Left; Alt+F4
    {Scan::Right, On<viewer::ColumnRight>},        // Right; Alt+F6
    {Scan::ShiftF1, On<reading::ScrollRightTab>},  // Shift+F1; Ctrl+Right
    {Scan::ShiftTab, On<reading::ScrollLeftTab>},  // Shift+Tab
    {Scan::Del, On<reading::ScrollLeftTab>},       // Del; Ctrl+Left
    {Scan::PgDn, On<viewer::PageDown>},            // PgDn; Alt+F10
    {Scan::PgUp, On<viewer::PageUp>},              // PgUp; Alt+F2
    {Scan::Home, On<viewer::TopOfBook>},           // Home; Ctrl+F10
    {Scan::CtrlPgUp, On<viewer::TopOfBook>},       // Ctrl+PgUp
    {Scan::End, On<viewer::EndOfBook>},            // End; Alt+F8
    {Scan::ShiftF3, On<viewer::EndOfBook>},        // Shift+F3; Ctrl+PgDn
    {Scan::AltC, On<reading::AltCCommand>},        // Alt+C
    {Scan::F1, On<viewer::ShowHelp>},              // F1
};

constexpr KeyCommand PlainKeys[] = {
    {'I', On<viewer::ShowInfo>},
    {'F', On<output::FindCommand>},
    {'R', On<viewer::RepeatFind>},   // also Enter, mapped onto R
    {0x0C, On<viewer::RepeatFind>},  // Ctrl+L
    {'T', On<output::SendToFile>},
    {'P', On<output::PrintCommand>},
    {'M', On<viewer::MenuWithHistory>},  // also F10 and Ctrl+F7
    {'X', On<launcher::SelectAndRun>},
    {'H', On<viewer::ShowHelp>},
    {'B', On<reading::MarkCommand>},
    {'+', On<reading::NextSectionCommand>},
    {'-', On<reading::PreviousSectionCommand>},
    {' ', On<viewer::ToggleAutoScroll>},
    {'1', On<viewer::AutoScrollAtSpeed>},
    {'2', On<viewer::AutoScrollAtSpeed>},
    {'3', On<viewer::AutoScrollAtSpeed>},
    {'4', On<viewer::AutoScrollAtSpeed>},
    {'5', On<viewer::AutoScrollAtSpeed>},
    {'6', On<viewer::AutoScrollAtSpeed>},
    {'7', On<viewer::AutoScrollAtSpeed>},
    {'8', On<viewer::AutoScrollAtSpeed>},
    {'9', On<viewer::AutoScrollAtSpeed>},
    {0x09, On<reading::ScrollRightTab>},  // Tab
    {'S', On<reading::BookmarkCommand>},
    {0x13, On<reading::ReturnToBookmarkCommand>},  // Ctrl+S
    {0x08, On<reading::BackCommand>},              // Backspace
    {screen::EscKey, On<viewer::MenuOrQuit>},      // Esc
    {'Q', On<NoAction>},                           // the loop ends after the position display
};

}  // namespace

std::span<const KeyCommand> ExtendedKeyTable() {
  return ExtendedKeys;
}
std::span<const KeyCommand> PlainKeyTable() {
  return PlainKeys;
}

bool DispatchCommandKey(viewer::Program& P, bool Extended) {
  const std::span<const KeyCommand> Table = Extended ? ExtendedKeyTable() : PlainKeyTable();
  const uint8_t Code = P.Auto.CommandKey;
  const auto It = std::find_if(Table.begin(), Table.end(),
                               [Code](const KeyCommand& K) { return K.Code == Code; });
  if (It == Table.end()) return false;
  It->Run(P);
  return true;
}

}  // namespace app
