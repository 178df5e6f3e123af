// Bottom-row questions: a line of typed text, a yes/no answer, and the globals through
// which every question and dialog reports how it ended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace viewer {
struct Program;
}

namespace output {

struct QuestionState {
  uint8_t PromptKey = 0;  // 27: the reader cancelled
  uint8_t DialogKey = 0;
};

void ClearBottomRow(viewer::Program& P);
std::string AskText(viewer::Program& P, std::string_view Prompt, std::string_view Initial);
void AskYesNo(viewer::Program& P, std::string_view Prompt, bool& Answer);

}  // namespace output
