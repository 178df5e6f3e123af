// Printing a range on an HP laser (PCL) or Epson (ESC/P) printer on LPT1.
#pragma once

#include <cstdint>

namespace viewer {
struct Program;
}

namespace output {

struct PrintState {
  bool HpPrinter = false;
  bool ContinuePrinting = true;
  bool PlainLineDrawing = false;
};

// Start-up step: LPT1 opened as a text output device and switched to raw mode.
void PrinterDeviceInit(viewer::Program& P);
void PrintCommand(viewer::Program& P);

}  // namespace output
