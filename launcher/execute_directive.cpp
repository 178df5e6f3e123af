// Running a directive's program: the screen given back to DOS with "Executing" and the
// name on it, the run, then either the full-screen report of a failure or the return
// prompt, and the display taken over again in the rows it had.
#include "launcher/program.h"
#include "launcher/run_directives.h"
#include "launcher/run_program.h"
#include "reading/bars.h"
#include "reading/display_setup.h"
#include "screen/screen.h"

namespace launcher {
namespace {

constexpr uint8_t Yellow = 14;
constexpr uint8_t Grey = 7;
constexpr uint8_t Black = 0;
constexpr uint8_t YellowOnBlack = 0x0E;

void ReportFailure(launcher::Program& P, const std::string& Name) {
  reading::InitVideo(P);
  screen::FillRect(P.Screen, platform::Column(1), platform::Row(1), platform::Column(80),
                   platform::Row(P.Reading.ScreenRows), Grey, Black, ' ');
  auto Centred = [&P](uint8_t Row, std::string_view Text) {
    screen::WriteCentred(P.Screen, platform::Column(1), platform::Column(80), platform::Row(Row),
                         Yellow, Black, Text);
  };
  switch (P.Launcher.ExecResult) {
    case 2:
      Centred(10, Name + " not found.  Press any key.");
      break;
    case 8:
      Centred(10, "Not enough memory to run program.");
      Centred(11, "Consider increasing the availability of");
      Centred(12, "either EMS memory or disk space on current drive.");
      Centred(13, "Press any key.");
      break;
    default:
      Centred(10, "Cannot execute " + Name + "   Press any key.");
      break;
  }
  screen::AwaitKey(P.Screen);
}

}  // namespace

void ExecuteRunDirective(launcher::Program& P, std::string& Line) {
  // Taken before the run, because the display set up afterwards may have fewer rows.
  const uint8_t RowsBefore = P.Reading.ScreenRows;
  LauncherState& L = P.Launcher;
  // Parsing replaces Line by the program name: "[X -P Edit:ED.EXE one two]" leaves "ED.EXE" in
  // Line and "one two" in Params, and sets NoPauseOption. Both options are reset on each parse, so
  // nothing carries over from an earlier directive.
  ParseRunDirective(P, Line, L.Params);
  // A copy, since SelectAndRun passes the session's shared LineBuffer as Line, which other line
  // reads overwrite.
  const std::string Name = Line;
  reading::RestoreDosScreen(P);
  P.Pc.Console.WriteLine("Executing " + Name);
  RunProgram(P, Name, L.Params, L.NoSwapOption);
  if (L.ExecResult != 0) {
    ReportFailure(P, Name);
  } else {
    // The display is not taken over until the key has come, so that the program's last output
    // stays readable above the prompt. With NoPauseOption it is replaced at once.
    screen::HideCursor(P.Screen);
    if (!L.NoPauseOption) {
      screen::WriteCentredAttr(P.Screen, platform::Column(1), platform::Column(80),
                               platform::Row(P.Pc.Console.WindowBottom()), YellowOnBlack,
                               "Press any key to return to text viewer");
      screen::AwaitKey(P.Screen);
    }
    reading::InitVideo(P);
    reading::DrawBars(P);
  }
  platform::ConsoleDriver& Console = P.Pc.Console;
  // Only a 43 or 50 row display that came back with fewer rows is switched again: 50 before and 25
  // now passes, 25 before and 25 now does not. ScreenRows is then read from the console, not
  // copied from RowsBefore, so it holds what the mode switch really gave.
  if (P.Reading.ScreenRows < RowsBefore && (RowsBefore == 43 || RowsBefore == 50)) {
    Console.SelectTextMode(Console.LastMode(), true);
    P.Reading.ScreenRows = Console.WindowBottom();
    reading::DetectAdapterKind(P);
    screen::HideCursor(P.Screen);
    reading::DrawBars(P);
  }
}

}  // namespace launcher
