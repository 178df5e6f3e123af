// The colours in force and the nineteen colour schemes: the scheme table, the choice at
// start-up with the command-line check, and the prompt colour rule.
#pragma once

#include <cstdint>

namespace viewer {

struct Program;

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

void ApplyColourScheme(Program& P, uint8_t N);
// Ends the program (exit code 0) on an invalid command-line parameter.
void ChooseColourScheme(Program& P);
void SetPromptColour(Program& P);
// Alt+C: the next scheme on a colour display, bars and text redrawn; nothing on monochrome.
void AltCCommand(Program& P);
constexpr uint8_t BackgroundOf(uint8_t Attr) { return uint8_t(Attr >> 4); }

}  // namespace viewer
