// The command loop: automatic steps while no key waits, then one key read, folded, mapped
// and dispatched through the key tables, with the position display after every key.
#pragma once

namespace viewer {

struct Program;

void CommandLoop(Program& P);

}  // namespace viewer
