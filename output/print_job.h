// One print job's output: the page header, the characters of a line by the conversion
// table, page breaks with the optional pause, and the filling of the last page. Every
// write's result is taken and dropped; a failing printer does not stop the job.
#pragma once

#include <cstdint>
#include <string_view>

namespace output {
struct Program;
}

namespace output {

struct PrintJob {
  uint16_t PageLines = 0;  // text lines on the current page since its header
  bool PauseAfterPage = false;
  bool Stopped = false;  // a No at a pause: nothing more is sent
};

// Writes Code to the printer.
void SendPrinterCode(output::Program& P, std::string_view Code);
void PrintPageHeader(output::Program& P);
void ShowPrintingNotice(output::Program& P);
// A form feed, the next page number, the pause question when asked for, the header.
void PageBreak(output::Program& P, PrintJob& Job);
// One character of line Line (13 ends the line with CR LF).
void PrintChar(output::Program& P, PrintJob& Job, uint8_t C, uint16_t Line);
// Lines RangeFrom to RangeTo after the first header, then the last page filled unless the
// range is the marked block. False when Esc ended the job.
bool PrintRange(output::Program& P, PrintJob& Job);

}  // namespace output
