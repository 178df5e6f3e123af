// Taking the display over at start-up and after a child program, and giving it back to DOS:
// the text mode, ScreenRows, the adapter kind with its bright-background switch, the cursor.
#include "reading/display_setup.h"

#include "reading/session.h"

namespace reading {

void InitVideo(Session& P) {
  if (screen::GetVideoMode(P.Screen) > 7) P.Pc.Console.SelectTextMode(3, false);
  P.Reading.ScreenRows = P.Pc.Console.WindowBottom();
  DetectAdapterKind(P);
  screen::HideCursor(P.Screen);
}

void DetectAdapterKind(Session& P) {
  ReadingState& R = P.Reading;
  if (!screen::IsColourDisplay(P.Screen)) {
    R.AdapterKind = screen::AdapterKind::MonoAdapter;
  } else if (!screen::HasEgaOrVga(P.Screen)) {
    R.AdapterKind = screen::AdapterKind::CgaAdapter;
    R.ReapplyBrightBackground = true;
  } else {
    R.AdapterKind = screen::AdapterKind::EgaVgaAdapter;
  }
  screen::SetBrightBackground(P.Screen, R.AdapterKind);
}

void RestoreDosScreen(Session& P) {
  screen::RestoreBlink(P.Screen, P.Reading.AdapterKind);
  screen::ShowCursor(P.Screen);
  P.Pc.Console.TextAttr = P.Reading.StartupColour;
  P.Pc.Console.ClearScreen();
}

}  // namespace reading
