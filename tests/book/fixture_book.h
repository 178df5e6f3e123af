// The fixture book of the writer's tests: every setting and every line kind in a few lines,
// with the plain text each line must read back as (codes kept, tabs as eight spaces).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace booktest {

// Two menu screen rows of 80 cells: a bar of one colour, then a picture with many runs.
inline std::string MenuScreenRows() {
  std::string Cells1 = "|" + std::string(80, ' ') + "|";
  std::string Paint1 = "|" + std::string(80, 'w') + "|";
  std::string Cells2 = "|";
  std::string Paint2 = "|";
  for (int I = 0; I < 20; ++I) {
    Cells2 += "\xe2\x96\x88\xe2\x96\x88  ";  // two full blocks and two blanks
    Paint2 += I % 2 ? "rrww" : "wwrr";
  }
  return "@cells " + Cells1 + "\n@paint " + Paint1 + "\n@cells " + Cells2 + "|\n@paint " + Paint2 +
         "|\n";
}

inline std::string FixtureSource() {
  return "@# A book that uses everything once.\n"
         "@title Fixture Book\n"
         "@scheme 5\n"
         "@custom-colours 1F 17 1E 1A 1B\n"
         "@menu-colour 4F\n"
         "@menu-highlight 2E\n"
         "@menu-style 23\n"
         "@heading The first heading\n"
         "@heading The second heading\n"
         "@info Info line one\n"
         "@info\n"
         "@info Info line three\n"
         "@margin 3\n"
         "@page-break ~\n"
         "@phrases on\n"
         "Front matter stands before the first section.\n"
         "@section Opening words\n"
         "The {b}bold{/b}, {i}italic{/i} and {u}underlined{/u} words of the opening.\n"
         "A tab\there and {tab}there, a page{page}break and a form{ff}feed.\n"
         "\n"
         "-C-This line shows on screen only.\n"
         "[X -P Show the date:date]Press X to see the date.\n"
         "Braces {{like this} and an at sign @ in the middle.\n"
         "@@An at sign starts this line.\n"
         "Caf\xc3\xa9 cr\xc3\xa8me makes a literal line.\n"
         "@literal A line forced to be literal.\n"
         "A bell code {#07} and a smiling face {#01}.\n"
         "@section Colours and more\n"
         "@legend w 1F white on blue\n"
         "@legend r 4E yellow on red\n"
         "@legend z 00 black on black\n"
         "@legend c 0D\n"
         "@legend t 09\n"
         "@cells |Quire  \xe2\x97\x8b\xe2\x97\x99\xe2\x99\xaa|\n"
         "@paint |wwwwwrrztc|\n"
         "@cells |=============|\n"
         "@paint |ccccccccccccc|\n"
         "@plain |\xe2\x95\x90\xe2\x95\x90\xe2\x95\x90 a plain row \xe2\x95\x90\xe2\x95\x90|\n"
         "The words of the opening return, the words of the opening.\n"
         "@section Closing\n"
         "The closing line of the book.\n"
         "@section\n"
         "An appendix without a menu entry.\n"
         "@menu-screen\n" +
         MenuScreenRows();
}

// Line by line, what the fixture's lines read back as.
inline std::vector<std::string> FixturePlainText() {
  return {
      "Front matter stands before the first section.",
      "The \x06"
      "bold\x05, \x10italic\x11 and \x03underlined\x04 words of the opening.",
      "A tab        here and         there, a page~break and a form\x0c"
      "feed.",
      "",
      "-C-This line shows on screen only.",
      "[X -P Show the date:date]Press X to see the date.",
      "Braces {like this} and an at sign @ in the middle.",
      "@An at sign starts this line.",
      "Caf\x82 cr\x8ame makes a literal line.",
      "A line forced to be literal.",
      "A bell code \x07 and a smiling face \x01.",
      "Quire     ",  // the control characters of the last three cells read back as spaces
      "=============",
      "\xcd\xcd\xcd a plain row \xcd\xcd",
      "The words of the opening return, the words of the opening.",
      "The closing line of the book.",
      "An appendix without a menu entry.",
  };
}

// A host file's bytes, and a host file made of bytes, for the tool's inputs and outputs.
inline std::string ReadAll(const std::filesystem::path& P) {
  std::ifstream In(P, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::filesystem::path& P, const std::string& S) {
  std::ofstream Out(P, std::ios::binary);
  Out << S;
}

}  // namespace booktest
