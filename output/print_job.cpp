// Page layout of a normal job with page length L: the number right-aligned in 73 columns
// and ".", five empty lines, up to L - 12 text lines, then a form feed, or on the last page
// empty lines up to L lines in all. A marked-block job has two empty lines as its header
// and no filling.
#include "output/print_job.h"

#include <string>

#include "output/letter_question.h"
#include "output/print.h"
#include "output/program.h"
#include "output/questions.h"
#include "platform/runtime/number_text.h"
#include "reading/session.h"
#include "store/line_kind.h"
#include "store/line_text.h"

namespace output {

namespace {

constexpr uint8_t CarriageReturn = 13;
constexpr std::string_view LineEnd = "\r\n";
constexpr uint8_t HeaderWidth = 73;
constexpr uint8_t HeaderLines = 6;
constexpr uint8_t FooterLines = 6;
constexpr uint8_t NoticeColour = 0x1E;  // yellow on blue
constexpr size_t LongestLine = 255;

bool IsHorizontalLine(uint8_t C) {
  return C == 0xC4 || C == 0xCD;
}
bool IsVerticalLine(uint8_t C) {
  return C == 0xB3 || C == 0xBA;
}
bool IsCorner(uint8_t C) {
  constexpr std::string_view Corners = "\xBF\xBB\xDA\xC9\xC0\xC8\xD9\xBC\xC5\xCE\xCC\xB9\xC3\xB4";
  return Corners.find(char(C)) != std::string_view::npos;
}

// The slot an attribute code switches; PrinterCodeSlots for any other byte.
PrinterCodeSlot SlotOf(uint8_t C) {
  switch (C) {
    case store::BoldOn:
      return BoldOnCode;
    case store::BoldOff:
      return BoldOffCode;
    case store::ItalicOn:
      return ItalicOnCode;
    case store::ItalicOff:
      return ItalicOffCode;
    case store::UnderlineOn:
      return UnderlineOnCode;
    case store::UnderlineOff:
      return UnderlineOffCode;
    default:
      return PrinterCodeSlots;
  }
}

void Send(output::Program& P, std::string_view Bytes) {
  P.Pc.Rt.Write(P.Print.Lst, Bytes);
  reading::NoteIoResult(P);
}

void SendChar(output::Program& P, uint8_t C) {
  const char Ch = char(C);
  Send(P, std::string_view(&Ch, 1));
}

// The page break character on the line just before the first section, or at the top of a
// page, would only make an empty page.
bool BreaksPage(const output::Program& P, const PrintJob& Job, uint16_t Line) {
  const uint16_t BeforeFirstSection = uint16_t(P.Book.Header.SectionStart(1) - 1);
  return Job.PageLines != 0 && Line != BeforeFirstSection;
}

}  // namespace

void SendPrinterCode(output::Program& P, std::string_view Code) {
  Send(P, Code);
}

void PrintPageHeader(output::Program& P) {
  if (P.Range.MarkedRangeJob) {
    Send(P, "\r\n\r\n");
    return;
  }
  std::string Header = platform::NumberToText(P.Print.PageNumber, HeaderWidth) + ".";
  for (int I = 0; I < HeaderLines; ++I) Header += LineEnd;
  Send(P, Header);
}

void ShowPrintingNotice(output::Program& P) {
  screen::WriteAttrStr(P.Screen, platform::Column(1), platform::Row(P.Reading.ScreenRows),
                       NoticeColour, "  PRINTING (press Esc to cancel)  ");
}

void PageBreak(output::Program& P, PrintJob& Job) {
  PrintState& S = P.Print;
  SendChar(P, store::FormFeed);
  ++S.PageNumber;
  if (Job.PauseAfterPage) {
    AskYesNo(P, "Continue with next page", S.ContinuePrinting);
    if (!S.ContinuePrinting) {
      Job.Stopped = true;
      return;
    }
    ShowPrintingNotice(P);
  }
  PrintPageHeader(P);
  Job.PageLines = 0;
}

void PrintChar(output::Program& P, PrintJob& Job, uint8_t C, uint16_t Line) {
  const PrintState& S = P.Print;
  if (const PrinterCodeSlot Slot = SlotOf(C); Slot != PrinterCodeSlots) {
    Send(P, S.PrinterCodes[Slot]);
  } else if (C == CarriageReturn) {
    Send(P, LineEnd);
  } else if (C == store::TabByte) {
    Send(P, "        ");
  } else if (IsHorizontalLine(C)) {
    SendChar(P, S.PlainLineDrawing ? '-' : C);
  } else if (IsVerticalLine(C)) {
    SendChar(P, S.PlainLineDrawing ? '|' : C);
  } else if (IsCorner(C)) {
    SendChar(P, S.PlainLineDrawing ? '+' : C);
  } else if (C == store::FormFeed) {
    PageBreak(P, Job);
  } else if (C == P.Book.Header.PageBreakChar()) {
    if (BreaksPage(P, Job, Line)) PageBreak(P, Job);
  } else {
    SendChar(P, C);
  }
}

bool PrintRange(output::Program& P, PrintJob& Job) {
  PrintState& S = P.Print;
  std::string& Text = P.Reading.LineBuffer;
  const uint16_t TextLinesPerPage = uint16_t(S.PageLength - HeaderLines - FooterLines);
  for (uint32_t L = P.Range.RangeFrom; L <= P.Range.RangeTo; ++L) {
    // Any key is taken; only Esc (or an extended key whose code reads the same) stops.
    if (P.Pc.Console.KeyPressed() && screen::AwaitKey(P.Screen) == CancelKey) return false;
    if (Job.PageLines == TextLinesPerPage) {
      PageBreak(P, Job);
      if (Job.Stopped) return true;
    }
    store::GetLineText(P.Book, store::LineNumber(L), Text, true);
    if (!P.Book.LineIsColour && Text.starts_with("-C-")) continue;
    Text.insert(0, P.Reading.MarginText);
    if (Text.size() > LongestLine) Text.resize(LongestLine);
    // The line is copied: a pause inside it redraws the bars, which use LineBuffer.
    const std::string Line = Text;
    for (char C : Line) {
      PrintChar(P, Job, uint8_t(C), uint16_t(L));
      if (Job.Stopped) return true;
    }
    PrintChar(P, Job, CarriageReturn, uint16_t(L));
    ++Job.PageLines;
  }
  if (!P.Range.MarkedRangeJob) {
    std::string Filling;
    for (unsigned N = Job.PageLines; N < unsigned(S.PageLength - FooterLines); ++N)
      Filling += LineEnd;
    Send(P, Filling);
  }
  return true;
}

}  // namespace output
