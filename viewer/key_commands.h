// The viewer's key commands, each a small handler the command loop's key tables name (the
// tables themselves are wired where the program is assembled). Vertical moves keep the
// marked block up to date; none of them reads a key of its own but the quit question.
#pragma once

namespace viewer {

struct Program;

// Extended keys.
void LineUp(Program& P);       // Up
void LineDown(Program& P);     // Down
void ColumnLeft(Program& P);   // Left
void ColumnRight(Program& P);  // Right
// A page is one line less than the window, so one line of the old window stays in view.
void PageDown(Program& P);
void PageUp(Program& P);
void TopOfBook(Program& P);  // Home
// The last line on the last text row; nothing when the whole book fits the window.
void EndOfBook(Program& P);

// Plain keys.
void RepeatFind(Program& P);         // R, Enter, Ctrl+L: when there is a search text
void MenuWithHistory(Program& P);    // M, F10: the old position pushed first
void MenuOrQuit(Program& P);         // Esc: the menu, or the quit question without one
void ToggleAutoScroll(Program& P);   // Space
void AutoScrollAtSpeed(Program& P);  // 1 to 9
// Esc without a section menu: "  Quit? (Y/N) Y  " on the command bar. A yes ends the
// program; a no gives the text view back.
void QuitQuestion(Program& P);

}  // namespace viewer
