// The command loop's two key tables as data: for each code the loop dispatches, a small
// named handler. Extended keys are looked up by their folded scan code, plain keys by their
// upper-cased character; a code not in its table does nothing.
#pragma once

#include <cstdint>
#include <span>

namespace viewer {

struct Program;

struct KeyCommand {
  uint8_t Code;
  void (*Run)(Program&);
};

std::span<const KeyCommand> ExtendedKeyTable();
std::span<const KeyCommand> PlainKeyTable();

// Runs the handler of P.Auto.CommandKey from the table for Extended; false when none.
bool DispatchCommandKey(Program& P, bool Extended);

// Esc without a section menu: "  Quit? (Y/N) Y  " on the command bar. A yes ends the
// program; a no gives the text view back.
void QuitQuestion(Program& P);

}  // namespace viewer
