// The questions write through the console driver in PromptColour (the line editor works at
// the console cursor) and give the console TextColour back when they end, so later console
// output, such as a scrolled-in row, comes in the text colour again.
#include "output/questions.h"

#include <string>

#include "output/program.h"
#include "platform/text/ascii.h"
#include "reading/bars.h"
#include "reading/colours.h"

namespace output {

void ClearBottomRow(output::Program& P) {
  screen::WriteAttrStr(P.Screen, platform::Column(1), platform::Row(P.Reading.ScreenRows),
                       P.Colours.TextColour, screen::FillStr(' ', 80));
}

std::string AskText(output::Program& P, std::string_view Prompt, std::string_view Initial) {
  P.Pc.Console.TextAttr = P.Colours.PromptColour;
  std::string Question = " ";
  Question += Prompt;
  std::string Text(Initial);
  screen::PromptLine(P.Screen, platform::Column(1), platform::Row(P.Reading.ScreenRows),
                     AnswerFieldChars, Question, Text, P.Questions.PromptKey);
  screen::HideCursor(P.Screen);
  screen::MoveCursorTo(P.Screen, platform::Column(1), platform::Row(1));
  reading::SelectTextColour(P);
  reading::DrawBars(P);
  return Text;
}

void AskYesNo(output::Program& P, std::string_view Prompt, bool& Answer) {
  screen::Screen& S = P.Screen;
  P.Pc.Console.TextAttr = P.Colours.PromptColour;
  screen::MoveCursorTo(S, platform::Column(1), platform::Row(P.Reading.ScreenRows));
  std::string Question = " ";
  Question += Prompt;
  Question += " ? (Y/N) ";
  Question += Answer ? "Y " : "N ";
  screen::WriteAtCursor(P.Screen, Question);
  screen::MoveCursorTo(S, screen::CursorColumn(S) - 2, platform::Row(P.Reading.ScreenRows));
  screen::ShowCursor(S);
  for (;;) {
    uint8_t Key = platform::UpperAscii(screen::AwaitKey(S));
    P.Questions.DialogKey = Key;
    if (S.ExtendedKey) continue;
    if (Key == 'Y' || Key == 'N' || Key == screen::EnterKey) break;
  }
  if (P.Questions.DialogKey == 'Y') Answer = true;
  if (P.Questions.DialogKey == 'N') Answer = false;
  screen::HideCursor(S);
  reading::SelectTextColour(P);
  reading::DrawBars(P);
}

}  // namespace output
