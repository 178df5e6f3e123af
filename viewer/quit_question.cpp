// The quit question of a book without a section menu, on the command bar over its first 17
// columns: Enter or Y writes the resume file, gives the screen back and ends the program;
// N or Esc returns to the text. Extended keys and other characters are ignored.
#include "platform/pc/pc.h"
#include "platform/text/ascii.h"
#include "reading/bars.h"
#include "screen/cursor.h"
#include "screen/frames.h"
#include "screen/keys.h"
#include "viewer/command_loop.h"
#include "viewer/key_commands.h"
#include "viewer/program.h"
#include "viewer/resume.h"
#include "viewer/startup.h"

namespace viewer {

namespace {

bool IsAnswer(uint8_t Key) {
  return Key == screen::EnterKey || Key == screen::EscKey || Key == 'N' || Key == 'Y';
}

}  // namespace

void QuitQuestion(Program& P) {
  screen::MoveCursorTo(P.Screen, platform::Column(1), platform::Row(P.Reading.ScreenRows));
  P.Pc.Console.TextAttr = screen::MakeAttr(7, 0);
  screen::WriteAtCursor(P.Screen, "  Quit? (Y/N) Y  ");
  // The cursor stands under the default answer.
  screen::MoveCursorTo(P.Screen, screen::CursorColumn(P.Screen) - 3, screen::CursorRow(P.Screen));
  screen::ShowCursor(P.Screen);
  do {
    P.Auto.CommandKey = platform::UpperAscii(screen::AwaitKey(P.Screen));
  } while (P.Screen.ExtendedKey || !IsAnswer(P.Auto.CommandKey));
  if (P.Auto.CommandKey == screen::EnterKey || P.Auto.CommandKey == 'Y') {
    SaveResume(P, ExitFromText);
    RestoreDosScreen(P);
    P.Pc.Rt.Halt(0);
  }
  screen::HideCursor(P.Screen);
  DrawBars(P);
}

}  // namespace viewer
