// The program as the launcher sees it: the shared session, and the launcher's own state
// (the last result, the swap engine's procedures and state). The viewer's Program derives
// from it; the session is a virtual base, shared with the output commands' view.
#pragma once

#include "launcher/launcher_state.h"
#include "reading/session.h"

namespace launcher {

struct Program : virtual reading::Session {
  Program(platform::Pc& Machine, const book::BoundBook& BookImage)
      : reading::Session(Machine, BookImage) {}

  LauncherState Launcher;
};

}  // namespace launcher
