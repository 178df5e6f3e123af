// The program's module state, one record per run: the session every room shares (the
// machine, the open book, the screen toolkit, the reading state), the output commands' and
// the launcher's state, and the viewer's own. A test makes a fresh one.
#pragma once

#include "launcher/program.h"
#include "output/program.h"
#include "reading/display_setup.h"
#include "reading/session.h"
#include "viewer/command_loop.h"
#include "viewer/info_help.h"
#include "viewer/resume.h"
#include "viewer/section_menu.h"

namespace viewer {

// The viewer is written over the reading services.
using namespace reading;

struct Program final : output::Program, launcher::Program {
  Program(platform::Pc& Machine, const book::BoundBook& BookImage)
      : reading::Session(Machine, BookImage),
        output::Program(Machine, BookImage),
        launcher::Program(Machine, BookImage) {}

  ResumeState Resume;
  MenuState Menu;
  // The key tables, wired where the program is assembled.
  KeyDispatch DispatchCommandKey = nullptr;
};

}  // namespace viewer
