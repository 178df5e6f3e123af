// A small book for the fuzz targets that run the whole program: no section menu, so start-up
// opens the text and Esc asks the quit question; sections without menu entries, run
// directives naming programs that are not there, colour lines and a line past the edge.
#pragma once

#include <string>

namespace fuzzing {

inline std::string SmallBookSource() {
  std::string S =
      "@title Keys\n"
      "@margin 1\n"
      "@page-break ~\n"
      "@info A book for the key fuzzer\n"
      "@legend w 1F\n"
      "@legend r 4E\n"
      "@section The only entry\n"
      "The first line, with {b}bold{/b} and {i}italic{/i} words.\n"
      "[X -P Run a program that is not there:NOSUCH.EXE one two]Press X to run it.\n"
      "[X -S -P Another missing one:C:\\NOWHERE\\GONE.COM]And another.\n"
      "-C-A line for the screen only.\n"
      "A tab\there and a form{ff}feed and a page{page}break.\n"
      "@cells |Quire in colour|\n"
      "@paint |wwwwwrrrrrrwwww|\n";
  S += std::string(150, 'x') + " the end of a long line\n";
  for (int I = 1; I <= 30; ++I) S += "Line " + std::to_string(I) + " of the first part.\n";
  S += "@section\n";
  for (int I = 1; I <= 40; ++I) S += "Line " + std::to_string(I) + " of the second part.\n";
  S += "@section\nThe last section.\nThe last line.\n";
  return S;
}

}  // namespace fuzzing
