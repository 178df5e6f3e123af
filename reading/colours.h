// The colours in force and the nineteen colour schemes: the scheme table, the choice at
// start-up with the command-line check, the prompt colour rule and the Alt+C step. An
// attribute is background * 16 + foreground; bit 7 is a bright background while we run.
#pragma once

#include <cstdint>

namespace reading {

struct Session;

struct ColourState {
  uint8_t TextColour = 0x07;
  uint8_t BoldColour = 0x0E;
  uint8_t ItalicColour = 0x0A;
  uint8_t UnderlineColour = 0x0F;
  uint8_t BarColour = 0x70;
  uint8_t MarkColour = 0x70;
  uint8_t HitColour = 0x30;
  uint8_t PromptColour = 0x1F;
};

// The five colours a scheme sets.
struct SchemeColours {
  uint8_t Text = 0;
  uint8_t Bold = 0;
  uint8_t Italic = 0;
  uint8_t Underline = 0;
  uint8_t Bar = 0;
};

constexpr uint8_t LastScheme = 18;

// The table row of scheme N on a colour display (1 is the book's own, 18 stands for every
// number above); the monochrome variant of scheme 0 and scheme 1's colours are applied by
// ApplyColourScheme.
SchemeColours SchemeTableRow(uint8_t N);

// Sets the five scheme colours from scheme N. Draws nothing.
void ApplyColourScheme(Session& P, uint8_t N);
// The header's scheme (scheme 0 on a monochrome display), then a single command-line
// parameter 0 to 18. Any other single parameter ends the program (exit code 0) with
// "Valid colours 0..18" on the console.
void ChooseColourScheme(Session& P);
// PromptColour from the header's SchemeNumber: white on black for the two schemes whose
// bars are blue, else white on blue.
void SetPromptColour(Session& P);
// Start-up, once the scheme is chosen: HitColour and PromptColour by the display, and
// MarkColour turned to 07h when it would share TextColour's background.
void SetStartupColours(Session& P);
// The console driver's current text attribute := TextColour.
void SelectTextColour(Session& P);
constexpr uint8_t BackgroundOf(uint8_t Attr) {
  return uint8_t(Attr >> 4);
}

// Alt+C: on a colour display, the next scheme (after 18, scheme 0) with its prompt colour,
// then the bars and the text window redrawn. Nothing on a monochrome display.
void AltCCommand(Session& P);

}  // namespace reading
