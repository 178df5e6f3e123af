// Character sets for tests of the glyph tables: Latin-1 as a converter, and xterm's map
// of line drawing characters (terminfo acsc).
#pragma once

#include <string>
#include <string_view>

namespace e2e {

inline bool Latin1(char32_t Ch, std::string& Out) {
  if (Ch > 0xFF) return false;
  Out = std::string(1, char(Ch));
  return true;
}

constexpr std::string_view XtermAcsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

}  // namespace e2e
