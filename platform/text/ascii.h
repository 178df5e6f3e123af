// ASCII upper-casing, as DOS, the run-time and the program do it: "a" to "z" become "A" to
// "Z"; every other byte, codes above 127 included, stays as it is, whatever the host's
// locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

constexpr uint8_t UpperAscii(uint8_t C) {
  return C >= 'a' && C <= 'z' ? uint8_t(C - ('a' - 'A')) : C;
}
constexpr char UpperAscii(char C) {
  return char(UpperAscii(uint8_t(C)));
}
inline std::string UpperAscii(std::string_view Text) {
  std::string Upper(Text);
  for (char& C : Upper) C = UpperAscii(C);
  return Upper;
}

}  // namespace platform
