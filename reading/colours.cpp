// The scheme table and its users. The command-line parameter comes from the run-time's
// parameter functions and its number conversion, which takes blanks, an optional sign, then
// decimal digits or "$" and hexadecimal digits, and nothing after them.
#include "reading/colours.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/runtime/number_text.h"
#include "reading/bars.h"
#include "reading/line_drawing.h"
#include "reading/session.h"

namespace reading {

namespace {

// Text, bold, italic, underline, bar. Row 1 is replaced by the book's CustomColours.
constexpr std::array<SchemeColours, LastScheme + 1> SchemeTable{{
    {0x07, 0x0E, 0x0A, 0x0F, 0x70},  // 0
    {0x07, 0x0E, 0x0A, 0x0F, 0x70},  // 1: the book's own
    {0x07, 0x0C, 0x0E, 0x0A, 0x40},  // 2
    {0x07, 0x0E, 0x0F, 0x03, 0x80},  // 3
    {0x07, 0x0F, 0x0E, 0x03, 0x1E},  // 4
    {0x0F, 0x0E, 0x0B, 0x0A, 0x4F},  // 5
    {0x02, 0x03, 0x0E, 0x0F, 0x80},  // 6
    {0x0E, 0x0F, 0x0A, 0x0B, 0x1F},  // 7
    {0x03, 0x0F, 0x0E, 0x04, 0x90},  // 8
    {0x03, 0x0F, 0x02, 0x04, 0x30},  // 9
    {0x1F, 0x1E, 0x1A, 0x1C, 0x90},  // 10
    {0x1F, 0x1E, 0x1A, 0x13, 0x70},  // 11
    {0x1F, 0x1E, 0x1A, 0x1B, 0x30},  // 12
    {0x1E, 0x1F, 0x1B, 0x17, 0x70},  // 13
    {0x1A, 0x1F, 0x1E, 0x1B, 0x90},  // 14
    {0x9F, 0x9E, 0x9A, 0x9B, 0x70},  // 15
    {0x5E, 0x5F, 0x5A, 0x5B, 0x40},  // 16
    {0x8F, 0x8E, 0x8A, 0x8B, 0x70},  // 17
    {0xF0, 0xF1, 0xF4, 0xF2, 0x70},  // 18 and above
}};

constexpr uint8_t MonoHighlight = 0x0E;
constexpr uint8_t PlainPrompt = 0x0F;  // white on black
constexpr uint8_t BluePrompt = 0x1F;   // white on blue
constexpr size_t ParameterChars = 6;   // only the first six characters are converted

[[noreturn]] void RefuseParameter(Session& P) {
  platform::ConsoleDriver& Console = P.Pc.Console;
  // The reader is back at the DOS prompt: blinking and the cursor as DOS had them.
  screen::RestoreBlink(P.Screen, P.Reading.AdapterKind);
  screen::ShowCursor(P.Screen);
  Console.WriteLine("");
  Console.WriteLine("Valid colours 0.." + std::to_string(LastScheme));
  P.Pc.Rt.Halt(0);
}

}  // namespace

SchemeColours SchemeTableRow(uint8_t N) {
  return SchemeTable[N < LastScheme ? N : LastScheme];
}

void ApplyColourScheme(Session& P, uint8_t N) {
  SchemeColours S = SchemeTableRow(N);
  if (N == 0 && !screen::IsColourDisplay(P.Screen)) {
    S.Italic = MonoHighlight;
    S.Underline = MonoHighlight;
  } else if (N == 1) {
    store::CustomColourSet Custom = P.Book.Header.CustomColours();
    S = {Custom.Text, Custom.Bold, Custom.Italic, Custom.Underline, Custom.Bar};
  }
  ColourState& C = P.Colours;
  C.TextColour = S.Text;
  C.BoldColour = S.Bold;
  C.ItalicColour = S.Italic;
  C.UnderlineColour = S.Underline;
  C.BarColour = S.Bar;
}

void ChooseColourScheme(Session& P) {
  if (screen::IsColourDisplay(P.Screen)) {
    ApplyColourScheme(P, P.Book.Header.SchemeNumber());
  } else {
    ApplyColourScheme(P, 0);
  }
  if (P.Pc.Rt.ParamCount() != 1) return;
  std::string Text = P.Pc.Rt.ParamStr(1).substr(0, ParameterChars);
  uint16_t Code = 0;
  int32_t N = platform::ValLongInt(Text, Code);
  if (Code != 0 || N < 0 || N > LastScheme) RefuseParameter(P);
  ApplyColourScheme(P, uint8_t(N));
}

void SetPromptColour(Session& P) {
  uint8_t N = P.Book.Header.SchemeNumber();
  P.Colours.PromptColour = N == 4 || N == 7 ? PlainPrompt : BluePrompt;
}

void SelectTextColour(Session& P) {
  P.Pc.Console.TextAttr = P.Colours.TextColour;
}

void AltCCommand(Session& P) {
  if (!screen::IsColourDisplay(P.Screen)) return;
  store::HeaderView& H = P.Book.Header;
  H.SetSchemeNumber(H.SchemeNumber() >= LastScheme ? 0 : uint8_t(H.SchemeNumber() + 1));
  ApplyColourScheme(P, H.SchemeNumber());
  SetPromptColour(P);
  DrawBars(P);
  RedrawText(P);
}

void SetStartupColours(Session& P) {
  ColourState& C = P.Colours;
  if (screen::IsColourDisplay(P.Screen)) {
    C.HitColour = screen::MakeAttr(0, 3);
    SetPromptColour(P);
  } else {
    C.HitColour = screen::MakeAttr(0, 7);
    C.PromptColour = screen::MakeAttr(15, 0);
  }
  if (BackgroundOf(C.MarkColour) == BackgroundOf(C.TextColour)) C.MarkColour = 0x07;
}

}  // namespace reading
