// What the terminal database says of the terminal on standard output: the traits the
// screen writer may use, the sequences that take and give back the terminal, and the
// sequences its keys send. The one place that reads the database.
#pragma once

#include <string>
#include <vector>

#include "platform/frontend/terminal_keys.h"
#include "platform/frontend/terminal_screen_writer.h"

namespace platform::terminal {

struct TerminalDescription {
  TerminalTraits Traits;
  std::string Enter;       // alternate screen and application keys
  std::string Leave;       // all of it undone: margins, rendition, cursor, keys, screen
  std::string ResetLooks;  // rendition and cursor back to normal
  std::string Bell;
  std::vector<KeyLiteral> Keys;
};

// False, with a message for the reader, when the terminal type is unknown or cannot
// address its cursor the ANSI way.
bool ReadTerminalDescription(int Fd, TerminalDescription& D, std::string& Error);

}  // namespace platform::terminal
