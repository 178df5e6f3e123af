// The seven-bank book: sections of generated prose with every kind of line mixed in.
#include "tests/support/big_book.h"

#include <cstdint>

namespace support {

namespace {

// A linear congruential generator with a fixed start state: a new Random repeats the same
// sequence, which is what makes the book repeatable. An added, dropped or moved draw changes the
// text after it.
class Random {
 public:
  uint32_t Below(uint32_t N) {
    State_ = State_ * 6364136223846793005ull + 1442695040888963407ull;
    // The high half is used because the low bits of such a generator repeat after short periods. N
    // must not be 0.
    return uint32_t(State_ >> 33) % N;
  }

 private:
  uint64_t State_ = 1847;
};

constexpr const char* Words[] = {
    "the",     "of",      "and",     "lighthouse", "keeper",  "harbour", "tide",
    "lamp",    "ledger",  "shore",   "fog",        "ship",    "window",  "rope",
    "evening", "morning", "winter",  "summer",     "letter",  "station", "island",
    "bay",     "rock",    "light",   "signal",     "watch",   "there",   "would",
    "which",   "their",   "through", "against",    "before",  "under",   "between",
    "another", "little",  "people",  "should",     "because", "quire",   "manuscript"};
constexpr uint32_t WordCount = sizeof(Words) / sizeof(Words[0]);

std::string Word(Random& R) {
  std::string W = Words[R.Below(WordCount)];
  // Four of the 40 values add markup, so about one word in ten carries a code.
  switch (R.Below(40)) {
    case 0:
      return "{b}" + W + "{/b}";
    case 1:
      return "{i}" + W + "{/i}";
    case 2:
      return "{u}" + W + "{/u}";
    case 3:
      return "{tab}" + W;
    default:
      return W;
  }
}

// A prose line of about Width plain characters (markup takes no columns).
std::string Prose(Random& R, uint32_t Width) {
  std::string Line;
  uint32_t Plain = 0;
  while (Plain < Width) {
    std::string W = Word(R);
    Plain += uint32_t(W.size()) + 1;
    if (!Line.empty()) Line += ' ';
    Line += W;
  }
  // Words are lower-case ASCII, so 't' becomes 'T'; a line that opens with a code keeps its brace
  // and its lower-case word. Width must be above 0, or there is no first character to change.
  Line[0] = Line[0] == '{' ? Line[0] : char(Line[0] - 'a' + 'A');
  return Line;
}

std::string Picture(Random& R) {
  std::string S = "@legend a 1F\n@legend b 4E\n@legend c 70\n";
  // Gives 2 to 5 picture rows. With the three legend lines and the closing plain line, one picture
  // is 8 to 14 source lines.
  const int Rows = 2 + int(R.Below(4));
  for (int Row = 0; Row < Rows; ++Row) {
    std::string Cells, Paint;
    for (int C = 0; C < 80; ++C) {
      Cells += R.Below(3) == 0 ? '#' : ' ';
      // Stays within a to c, the letters that the legend lines define.
      Paint += char('a' + R.Below(3));
    }
    S += "@cells |" + Cells + "|\n@paint |" + Paint + "|\n";
  }
  S += "@plain |" + std::string(60, '=') + "|\n";
  return S;
}

std::string Line(Random& R) {
  // The special kinds take one value in 60 each; the other 52 give prose of Width 30 to 77.
  switch (R.Below(60)) {
    case 0:
      return "\n";
    case 1:
      return "-C-" + Prose(R, 50) + "\n";
    case 2:
      return std::string("[X -S Run a missing program:") + SevenBankBookProgram + " /Q]" +
             Prose(R, 40) + "\n";
    case 3:
      return "{page}" + Prose(R, 30) + "\n";
    case 4:
      return Prose(R, 20) + "{ff}" + Prose(R, 20) + "\n";
    case 5:
      return "Caf\u00e9 au lait \u2550\u2550\u2550 " + Prose(R, 40) + "\n";
    case 6:
      // A Width of 120 to 239 is well past the 80 columns of the screen.
      return Prose(R, 120 + R.Below(120)) + "\n";
    case 7:
      return Picture(R);
    default:
      return Prose(R, 30 + R.Below(48)) + "\n";
  }
}

}  // namespace

std::string SevenBankBook() {
  Random R;
  std::string S =
      "@title Seven banks of storms\n"
      "@scheme 0\n"
      "@margin 2\n"
      "@menu-style 1\n"
      "@heading Seven banks\n"
      "@heading a book that fills them all\n"
      "@info Seven banks of storms\n"
      "@info\n"
      "@info A generated book for tests.\n"
      "@phrases on\n";
  for (int Section = 1; Section <= 60; ++Section) {
    // Only the chosen arm is evaluated, so sections 41 to 60 draw no title word.
    S += Section <= 40 ? "@section Chapter " + std::to_string(Section) + ": " +
                             Words[R.Below(WordCount)] + "\n"
                       : std::string("@section\n");
    S += "{b}Chapter " + std::to_string(Section) + "{/b}\n";
    for (int L = 0; L < 246; ++L) S += Line(R);
  }
  return S;
}

}  // namespace support
