// Bottom-row questions, asked on row ScreenRows over the command bar and ended with the
// bars redrawn: a line of typed text and a yes/no answer; and the two globals through which
// every question and dialog reports how it ended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/keys.h"

namespace output {
struct Program;
}

namespace output {

constexpr uint8_t CancelKey = screen::EscKey;
constexpr uint8_t AnswerFieldChars = 37;

struct QuestionState {
  uint8_t PromptKey = 0;  // the key that ended the last question; 27: the reader cancelled
  uint8_t DialogKey = 0;  // the answer key of the last single-key dialog
};

// 80 blanks on the bottom row in TextColour.
void ClearBottomRow(output::Program& P);
// " " + Prompt and a 37-cell field holding Initial; the edited text, or Initial when the
// reader pressed Esc. PromptKey gets the key that ended the edit (13, 27, 72 or 80).
std::string AskText(output::Program& P, std::string_view Prompt, std::string_view Initial);
// " " + Prompt + " ? (Y/N) " and the current answer's letter under the cursor; Y, N or
// Enter (the answer shown) ends it, every other key is ignored. Sets DialogKey.
void AskYesNo(output::Program& P, std::string_view Prompt, bool& Answer);

}  // namespace output
