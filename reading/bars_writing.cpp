// Bottom-row notices and the small writing and string routines shared across the viewer.
// Every write goes straight into video memory through WriteAttrStr; the cursor routines go
// through the console driver, whose window is the whole screen whenever these run.
#include <string>

#include "reading/bars.h"
#include "reading/session.h"

namespace reading {

void ShowNoticeAndWait(Session& P, std::string_view Msg) {
  std::string Notice = "  ";
  Notice += Msg.substr(0, 80);
  Notice += ".  Press any key.  ";
  if (Notice.size() > 80) Notice.resize(80);
  screen::WriteAttrStr(P.Screen, 1, P.Reading.ScreenRows, P.Colours.PromptColour, Notice);
  screen::AwaitKey(P.Screen);
  DrawBars(P);
}

void WriteAtCursor(Session& P, std::string_view S) {
  const uint8_t X = screen::CursorColumn(P.Screen);
  const uint8_t Y = screen::CursorRow(P.Screen);
  screen::WriteAttrStr(P.Screen, X, Y, P.Pc.Console.TextAttr, S);
  const size_t After = X + S.size();
  // The console driver ignores a column beyond 80; so do we, before the byte could wrap.
  if (After <= 80) screen::MoveCursorTo(P.Screen, uint8_t(After), Y);
}

void WriteCentredAttr(Session& P, uint8_t X1, uint8_t X2, uint8_t Row, uint8_t Attr,
                      std::string_view S) {
  const int Width = X2 - X1 + 1;
  const int Length = int(S.size());
  const int Start = Length < Width ? X1 + (Width - Length) / 2 : X1;
  screen::WriteAttrStr(P.Screen, uint8_t(Start), Row, Attr, S);
}

std::string NumberToText(uint16_t Value, int16_t Width) {
  std::string Digits = std::to_string(Value);
  if (Width > 0 && Digits.size() < size_t(Width))
    Digits.insert(0, size_t(Width) - Digits.size(), ' ');
  return Digits;
}

void StripTrailingBlanks(std::string& S) {
  while (!S.empty() && S.back() == ' ') S.pop_back();
}

void SelectTextColour(Session& P) {
  P.Pc.Console.TextAttr = P.Colours.TextColour;
}

}  // namespace reading
