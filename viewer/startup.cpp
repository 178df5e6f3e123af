// The viewer's spine: its run from start-up through the command loop to the resume file and
// the screen given back, and start-up itself.
#include "viewer/startup.h"

#include <algorithm>

#include "reading/bars.h"
#include "reading/colours.h"
#include "viewer/info_help.h"
#include "viewer/program.h"

namespace viewer {

void ViewerInit(Program&) {}

// SaveResume runs before RestoreDosScreen, so the reading state is saved while the viewer still
// holds the display.
void RunViewer(Program& P) {
  StartUp(P);
  CommandLoop(P);
  SaveResume(P, ExitFromText);
  RestoreDosScreen(P);
}

void StartUp(Program& P) {
  OpenForReading(P);
  FindHelpFile(P);
  PadMenuEntries(P);
  bool Continues = ReadResume(P);
  P.Pc.EndRequestProc = [&P](platform::Pc&, uint8_t Code) { EndOnHostRequest(P, Code); };
  if (P.Book.Header.MenuEntryCount() >= 2 && !Continues) {
    SectionMenu(P);
  } else {
    DrawBars(P);
    RedrawText(P);
  }
}

bool OpenForReading(Program& P) {
  ReadingState& R = P.Reading;
  R.StartupColour = P.Pc.Console.TextAttr;
  InitVideo(P);
  P.Send.FirstLineNumber = 1;
  P.Search.GlobalSearch = true;
  P.History.Bookmark.TopLine = 0;
  const bool Opened =
      store::OpenManuscript(P.Book, P.Pc.Mem, P.Pc.Program.ManuscriptPtr(), P.Embedded.PhraseTable);
  ChooseColourScheme(P);
  // The viewer's LineCount is the book's, copied when the book was opened.
  P.Search.SearchLine = 1;
  P.Search.SearchText.clear();
  P.Send.SendFileName.clear();
  R.ColumnOffset = 0;
  SelectTextColour(P);
  SetStartupColours(P);
  screen::FillRect(P.Screen, platform::Column(1), platform::Row(1), platform::Column(80),
                   platform::Row(R.ScreenRows), 7, 0, ' ');
  screen::HideCursor(P.Screen);
  R.TopLine = 1;
  R.TopIndex = 0;
  P.Menu.MenuSelection = 1;
  R.MarginText = screen::FillStr(' ', std::min<uint8_t>(P.Book.Header.LeftMargin(), 80));
  return Opened;
}

void EndOnHostRequest(Program& P, uint8_t ExitCode) {
  SaveResume(P, P.Menu.MenuOpen ? ExitFromMenu : ExitFromText);
  RestoreDosScreen(P);
  P.Pc.Rt.Halt(ExitCode);
}

}  // namespace viewer
