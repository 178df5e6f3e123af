// The range question. S is the section that holds TopLine; C is the lines of the text
// window, cut at the last line of the book; a book without sections takes S as W.
#include "output/output_range.h"

#include <algorithm>

#include "output/letter_question.h"
#include "output/program.h"
#include "reading/bars.h"
#include "reading/colours.h"
#include "reading/sections.h"

namespace output {

namespace {

constexpr std::string_view RangeQuestion =
    " <W>hole manuscript, <S>ection, s<C>reen, or <M>arked text? (or Esc) ";

}  // namespace

// Setting PromptKey to CancelKey makes SendToFile and PrintCommand give up just as they do after
// Esc, so neither goes on with the range left from an earlier job.
void ReportNothingMarked(output::Program& P) {
  reading::DrawBars(P);
  reading::ShowNoticeAndWait(P, "No text has been marked.  Press \"B\" to mark a block");
  P.Questions.PromptKey = CancelKey;
  reading::SelectTextColour(P);
  reading::DrawBars(P);
}

void ChooseOutputRange(output::Program& P) {
  const platform::Row Row(P.Reading.ScreenRows);
  P.Mark.MarkFollows = false;
  screen::MoveCursorTo(P.Screen, platform::Column(1), Row);
  P.Pc.Console.TextAttr = P.Colours.PromptColour;
  // AskLetter reports through its result and DialogKey, while the callers test PromptKey; a 27
  // left there by an earlier question would read as a cancel.
  P.Questions.PromptKey = 0;
  screen::WriteAttrStr(P.Screen, platform::Column(1), Row, P.Colours.PromptColour,
                       screen::FillStr(' ', 80));

  const char Default = P.Mark.Marking ? 'M' : 'S';
  uint8_t Answer = AskLetter(P, RangeQuestion, Default, "WSCM");
  if (Answer == CancelKey) {
    P.Questions.PromptKey = CancelKey;
  } else {
    // Enter becomes its letter before the section test, so Enter on the default S in a book
    // without sections also ends as W.
    if (Answer == screen::EnterKey) Answer = uint8_t(Default);
    if (Answer == 'S' && P.Book.Header.SectionCount() == 0) Answer = 'W';
    OutputRange& R = P.Range;
    const reading::ReadingState& V = P.Reading;
    switch (Answer) {
      case 'W':
        R = {1, P.Book.LineCount, false};
        break;
      case 'S':
        R.RangeFrom = reading::CurrentSectionStart(P);
        R.RangeTo = reading::CurrentSectionEnd(P);
        R.MarkedRangeJob = false;
        break;
      case 'C':
        // TopIndex counts from 0 and the range from 1: with TopIndex 99 and 25 rows the range is
        // 100 to 122, or 100 to 110 in a book of 110 lines.
        R.RangeFrom = uint16_t(V.TopIndex + 1);
        R.RangeTo = uint16_t(std::min<unsigned>(V.TopIndex + V.ScreenRows - 2u, P.Book.LineCount));
        R.MarkedRangeJob = false;
        break;
      default:  // M
        if (P.Mark.Marking) {
          // MarkedRangeJob is set only here; the other choices clear it, since it outlives the
          // job.
          R = {P.Mark.MarkFrom, P.Mark.MarkTo, true};
        } else {
          ReportNothingMarked(P);
        }
        break;
    }
  }
  reading::SelectTextColour(P);
  reading::DrawBars(P);
}

}  // namespace output
