// The single-key questions of search and output on the bottom row: the question from column
// 1 in PromptColour, ending in its default letter and a blank, with the cursor on that
// letter. Keys are upper-cased (a to z only); extended keys and keys that are no answer are
// ignored. The caller redraws the bars.
#pragma once

#include <cstdint>
#include <string_view>

#include "output/questions.h"

namespace output {
struct Program;
}

namespace output {

// Writes Question + Default + " " and waits for Enter, Esc (CancelKey) or one of Letters
// (capitals). Returns that key, also left in DialogKey; the console attribute stays PromptColour
// and the cursor is hidden again.
uint8_t AskLetter(output::Program& P, std::string_view Question, char Default,
                  std::string_view Letters);

}  // namespace output
