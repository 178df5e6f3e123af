// The program as the output commands see it: the shared session, and the state output owns
// (the questions' answers, the output range, search, sending and printing). The viewer's
// Program derives from it; the session is a virtual base, shared with the launcher's view.
#pragma once

#include "output/find.h"
#include "output/output_range.h"
#include "output/print.h"
#include "output/questions.h"
#include "output/send.h"
#include "reading/session.h"

namespace output {

struct Program : virtual reading::Session {
  Program(platform::Pc& Machine, const book::BoundBook& BookImage)
      : reading::Session(Machine, BookImage) {}

  QuestionState Questions;
  OutputRange Range;
  SearchState Search;
  SendState Send;
  PrintState Print;
};

}  // namespace output
