// The round-trip book's source and the lines it should read back as.
#include "tests/store/round_trip_book.h"

#include <cstdint>

namespace roundtrip {

namespace {

// Lines of made-up words, too varied for the phrase packer to squeeze much, so that the
// book spills into bank 7.
std::string ProseLine(int N, uint32_t& State) {
  std::string L = "Line " + std::to_string(N) + ":";
  // The last word may overshoot, so a line ends up 60 to 67 characters long.
  while (L.size() < 60) {
    L += ' ';
    // Two to seven letters: a State of 1 gives 2 + 1 = 3.
    for (int K = 2 + int(State % 6); K > 0; --K) {
      State = State * 1664525u + 1013904223u;
      // Takes the top byte, because the low bits of such a generator repeat after short cycles.
      L += char('a' + (State >> 24) % 26);
    }
  }
  return L;
}

// Adds a source line and its expected reading together. Lines must stay in source order, as the
// suite compares by line number.
void Text(RoundTripBook& B, const std::string& Line, std::string Plain, std::string Coded) {
  B.Source += Line + "\n";
  B.Lines.push_back({std::move(Plain), std::move(Coded), false, false});
}

}  // namespace

RoundTripBook MakeRoundTripBook() {
  RoundTripBook B;
  B.Source =
      "@title Round trip\n"
      "@margin 3\n"
      "@scheme 5\n"
      "@phrases on\n"
      "@page-break ~\n"
      "@info First Info line\n"
      "@legend w 1F\n"
      "@legend r 4E\n"
      "@section Opening\n";
  // The literals are split after an escape because a following letter such as b would be read as
  // another hex digit.
  Text(B, "A {b}bold{/b} word, an {i}italic{/i} one and an {u}underlined{/u} one.",
       "A bold word, an italic one and an underlined one.",
       "A \x06"
       "bold\x05 word, an \x10italic\x11 one and an \x03underlined\x04 one.");
  Text(B, "Tab{tab}stop, page{page}break and form{ff}feed.",
       "Tab        stop, page~break and form\x0C"
       "feed.",
       "Tab        stop, page~break and form\x0C"
       "feed.");
  Text(B, "", "", "");
  Text(B, "[X:prog.exe -p] Run the program", "[X:prog.exe -p] Run the program",
       "[X:prog.exe -p] Run the program");
  B.Source += "@literal Caf\xC3\xA9 na\xC3\xAFve\n";
  // The accents become single bytes, 82h and 8Bh. On a line not marked literal, such bytes can
  // stand for phrases.
  B.Lines.push_back({"Caf\x82 na\x8Bve", "Caf\x82 na\x8Bve", false, true});
  // Each paint letter colours the cell above it, by the legends w and r.
  B.Source += "@cells |AB\xE2\x96\x88 |\n@paint |wwrr|\n";
  B.Lines.push_back({"AB\xDB ", "AB\xDB ", true, false});
  B.Source += "@plain |Plain row|\n";
  B.Lines.push_back({"Plain row", "Plain row", true, false});
  B.Source += "@section Prose\n";
  // Fixed, so that the build and the test process make the same prose.
  uint32_t State = 1;
  for (int N = 1; N <= ProseLines; ++N) {
    std::string L = ProseLine(N, State);
    Text(B, L, L, L);
  }
  B.Source += "@menu-screen\n";
  // These rows are stored but not viewable, so they get no entry in Lines.
  for (int R = 0; R < 2; ++R)
    B.Source += "@cells |" + std::string(80, 'M') + "|\n@paint |" + std::string(80, 'w') + "|\n";
  return B;
}

}  // namespace roundtrip
