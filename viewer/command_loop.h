// The command loop: automatic steps while no key waits, then one key read, folded, mapped
// and dispatched through the key tables, with the position display after every key.
#pragma once

namespace viewer {

struct Program;

// Runs the command of P.Auto.CommandKey from the extended or the plain key table; false when
// the key has none.
using KeyDispatch = bool (*)(Program& P, bool Extended);

void CommandLoop(Program& P);

}  // namespace viewer
