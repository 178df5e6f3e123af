// The question is written straight into video memory; the rest of the row keeps what it
// showed. The cursor goes through the console driver, whose window is the whole screen.
#include "output/letter_question.h"

#include <string>

#include "output/program.h"
#include "platform/text/ascii.h"

namespace output {

uint8_t AskLetter(output::Program& P, std::string_view Question, char Default,
                  std::string_view Letters) {
  screen::Screen& S = P.Screen;
  const platform::Row Row(P.Reading.ScreenRows);
  P.Pc.Console.TextAttr = P.Colours.PromptColour;
  std::string Text(Question);
  Text += Default;
  Text += ' ';
  screen::WriteAttrStr(S, platform::Column(1), Row, P.Colours.PromptColour, Text);
  screen::MoveCursorTo(S, platform::Column(int(Question.size()) + 1), Row);
  screen::ShowCursor(S);
  uint8_t Key = 0;
  for (;;) {
    Key = platform::UpperAscii(screen::AwaitKey(S));
    P.Questions.DialogKey = Key;
    if (S.ExtendedKey) continue;
    if (Key == screen::EnterKey || Key == CancelKey) break;
    if (Key != 0 && Letters.find(char(Key)) != std::string_view::npos) break;
  }
  screen::HideCursor(S);
  return Key;
}

}  // namespace output
