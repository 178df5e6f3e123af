// The directive parser. Positions count from 1 as in the directive's description; a
// position past the end of the line reads as a NUL, which is neither a blank, a "-", a
// ":" nor a "]", so a short or malformed line ends the scans at its end.
#include <string_view>

#include "launcher/program.h"
#include "launcher/run_directives.h"
#include "screen/keys.h"

namespace launcher {
namespace {

constexpr size_t MaxParams = 80;

char CharAt(std::string_view Line, size_t I) {
  return I >= 1 && I <= Line.size() ? Line[I - 1] : '\0';
}

}  // namespace

void ParseRunDirective(launcher::Program& P, std::string& Line, std::string& Params) {
  LauncherState& L = P.Launcher;
  L.NoPauseOption = false;
  L.NoSwapOption = false;
  Params.clear();
  size_t I = 3;
  for (int Place = 0; Place < 2; ++Place) {
    while (CharAt(Line, I) == ' ') ++I;
    if (CharAt(Line, I) == '-') {
      ++I;
      const char Option = screen::UpperStr(std::string(1, CharAt(Line, I)))[0];
      if (Option == 'P') L.NoPauseOption = true;
      if (Option == 'S') L.NoSwapOption = true;
      ++I;
    }
  }
  while (I <= Line.size() && CharAt(Line, I) != ':') ++I;
  if (I > Line.size()) {
    // No ":": there is no command line, so no program to name.
    Line.clear();
    return;
  }
  ++I;
  size_t J = I + 1;
  while (J <= Line.size() && CharAt(Line, J) != ']') ++J;
  const std::string CommandLine = I <= Line.size() ? Line.substr(I - 1, J - I) : std::string();
  const size_t Blank = CommandLine.find(' ');
  if (Blank != std::string::npos) {
    size_t Start = Blank + 1;
    while (Start < CommandLine.size() && CommandLine[Start] == ' ') ++Start;
    Params = CommandLine.substr(Start, MaxParams);
    Line = CommandLine.substr(0, Blank);
  } else {
    Line = CommandLine;
  }
  Line = screen::UpperStr(Line);
}

}  // namespace launcher
