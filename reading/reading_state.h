// The reading state most of the viewer shares: the window's position, the screen size, the
// margin, the shared work line, the adapter kind and the help file found at start-up.
// The viewable line count lives with the open book (store::Manuscript::LineCount).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/bright_background.h"

namespace reading {

// The help file name: an eight-character constant of the build (blanks by default, which
// match no file).
constexpr std::string_view HelpFileBaseName = QUIRE_HELP_FILE_NAME;

struct ReadingState {
  uint16_t TopLine = 1;
  uint16_t TopIndex = 0;  // always TopLine - 1
  uint8_t ColumnOffset = 0;
  uint8_t ScreenRows = 25;
  std::string MarginText;  // LeftMargin blanks, at most 80
  std::string LineBuffer;  // the one shared work line, at most 255 characters
  uint8_t StartupColour = 0x07;
  screen::AdapterKind AdapterKind{};
  bool ReapplyBrightBackground = false;
  // The name the help file search looks for: the constant, unless a test sets another.
  std::string HelpFileBaseName{reading::HelpFileBaseName};
  std::string HelpFileName;
  bool HelpAvailable = false;
};

}  // namespace reading
