// The Info window over the text and the external help page, and the start-up search for
// the help file. The help file name is an eight-character constant (QUIRE_HELP_FILE_NAME,
// blanks by default, which match no file); ReadingState::HelpFileBaseName starts as it.
#pragma once

#include <cstdint>
#include <string_view>

namespace viewer {

struct Program;

// Start-up step: looks for ReadingState::HelpFileBaseName in the current directory and
// along PATH; sets HelpFileName (full path, at most 80 characters) and HelpAvailable.
void FindHelpFile(Program& P);
// White on blue on a colour display, light grey on black on a monochrome one.
void WindowColours(Program& P, uint16_t& Fg, uint16_t& Bg);
void ShowInfo(Program& P);
void ShowHelp(Program& P);

}  // namespace viewer
