// A book source that fills all seven text banks and uses every kind of line: prose with
// phrases, bold, italic and underline codes, tabs, lines wider than the screen, screen-only
// lines, run directives, page breaks and form feeds, literal lines, coloured pictures, 40
// sections with menu entries (a three-column menu) and sections without, Info lines and
// menu headings. The text is made from a fixed seed, so every call gives the same source.
#pragma once

#include <string>

namespace support {

// The source text; building it takes a few milliseconds, binding it longer (bind it once,
// e.g. through BoundSource).
std::string SevenBankBook();

// The program that the book's run directives name: it exists nowhere.
inline constexpr const char* SevenBankBookProgram = "QSTORMNO";

}  // namespace support
