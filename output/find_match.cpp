// The line is upper-cased into the caller's work space once, so the test is one plain substring
// search per line with no allocation after the first.
#include "output/find_match.h"

#include "output/letter_question.h"

namespace output {

uint16_t MatchPosition(std::string_view Text, size_t Skip, std::string_view Pattern,
                       std::string& Scratch) {
  if (Pattern.empty() || Skip >= Text.size()) return 0;
  Scratch.assign(Text.substr(Skip));
  for (char& C : Scratch) C = char(UpperLetter(uint8_t(C)));
  const size_t At = std::string_view(Scratch).find(Pattern);
  return At == std::string_view::npos ? 0 : uint16_t(At + 1);
}

}  // namespace output
