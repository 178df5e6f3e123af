// Settings of a run from the environment: the display, the screen rows, the printer
// target, drive C:'s host root and the expanded memory size (docs/settings.md). Every
// setting has a default; a bad value gives a one-line message and the caller exits 2.
#pragma once

#include <functional>
#include <string>

#include "platform/core/profile.h"

namespace platform {

struct Settings {
  MachineProfile Profile;
  // QUIRE_ROWS was set; otherwise a front end may choose the largest rows that fit.
  bool RowsGiven = false;
};

// GetEnv returns a variable's value or null when it is not set; an empty value counts as
// not set. On failure Error names the variable, the value and the allowed values.
bool ParseSettings(const std::function<const char*(const char*)>& GetEnv, Settings& Out,
                   std::string& Error);

}  // namespace platform
