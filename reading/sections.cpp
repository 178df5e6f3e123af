// Sections and the marked block. Section i runs from SectionStart[i] to the line before
// SectionStart[i + 1], the last one to LineCount; lines before the first section count as
// section 1. The block's moving end follows the window's last visible line.
#include "reading/sections.h"

#include <algorithm>

#include "reading/line_drawing.h"
#include "reading/scrolling.h"
#include "reading/session.h"

namespace reading {

namespace {

void MoveTopTo(Session& P, uint16_t Line) {
  P.Reading.TopLine = Line;
  P.Reading.TopIndex = uint16_t(Line - 1);
}

}  // namespace

uint16_t CurrentSectionStart(Session& P) {
  const store::HeaderView& H = P.Book.Header;
  MarkedBlock& B = P.Mark;
  const uint8_t Count = H.SectionCount();
  const uint16_t Top = P.Reading.TopLine;
  if (Count == 0) {
    B.SectionIndex = 0;
    return 1;
  }
  if (Top < H.SectionStart(1)) {
    B.SectionIndex = 1;
    return H.SectionStart(1);
  }
  for (unsigned I = 1; I < Count; ++I) {
    if (H.SectionStart(I) <= Top && Top < H.SectionStart(I + 1)) {
      B.SectionIndex = uint16_t(I);
      return H.SectionStart(I);
    }
  }
  B.SectionIndex = Count;
  return H.SectionStart(Count);
}

uint16_t CurrentSectionEnd(Session& P) {
  const store::HeaderView& H = P.Book.Header;
  const uint8_t Count = H.SectionCount();
  const uint16_t Top = P.Reading.TopLine;
  const uint16_t Last = P.Book.LineCount;
  if (Count == 0) return Last;
  // The line before the next section's start; SectionStart is at least 1 in a sound book,
  // and a 0 there must not wrap round to 65535.
  auto EndBefore = [Last](uint16_t NextStart) {
    return std::min<uint16_t>(NextStart > 0 ? uint16_t(NextStart - 1) : 0, Last);
  };
  if (Top < H.SectionStart(1)) return Count >= 2 ? EndBefore(H.SectionStart(2)) : Last;
  for (unsigned I = 1; I < Count; ++I) {
    if (H.SectionStart(I + 1) > Top) return EndBefore(H.SectionStart(I + 1));
  }
  return Last;
}

void UpdateMarkedBlock(Session& P) {
  MarkedBlock& B = P.Mark;
  if (!B.Marking || !B.MarkFollows) return;
  const uint16_t L = LastVisibleLine(P);
  B.MarkFrom = std::min(B.MarkAnchor, L);
  B.MarkTo = std::max(B.MarkAnchor, L);
}

void MarkCommand(Session& P) {
  MarkedBlock& B = P.Mark;
  if (B.Marking) {
    B.Marking = false;
  } else {
    B.Marking = true;
    B.MarkFollows = true;
    B.MarkAnchor = LastVisibleLine(P);
    B.MarkFrom = B.MarkAnchor;
    B.MarkTo = B.MarkAnchor;
  }
  RedrawText(P);
}

void NextSectionCommand(Session& P) {
  const store::HeaderView& H = P.Book.Header;
  if (H.SectionCount() == 0) return;
  StopAutoScroll(P);
  P.Auto.AutoScrollDown = true;
  CurrentSectionStart(P);
  const uint16_t Index = P.Mark.SectionIndex;
  if (Index >= H.SectionCount()) return;
  MoveTopTo(P, H.SectionStart(Index + 1u));
  UpdateMarkedBlock(P);
  RedrawText(P);
}

void PreviousSectionCommand(Session& P) {
  const store::HeaderView& H = P.Book.Header;
  StopAutoScroll(P);
  P.Auto.AutoScrollDown = true;
  uint16_t Top = P.Reading.TopLine;
  if (H.SectionCount() <= 1) {
    Top = 1;
  } else {
    CurrentSectionStart(P);
    const uint16_t Index = P.Mark.SectionIndex;
    if (H.SectionStart(Index) != Top) {
      Top = H.SectionStart(Index);
    } else if (Index > 1) {
      Top = H.SectionStart(Index - 1u);
    }
  }
  MoveTopTo(P, Top);
  UpdateMarkedBlock(P);
  RedrawText(P);
}

}  // namespace reading
