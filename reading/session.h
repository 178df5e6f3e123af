// What every command works on: the machine, the open book, the screen toolkit's state and
// the reading state the drawing and notice services share. The rooms above derive their
// own view of the program from it (output::Program, launcher::Program, viewer::Program);
// a test makes a fresh one.
#pragma once

#include "book/bound_book.h"
#include "platform/pc/pc.h"
#include "reading/colours.h"
#include "reading/history.h"
#include "reading/line_drawing.h"
#include "reading/reading_state.h"
#include "reading/scrolling.h"
#include "reading/sections.h"
#include "screen/screen.h"
#include "store/manuscript.h"

namespace reading {

struct Session {
  Session(platform::Pc& Machine, const book::BoundBook& BookImage)
      : Pc(Machine), Embedded(BookImage), Screen(Machine) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  platform::Pc& Pc;
  const book::BoundBook& Embedded;  // the book in the program's constant data

  store::Manuscript Book;
  screen::Screen Screen;

  ReadingState Reading;
  ColourState Colours;
  DrawState Draw;
  AutoScrollState Auto;
  HistoryState History;
  MarkedBlock Mark;
  bool IoFailed = false;  // the last file operation's pending result was not 0
};

// Takes and clears the pending result of the last file operation; sets IoFailed.
void NoteIoResult(Session& P);

}  // namespace reading
