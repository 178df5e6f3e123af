// The line is upper-cased into the caller's work space once (or comes upper-cased), so the
// test is one plain substring search per line with no allocation after the first.
#include "output/find_match.h"

#include "platform/text/ascii.h"

namespace output {

uint16_t MatchPosition(std::string_view Text, size_t Skip, std::string_view Pattern,
                       std::string& Scratch) {
  Scratch.assign(Text);
  for (char& C : Scratch) C = platform::UpperAscii(C);
  return UpperMatchPosition(Scratch, Skip, Pattern);
}

uint16_t UpperMatchPosition(std::string_view Text, size_t Skip, std::string_view Pattern) {
  if (Pattern.empty() || Skip >= Text.size()) return 0;
  const size_t At = Text.find(Pattern, Skip);
  return At == std::string_view::npos ? 0 : uint16_t(At - Skip + 1);
}

}  // namespace output
