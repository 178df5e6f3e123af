// Colour runs: consecutive equal cells become one run of up to 255, and each value is written
// plain or escaped so that a reader takes it back exactly.
#include "book/writer/colour_runs.h"

#include <vector>

namespace book {

namespace {

// The escape digit of a value that must not stand plain, or 0 for one that may.
char EscapeDigit(uint8_t V) {
  switch (V) {
    case 0x09:
      return '1';
    case 0x0A:
      return '2';
    case 0x0D:
      return '3';
    default:
      return 0;
  }
}

}  // namespace

std::string EncodeColourLine(const BookLine& Line) {
  const bool WithAttr = Line.Kind == LineKind::EscColour;
  std::vector<uint8_t> Values;
  for (size_t I = 0; I < Line.Cells.size();) {
    const ColourCell C = Line.Cells[I];
    size_t N = 1;
    while (I + N < Line.Cells.size() && N < 255 && Line.Cells[I + N].Char == C.Char &&
           (!WithAttr || Line.Cells[I + N].Attr == C.Attr))
      ++N;
    if (WithAttr) Values.push_back(C.Attr);
    Values.push_back(C.Char);
    Values.push_back(uint8_t(N));
    I += N;
  }
  // Written from the end, so that each value knows the byte that follows it (the CR at last).
  std::vector<std::string> Encoded(Values.size());
  uint8_t Next = LineEnd;
  for (size_t I = Values.size(); I-- > 0;) {
    const uint8_t V = Values[I];
    if (const char D = EscapeDigit(V)) {
      Encoded[I] = std::string("\0\0", 2) + D;
    } else if (V == 0x00 && Next == 0x00) {
      Encoded[I] = std::string(
          "\0\0"
          "0",
          3);
    } else {
      Encoded[I] = std::string(1, char(V));
    }
    Next = uint8_t(Encoded[I][0]);
  }
  std::string Out(1, char(WithAttr ? EscMarker : NulMarker));
  for (const std::string& E : Encoded) Out += E;
  return Out;
}

}  // namespace book
