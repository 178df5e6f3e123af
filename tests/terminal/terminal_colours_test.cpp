// How attribute bytes look on the host terminal, the rows that fit a terminal and the
// notice of a terminal too small.
#include "platform/frontend/terminal_colours.h"

#include <gtest/gtest.h>

#include "platform/frontend/terminal_front_end.h"
#include "platform/frontend/terminal_notice.h"

namespace {

using platform::terminal::CellLook;
using platform::terminal::LookMode;
using platform::terminal::LookOf;

// One row of the table: an attribute byte, the kind of terminal it is shown on and the look that
// must come out.
struct LookCase {
  uint8_t Attribute;
  LookMode Mode;
  CellLook Want;
};

// Looks are compared through this text, so a failure reads in words. A field left out here is not
// compared at all: a new member of CellLook needs its own piece.
std::string Describe(const CellLook& L) {
  return "fg " + std::to_string(L.Fg) + " bg " + std::to_string(L.Bg) + (L.Bold ? " bold" : "") +
         (L.Blink ? " blink" : "") + (L.Underline ? " underline" : "") +
         (L.Reverse ? " reverse" : "") + (L.Hidden ? " hidden" : "") +
         (L.Coloured ? "" : " uncoloured");
}

TEST(TerminalLooks, ColourAndMonochromeRules) {
  // The three values are the number of colours, whether bit 7 brightens the background instead of
  // blinking, and whether the terminal is monochrome.
  const LookMode Blink{16, false, false};
  const LookMode Bright{16, true, false};
  const LookMode Eight{8, false, false};
  const LookMode Mono{16, false, true};
  // Fg and Bg are terminal colour numbers, in which red and blue swap bits against the
  // attribute's. 0x4E has foreground 14, which is 8 + 6 and becomes 8 + 3 = 11, and background 4,
  // which becomes 1.
  auto C = [](uint8_t Fg, uint8_t Bg) {
    CellLook L;
    L.Fg = Fg;
    L.Bg = Bg;
    return L;
  };
  // Fg and Bg keep their defaults, and Describe prints them for uncoloured looks too, so LookOf
  // must leave them alone in monochrome. In the table below, black on black is hidden and nothing
  // else: bits 3 and 7 add neither bold nor blink.
  auto M = [](bool Bold, bool Underline, bool Reverse, bool Blinking, bool Hidden) {
    CellLook L;
    L.Coloured = false;
    L.Bold = Bold;
    L.Underline = Underline;
    L.Reverse = Reverse;
    L.Blink = Blinking;
    L.Hidden = Hidden;
    return L;
  };
  CellLook BlinkYellow = C(11, 0);
  BlinkYellow.Blink = true;
  // Blue is 1 in the attribute and 4 here; the bright bit of 0x09 turns into bold because colour
  // 12 is beyond eight colours.
  CellLook BoldBlue = C(4, 0);
  BoldBlue.Bold = true;
  const std::vector<LookCase> Cases = {
      {0x07, Blink, C(7, 0)},      // light grey on black
      {0x1F, Blink, C(15, 4)},     // bright white on blue
      {0x06, Blink, C(3, 0)},      // brown is the terminal's dark yellow
      {0x4E, Blink, C(11, 1)},     // yellow on red
      {0x8E, Blink, BlinkYellow},  // bit 7 blinks
      {0x9F, Bright, C(15, 12)},   // bit 7 brightens the background
      {0x09, Eight, BoldBlue},     // eight colours: bright as bold
      {0x07, Mono, M(false, false, false, false, false)},
      {0x0F, Mono, M(true, false, false, false, false)},
      {0x70, Mono, M(false, false, true, false, false)},
      {0xF0, Mono, M(false, false, true, true, false)},
      {0x01, Mono, M(false, true, false, false, false)},
      {0x09, Mono, M(true, true, false, false, false)},
      {0x87, Mono, M(false, false, false, true, false)},
      {0x00, Mono, M(false, false, false, false, true)},
      {0x08, Mono, M(false, false, false, false, true)},
      {0x80, Mono, M(false, false, false, false, true)},
      {0x88, Mono, M(false, false, false, false, true)},
  };
  for (const LookCase& Case : Cases) {
    const CellLook Got = LookOf(Case.Attribute, Case.Mode);
    // The cast makes the byte print as a number, in decimal (0x4E as 78), and not as a character.
    EXPECT_EQ(Describe(Got), Describe(Case.Want)) << "attribute " << int(Case.Attribute);
  }
}

TEST(TerminalRows, LargestScreenThatFits) {
  // Pairs of terminal lines and expected rows. The steps are 25, 43 and 50, so 49 lines still give
  // 43; below 25 lines the answer stays 25, although that does not fit.
  const std::vector<std::pair<int, int>> Cases = {{10, 25}, {24, 25}, {25, 25}, {42, 25},
                                                  {43, 43}, {49, 43}, {50, 50}, {200, 50}};
  for (const auto& [Lines, Rows] : Cases) {
    EXPECT_EQ(platform::TerminalFrontEnd::RowsFor(Lines), Rows) << Lines << " lines";
  }
}

TEST(TerminalNotice, WrapsToNarrowTerminals) {
  using platform::terminal::NoticeLines;
  EXPECT_EQ(NoticeLines(25, 20, 70, 70),
            std::vector<std::string>{"quire needs a terminal of 80 x 25; this one is 70 x 20"});
  // The first line stops at 22 characters because " of" would make 25, one more than the width of
  // 24.
  EXPECT_EQ(
      NoticeLines(50, 30, 24, 24),
      (std::vector<std::string>{"quire needs a terminal", "of 80 x 50; this one is", "24 x 30"}));
  // "terminal" alone has 8 letters, so breaking at spaces is not enough to keep within 6.
  for (const std::string& Line : NoticeLines(25, 5, 6, 6)) EXPECT_LE(Line.size(), 6u) << Line;
}

}  // namespace
