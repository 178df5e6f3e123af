// Runs the program's entry point on a machine until the process ends: by the normal end
// (exit handlers already run), by DOS directly, by a closed front end, or by returning.
#pragma once

#include <functional>

#include "platform/pc/pc.h"

namespace platform {

inline ProcessEnd RunProcess(const std::function<void()>& EntryPoint) {
  try {
    EntryPoint();
  } catch (const ProcessEnd& End) {
    return End;
  }
  return ProcessEnd{};
}

}  // namespace platform
