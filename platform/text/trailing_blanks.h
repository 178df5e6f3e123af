// Fixed-width DOS fields and book entries are padded with blanks (20h); this takes the
// padding off. Tabs and other characters end the stripping.
#pragma once

#include <string>

namespace platform {

inline void StripTrailingBlanks(std::string& S) {
  while (!S.empty() && S.back() == ' ') S.pop_back();
}

}  // namespace platform
