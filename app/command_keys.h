// The command loop's key tables: which command each key runs. The commands come from the
// viewer, the reading services, the output commands and the launcher; only here are they
// put side by side.
#pragma once

#include <cstdint>
#include <span>

namespace viewer {
struct Program;
}

namespace app {

struct KeyCommand {
  uint8_t Code;
  void (*Run)(viewer::Program&);
};

std::span<const KeyCommand> ExtendedKeyTable();
std::span<const KeyCommand> PlainKeyTable();
// Runs the handler of P.Auto.CommandKey from the table for Extended; false when none.
bool DispatchCommandKey(viewer::Program& P, bool Extended);

}  // namespace app
