// The program's spine: the module initialisations in their fixed order, the launcher's
// wiring, start-up, and the two routines that take the display over and give it back.
#include "viewer/startup.h"

#include <algorithm>

#include "launcher/swap_engine.h"
#include "output/print.h"
#include "reading/bars.h"
#include "viewer/info_help.h"
#include "viewer/program.h"

namespace viewer {

void MainBlock(Program& P) {
  InitModules(P);
  RunViewer(P);
  P.Pc.Rt.Halt(0);
}

void InitModules(Program& P) {
  // The run-time's zeroing of globals is the fresh Program record.
  P.Pc.Console.Init();
  output::PrinterDeviceInit(P);
  screen::ScreenInit(P.Screen);
  screen::WindowInit(P.Screen);
  screen::InputInit(P.Screen);
  ViewerInit(P);
  launcher::SwapEngineInit(P);

  P.Launcher.RunSwappedProc = launcher::RunSwapped;
  P.Launcher.PrepareSwapProc = launcher::PrepareSwap;
  P.Launcher.ReleaseSwapProc = launcher::ReleaseSwap;
  P.Launcher.UseEms = true;
}

void ViewerInit(Program&) {}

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
  screen::FillRect(P.Screen, 1, 1, 80, R.ScreenRows, 7, 0, ' ');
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
