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
  std::string Enter;  // alternate screen and ModesOn
  // All of it undone: margins, rendition, cursor, ModesOff, and the screen given back (the
  // normal screen, or without an alternate screen this one cleared, cursor at the top).
  std::string Leave;
  std::string ResetLooks;  // rendition, cursor and ModesOff, on the screen as it is
  // The modes the program relies on, which a child may have changed: application keys and
  // bracketed paste on; and as the shell has them, mouse reports off too.
  std::string ModesOn;
  std::string ModesOff;
  // For a mouse report that comes: the terminal was left reporting (by a program that
  // crashed before the start), and stops.
  std::string MouseReportsOff;
  std::string Bell;
  std::vector<KeyLiteral> Keys;
};

// False, with a message for the reader, when the terminal type is unknown or cannot
// address its cursor the ANSI way.
bool ReadTerminalDescription(int Fd, TerminalDescription& D, std::string& Error);

}  // namespace platform::terminal
