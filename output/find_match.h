// The search's match test: the search text, a to z already upper-cased, against a line's
// plain text with a to z upper-cased. Other characters, those above 127 included, must be
// equal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace output {

// The 1-based position of Pattern in Text from its character Skip + 1 on, counted from
// there; 0 when it does not occur there. An empty Pattern never occurs. Scratch is work
// space the caller keeps between calls.
uint16_t MatchPosition(std::string_view Text, size_t Skip, std::string_view Pattern,
                       std::string& Scratch);
// The same for a Text whose a to z are upper-cased already.
uint16_t UpperMatchPosition(std::string_view Text, size_t Skip, std::string_view Pattern);

}  // namespace output
