// The back-history of ten positions, newest first, which Back turns like a ring, and the
// bookmark; with the three key rules the command loop calls (S, Ctrl+S, Backspace).
#pragma once

#include <array>
#include <cstdint>

namespace reading {

struct Session;

struct Position {
  uint16_t TopLine = 0;  // 0: an empty position
  uint16_t TopIndex = 0;
  uint16_t ColumnOffset = 0;
};

constexpr uint8_t HistorySlots = 10;
// The furthest the sideways keys move (Tab from 185); a position further right comes only
// from a damaged file.
constexpr uint16_t MaxColumnOffset = 193;

struct HistoryState {
  std::array<Position, HistorySlots> History{};  // History[0] is slot 1, the newest
  uint8_t HistoryCount = 0;                      // slots 1 to HistoryCount are in use
  Position Bookmark;
};

// Into := the current TopLine, TopIndex and ColumnOffset.
void CapturePosition(const Session& P, Position& Into);
// The current position becomes the newest entry, unless slot 1 already holds its line.
void PushPosition(Session& P);
// One step back through the ring (HistoryCount > 0); moves the window to the position it
// brings up when that lies inside the book. Draws nothing.
void GoBack(Session& P);

// S: the bookmark becomes the current position.
void BookmarkCommand(Session& P);
// Ctrl+S: to the bookmark, when one inside the book is set, with the old position pushed.
void ReturnToBookmarkCommand(Session& P);
// Backspace: one step back, when there is history.
void BackCommand(Session& P);

}  // namespace reading
