// The P command and the printer's start-up step. The printer's status is read once, when
// the command starts; during the job every write's result is taken and dropped.
#include "output/print.h"

#include <string>

#include "output/letter_question.h"
#include "output/output_range.h"
#include "output/print_job.h"
#include "output/program.h"
#include "output/questions.h"
#include "platform/runtime/number_text.h"
#include "reading/bars.h"
#include "reading/scrolling.h"
#include "reading/session.h"

namespace output {

namespace {

constexpr uint8_t DosInterrupt = 0x21;
constexpr uint8_t PrinterInterrupt = 0x17;
constexpr uint8_t StatusMask = 0xB8;  // busy, paper out, selected, I/O error
constexpr uint8_t StatusReady = 0x90;
constexpr uint16_t RawModeBit = 0x0020;
constexpr size_t PageLengthDigits = 8;
constexpr int16_t ShortestPage = 13;
constexpr int16_t LongestPage = 199;
constexpr int16_t DefaultPageLength = 66;

// H, E or Enter; false on Esc.
bool AskPrinterType(output::Program& P) {
  const uint8_t Key = AskLetter(
      P, " <H>ewlett Packard laser compatible or <E>pson dot matrix compatible ? ", 'E', "HE");
  reading::DrawBars(P);
  if (Key == CancelKey) return false;
  P.Print.HpPrinter = Key == 'H';
  return true;
}

// The answer as a whole number; a non-number (or one beyond 16 bits) becomes 66 and is
// rejected like a length outside 13 to 199.
bool AcceptPageLength(output::Program& P, const std::string& Answer) {
  uint16_t Code = 0;
  const int16_t Value =
      platform::ValInteger(std::string_view(Answer).substr(0, PageLengthDigits), Code);
  if (Code != 0) {
    P.Print.PageLength = DefaultPageLength;
    return false;
  }
  P.Print.PageLength = Value;
  return Value >= ShortestPage && Value <= LongestPage;
}

// The range and the page length, again until the length is accepted; false on Esc.
bool AskRangeAndPageLength(output::Program& P) {
  for (;;) {
    ChooseOutputRange(P);
    if (P.Questions.PromptKey == CancelKey) return false;
    const std::string Answer =
        AskText(P, "Printing page length: ", std::to_string(P.Print.PageLength));
    if (P.Questions.PromptKey == CancelKey) return false;
    if (AcceptPageLength(P, Answer)) return true;
  }
}

}  // namespace

void PrinterDeviceInit(output::Program& P) {
  PrintState& S = P.Print;
  platform::Runtime& Rt = P.Pc.Rt;
  Rt.Assign(S.Lst, "LPT1");
  Rt.Rewrite(S.Lst);
  reading::NoteIoResult(P);
  if (P.IoFailed) return;
  // Raw mode: the device passes every byte (Ctrl+Z and all) and is not checked for keys.
  platform::Registers R;
  R.AX = 0x4400;
  R.BX = S.Lst.Handle;
  P.Pc.Interrupt(DosInterrupt, R);
  if (R.Carry()) return;
  const uint16_t Info = uint16_t((R.DX & 0x00FF) | RawModeBit);
  R = {};
  R.AX = 0x4401;
  R.BX = S.Lst.Handle;
  R.DX = Info;
  P.Pc.Interrupt(DosInterrupt, R);
}

bool PrinterReady(output::Program& P) {
  platform::Registers R;
  R.SetAH(0x02);
  R.DX = 0;
  P.Pc.Interrupt(PrinterInterrupt, R);
  return (R.AH() & StatusMask) == StatusReady;
}

void PrintCommand(output::Program& P) {
  PrintState& S = P.Print;
  reading::StopAutoScroll(P);
  PrintJob Job;
  if (!PrinterReady(P)) {
    P.Pc.Rt.Write(P.Pc.Rt.Output, '\a');
    reading::NoteIoResult(P);
    reading::ShowNoticeAndWait(P, "Printer not ready");
    reading::DrawBars(P);
    return;
  }
  if (!AskPrinterType(P)) return;
  SetPrinterCodes(P);
  if (!AskRangeAndPageLength(P)) return;
  reading::DrawBars(P);
  AskYesNo(P, "Pause after each page", Job.PauseAfterPage);
  AskYesNo(P, "Use alternative line drawing characters", S.PlainLineDrawing);
  ShowPrintingNotice(P);
  if (!S.HpPrinter) {
    SendPrinterCode(P, S.PrinterCodes[PageLengthPrefix] + char(uint8_t(S.PageLength)));
  }
  Job.PageLines = 0;
  S.PageNumber = 1;
  PrintPageHeader(P);
  PrintRange(P, Job);
  reading::DrawBars(P);
}

}  // namespace output
