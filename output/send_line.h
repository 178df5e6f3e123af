// A line of the book as a sent file holds it: the characters of its plain text (codes
// kept, margin in front) with the switch-on codes as "<", the switch-off codes as ">", a
// form feed as a blank and the page break character left out. The line end is not added.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace output {

// Appends the converted Line to Out.
void AppendSentLine(std::string_view Line, uint8_t PageBreakChar, std::string& Out);

}  // namespace output
