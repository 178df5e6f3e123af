// How one attribute byte looks on a host terminal: colours in the terminal's numbering
// (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white; +8 bright) and
// the text attributes. Pure rules, kept apart from the drawing so tests can read them.
#pragma once

#include <cstdint>

namespace platform::terminal {

struct LookMode {
  int Colours = 16;                // colours the terminal has (0: none)
  bool BrightBackgrounds = false;  // attribute bit 7 is a bright background
  bool Monochrome = false;         // the monochrome display's rules
};

struct CellLook {
  uint8_t Fg = 7;
  uint8_t Bg = 0;
  bool Bold = false;
  bool Blink = false;
  bool Underline = false;
  bool Reverse = false;
  bool Hidden = false;   // the character is not shown (a blank takes its place)
  bool Coloured = true;  // false: the terminal's own colours with attributes only
};

CellLook LookOf(uint8_t Attribute, const LookMode& Mode);

// The host terminal colour of a PC colour 0 to 7.
uint8_t HostColour(uint8_t PcColour);

}  // namespace platform::terminal
