// The control sequences of the two printer families. Nothing else is ever sent to the
// printer as a command: no reset, no margins, no attribute reset at the end of a job.
#include <string_view>

#include "output/print.h"
#include "output/program.h"

namespace output {

namespace {

using namespace std::string_view_literals;

constexpr std::array<std::string_view, PrinterCodeSlots> HpCodes = {
    "\x1B(s5B"sv, "\x1B(s0B"sv, "\x1B(s1S"sv, "\x1B(s0S"sv, "\x1B&dD"sv, "\x1B&d@"sv, ""sv,
};

// ESC E, ESC F, ESC 4, ESC 5, ESC - 1, ESC - 0, ESC C (the page length byte follows).
constexpr std::array<std::string_view, PrinterCodeSlots> EpsonCodes = {
    "\x1B\x45"sv,     "\x1B\x46"sv,     "\x1B\x34"sv, "\x1B\x35"sv,
    "\x1B\x2D\x01"sv, "\x1B\x2D\x00"sv, "\x1B\x43"sv,
};

}  // namespace

void SetPrinterCodes(output::Program& P) {
  PrintState& S = P.Print;
  S.PageLength = 66;
  const auto& Codes = S.HpPrinter ? HpCodes : EpsonCodes;
  for (size_t I = 0; I < Codes.size(); ++I) S.PrinterCodes[I] = std::string(Codes[I]);
}

}  // namespace output
