// The back-history ring of ten positions, newest first, and the bookmark.
#pragma once

#include <array>
#include <cstdint>

namespace viewer {

struct Program;

struct Position {
  uint16_t TopLine = 0;  // 0: an empty position
  uint16_t TopIndex = 0;
  uint16_t ColumnOffset = 0;
};

struct HistoryState {
  std::array<Position, 10> History{};  // History[0] is slot 1, the newest
  uint8_t HistoryCount = 0;
  Position Bookmark;
};

void CapturePosition(const Program& P, Position& Into);
void PushPosition(Program& P);
void GoBack(Program& P);

// The keys of the command loop: S sets the bookmark, Ctrl+S returns to it, Backspace steps
// back through the history (each with its own conditions and redraw).
void BookmarkCommand(Program& P);
void ReturnToBookmarkCommand(Program& P);
void BackCommand(Program& P);

}  // namespace viewer
