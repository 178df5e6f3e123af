// The program's module state, one record per run: the machine it runs on, the open book,
// the screen toolkit's state, and the state of each viewer, output and launcher module.
// Every routine above the screen layer takes the Program; a test makes a fresh one.
#pragma once

#include "book/bound_book.h"
#include "launcher/launcher_state.h"
#include "output/find.h"
#include "output/output_range.h"
#include "output/print.h"
#include "output/questions.h"
#include "output/send.h"
#include "platform/pc/pc.h"
#include "screen/screen.h"
#include "store/manuscript.h"
#include "reading/colours.h"
#include "viewer/command_loop.h"
#include "reading/history.h"
#include "reading/line_drawing.h"
#include "reading/reading_state.h"
#include "viewer/resume.h"
#include "viewer/section_menu.h"
#include "reading/sections.h"

namespace viewer {

struct Program {
  Program(platform::Pc& Machine, const book::BoundBook& BookImage)
      : Pc(Machine), Embedded(BookImage), Screen(Machine) {}

  platform::Pc& Pc;
  const book::BoundBook& Embedded;  // the book in the program's constant data

  store::Manuscript Book;
  screen::Screen Screen;

  ReadingState Reading;
  ColourState Colours;
  DrawState Draw;
  AutoScrollState Auto;
  HistoryState History;
  ResumeState Resume;
  MarkedBlock Mark;
  MenuState Menu;

  output::QuestionState Questions;
  output::OutputRange Range;
  output::SearchState Search;
  output::SendState Send;
  output::PrintState Print;

  launcher::LauncherState Launcher;
};

}  // namespace viewer
