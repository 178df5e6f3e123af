// History slots are numbered 1 to 10 as the reader's ring counts them; slot i lives at
// History[i - 1]. A position is moved to only when its line lies inside the book, so the
// empty slots of a resumed history, and lines of another book, turn the ring and no more.
#include "reading/history.h"

#include "reading/line_drawing.h"
#include "reading/scrolling.h"
#include "reading/session.h"

namespace reading {

namespace {

bool InsideBook(const Session& P, const Position& At) {
  return At.TopLine >= 1 && At.TopLine <= P.Book.LineCount;
}

// The window goes to At. TopIndex follows TopLine, whatever a damaged record held.
void MoveTo(Session& P, const Position& At) {
  P.Reading.TopLine = At.TopLine;
  P.Reading.TopIndex = uint16_t(At.TopLine - 1);
  P.Reading.ColumnOffset = uint8_t(At.ColumnOffset & 0xFF);
}

}  // namespace

void CapturePosition(const Session& P, Position& Into) {
  Into.TopLine = P.Reading.TopLine;
  Into.TopIndex = P.Reading.TopIndex;
  Into.ColumnOffset = P.Reading.ColumnOffset;
}

void PushPosition(Session& P) {
  HistoryState& H = P.History;
  if (H.HistoryCount > 0 && P.Reading.TopLine == H.History[0].TopLine) return;
  if (H.HistoryCount < HistorySlots) ++H.HistoryCount;
  for (int I = H.HistoryCount - 1; I >= 1; --I) H.History[I] = H.History[I - 1];
  CapturePosition(P, H.History[0]);
}

void GoBack(Session& P) {
  HistoryState& H = P.History;
  if (H.HistoryCount == 0) return;
  const Position Saved = H.History[0];
  if (H.History[H.HistoryCount - 1].TopLine != P.Reading.TopLine) {
    if (H.HistoryCount < HistorySlots) ++H.HistoryCount;
    CapturePosition(P, H.History[H.HistoryCount - 1]);
  }
  for (int I = 1; I < H.HistoryCount; ++I) H.History[I - 1] = H.History[I];
  H.History[H.HistoryCount - 1] = Saved;
  if (InsideBook(P, Saved)) MoveTo(P, Saved);
}

void BookmarkCommand(Session& P) {
  CapturePosition(P, P.History.Bookmark);
}

void ReturnToBookmarkCommand(Session& P) {
  const Position Mark = P.History.Bookmark;
  if (!InsideBook(P, Mark)) return;
  StopAutoScroll(P);
  if (P.Reading.TopLine != P.History.History[0].TopLine) PushPosition(P);
  MoveTo(P, Mark);
  RedrawText(P);
}

void BackCommand(Session& P) {
  if (P.History.HistoryCount == 0) return;
  StopAutoScroll(P);
  GoBack(P);
  RedrawText(P);
}

}  // namespace reading
