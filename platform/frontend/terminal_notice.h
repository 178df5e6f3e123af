// The notice a terminal too small for the screen shows instead of it: what size the
// screen needs and what the terminal has, broken at blanks into lines that fit.
#pragma once

#include <string>
#include <vector>

namespace platform::terminal {

// Lines of at most Width characters (a word longer than Width is cut).
std::vector<std::string> NoticeLines(int Rows, int Lines, int Columns, int Width);

}  // namespace platform::terminal
