// Printing a range on an HP laser (PCL) or Epson (ESC/P) printer on LPT1: numbered page
// headers, a page length in lines that the reader chooses, page breaks from the length and
// from the text, an optional pause after each page and plain line drawing. The printer is
// the DOS device LPT1, a text file in raw mode; a line end on it is CR LF.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/runtime/files.h"

namespace output {
struct Program;
}

namespace output {

// Slots of PrinterCodes.
enum PrinterCodeSlot : uint8_t {
  BoldOnCode,
  BoldOffCode,
  ItalicOnCode,
  ItalicOffCode,
  UnderlineOnCode,
  UnderlineOffCode,
  PageLengthPrefix,
  PrinterCodeSlots,
};

struct PrintState {
  bool HpPrinter = false;
  bool ContinuePrinting = true;   // the last answer at a page pause
  bool PlainLineDrawing = false;  // box-drawing characters as "-", "|" and "+"
  std::array<std::string, PrinterCodeSlots> PrinterCodes{};
  int16_t PageLength = 0;  // lines per paper page, 13 to 199 in a job
  uint16_t PageNumber = 0;
  platform::TextFile Lst;  // LPT1
};

// Start-up step: LPT1 opened as a text output device and switched to raw mode.
void PrinterDeviceInit(output::Program& P);
// The BIOS status of LPT1: not busy, selected, paper in and no I/O error.
bool PrinterReady(output::Program& P);
// PageLength := 66 and PrinterCodes for HpPrinter.
void SetPrinterCodes(output::Program& P);
// P: the printer type, the range and page length, the two yes/no options, then the job.
void PrintCommand(output::Program& P);

}  // namespace output
