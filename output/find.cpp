// FindCommand: the two questions of a new search, the scan with its progress display and
// Esc test on every line whose number is a multiple of 80, and the hit: the history push of
// a new search, the window moved so that the hit line stands on row 12 (or the window at
// line 1 for hits in lines 1 to 10), and the found characters re-coloured in HitColour.
#include "output/find.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "output/find_highlight.h"
#include "output/find_match.h"
#include "output/letter_question.h"
#include "output/program.h"
#include "output/questions.h"
#include "platform/runtime/number_text.h"
#include "reading/bars.h"
#include "reading/colours.h"
#include "reading/history.h"
#include "reading/line_drawing.h"
#include "reading/scrolling.h"
#include "reading/sections.h"
#include "store/line_filter.h"
#include "store/line_kind.h"
#include "store/line_text.h"

namespace output {

namespace {

constexpr uint16_t ProgressEvery = 80;
constexpr platform::Column ProgressColumn(13);
constexpr uint32_t FailurePauseMs = 1500;
constexpr uint16_t HitRow = 12;
constexpr uint16_t LinesAboveHit = HitRow - 2;
constexpr uint8_t FailureColour = 0x0E;  // yellow on black

enum class ScanEnd { Found, NotFound, Cancelled };

void AskGlobalOrLocal(output::Program& P) {
  SearchState& S = P.Search;
  const uint8_t Key =
      AskLetter(P, " <G>lobal or <L>ocal search? ", S.GlobalSearch ? 'G' : 'L', "GL");
  if (Key == CancelKey) P.Questions.PromptKey = CancelKey;
  if (Key == 'G') S.GlobalSearch = true;
  if (Key == 'L') S.GlobalSearch = false;
  reading::SelectTextColour(P);
  reading::DrawBars(P);
}

void SetRange(output::Program& P) {
  SearchState& S = P.Search;
  if (S.GlobalSearch) {
    S.SearchFrom = 1;
    S.SearchTo = P.Book.LineCount;
  } else {
    S.SearchFrom = reading::CurrentSectionStart(P);
    S.SearchTo = reading::CurrentSectionEnd(P);
  }
}

// A repeat before any hit has no hit to go on after: it searches its range from the start.
uint16_t FirstLine(const SearchState& S) {
  uint16_t Line = S.SearchFrom;
  if (S.RepeatSearch && S.LastHitLine != 0) Line = S.LastHitLine;
  if (!S.RepeatSearch && S.GlobalSearch) Line = 1;
  return Line == 0 ? 1 : Line;
}

// Share of the range searched, nearest whole per cent, halves up; lines before the range
// (a repeat after an earlier hit) count as 0.
uint16_t PercentSearched(uint16_t Line, uint16_t From, uint16_t To) {
  if (Line <= From) return 0;
  const uint32_t Done = uint32_t(Line - From);
  const uint32_t Span = uint32_t(To - From) + 1;
  return uint16_t((200 * Done + Span) / (2 * Span));
}

void ShowProgress(output::Program& P) {
  const SearchState& S = P.Search;
  const uint16_t Percent = PercentSearched(S.SearchLine, S.SearchFrom, S.SearchTo);
  screen::WriteAttrStr(P.Screen, ProgressColumn, platform::Row(P.Reading.ScreenRows),
                       P.Colours.PromptColour, platform::NumberToText(Percent, 3) + "%");
}

// Leaves SearchLine one past the hit line, the hit line's text in LineBuffer and the hit's
// position (counted after the part of the last hit line a repeat passes over) in Match.
// Lines are read upper-cased for the test, and most never expanded: the filter refuses
// those whose stored bytes cannot give the text.
ScanEnd Scan(output::Program& P, uint16_t& Match) {
  SearchState& S = P.Search;
  std::string Upper;
  store::LineFilter Filter = store::FilterFor(P.Book, S.SearchTextUpper);
  bool FirstOfRepeat = S.RepeatSearch;
  Match = 0;
  while (Match == 0 && S.SearchLine <= S.SearchTo) {
    if (S.SearchLine % ProgressEvery == 0 && !FirstOfRepeat) {
      if (P.Pc.Console.KeyPressed()) {
        const uint8_t Key = screen::AwaitKey(P.Screen);
        if (Key == CancelKey && !P.Screen.ExtendedKey) return ScanEnd::Cancelled;
      }
      ShowProgress(P);
    }
    FirstOfRepeat = false;
    // The filter walks the lines up to the next one that tests the keyboard.
    const uint16_t Last = uint16_t(
        std::min<uint32_t>(S.SearchTo, (S.SearchLine / ProgressEvery + 1u) * ProgressEvery - 1));
    const store::LineNumber Line = store::FirstLineMayHold(P.Book, S.SearchLine, Last, Filter);
    if (Line == 0) {
      S.SearchLine = uint16_t(Last + 1);
      continue;
    }
    S.SearchLine = Line;
    store::GetUpperLineText(P.Book, S.SearchLine, Upper);
    const size_t Skip = S.RepeatSearch && S.SearchLine == S.LastHitLine ? S.LastHitPos : 0;
    Match = UpperMatchPosition(Upper, Skip, S.SearchTextUpper);
    ++S.SearchLine;
  }
  if (Match == 0) return ScanEnd::NotFound;
  store::GetLineText(P.Book, uint16_t(S.SearchLine - 1), P.Reading.LineBuffer, false);
  return ScanEnd::Found;
}

void ShowHit(output::Program& P, uint16_t Match) {
  SearchState& S = P.Search;
  reading::ReadingState& R = P.Reading;
  const uint16_t HitLine = uint16_t(S.SearchLine - 1);
  if (S.RepeatSearch && HitLine == S.LastHitLine) Match = uint16_t(Match + S.LastHitPos);
  // The scan leaves the hit line's whole text in LineBuffer; the redraw below may reuse it.
  const std::string Text = R.LineBuffer;
  const HitLayout Layout{P.Book.LineIsColour, P.Book.Header.LeftMargin(),
                         P.Book.Header.PageBreakChar(), R.ColumnOffset};
  const std::vector<uint8_t> Columns =
      HitColumns(Text, Match, uint16_t(S.SearchText.size()), Layout);

  S.LastHitPos = uint8_t(Match);
  S.LastHitLine = HitLine;
  if (!S.RepeatSearch) reading::PushPosition(P);
  if (HitLine > LinesAboveHit) {
    R.TopLine = uint16_t(HitLine - LinesAboveHit);
    S.SearchLine = HitRow;
  } else {
    R.TopLine = 1;
    S.SearchLine = uint16_t(HitLine + 1);
  }
  R.TopIndex = uint16_t(R.TopLine - 1);
  reading::UpdateMarkedBlock(P);
  reading::RedrawText(P);

  const platform::Row Row(S.SearchLine);
  for (uint8_t X : Columns) {
    const char Shown = char(screen::GetCharAt(P.Screen, platform::Column(X), Row));
    screen::WriteAttrStr(P.Screen, platform::Column(X), Row, P.Colours.HitColour,
                         std::string_view(&Shown, 1));
  }
  store::ClearLineKind(P.Book);
  reading::DrawBars(P);
}

}  // namespace

void ShowSearchFailed(output::Program& P) {
  const SearchState& S = P.Search;
  std::string_view Text;
  if (!S.RepeatSearch) {
    Text = S.GlobalSearch ? "- Global search unsuccessful -" : "- Local search unsuccessful -";
  } else {
    Text = S.GlobalSearch ? "- Repeat (global) search unsuccessful -"
                          : "- Repeat (local) search unsuccessful -";
  }
  screen::WriteCentred(P.Screen, platform::Column(1), platform::Column(80),
                       platform::Row(P.Reading.ScreenRows), FailureColour & 0x0F,
                       FailureColour >> 4, Text);
}

void FindCommand(output::Program& P) {
  SearchState& S = P.Search;
  reading::StopAutoScroll(P);
  P.Questions.PromptKey = 0;
  if (!S.RepeatSearch) {
    S.SearchText = AskText(P, "Text to find: ", S.SearchText);
    if (P.Questions.PromptKey == CancelKey) {
      reading::DrawBars(P);
      return;
    }
    S.SearchTextUpper = screen::UpperStr(S.SearchText);
    AskGlobalOrLocal(P);
    SetRange(P);
  }
  if (P.Questions.PromptKey == CancelKey) {
    store::ClearLineKind(P.Book);
    reading::DrawBars(P);
    return;
  }

  reading::UpdateMarkedBlock(P);
  screen::WriteAttrStr(P.Screen, platform::Column(1), platform::Row(P.Reading.ScreenRows),
                       P.Colours.PromptColour, " Searching (    ) ");
  S.SearchLine = FirstLine(S);
  uint16_t Match = 0;
  switch (Scan(P, Match)) {
    case ScanEnd::Cancelled:
      reading::DrawBars(P);
      reading::RedrawText(P);
      return;
    case ScanEnd::NotFound:
      ClearBottomRow(P);
      ShowSearchFailed(P);
      P.Pc.Console.Delay(FailurePauseMs);
      store::ClearLineKind(P.Book);
      reading::DrawBars(P);
      return;
    case ScanEnd::Found:
      ShowHit(P, Match);
      return;
  }
}

}  // namespace output
