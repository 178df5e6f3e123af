// The bound-book suite's book: a source that spills into bank 7, with every kind of line,
// and what each of its lines reads back as. The build binds it once
// (tools/bind_round_trip_book.cpp); the suite reads that image.
#pragma once

#include <string>
#include <vector>

namespace roundtrip {

struct ExpectedLine {
  std::string Plain;  // codes dropped
  std::string Coded;  // codes kept
  bool Colour = false;
  bool Literal = false;
};

struct RoundTripBook {
  std::string Source;
  std::vector<ExpectedLine> Lines;
};

constexpr int ProseLines = 9800;
constexpr const char* FileName = "round-trip.book";

RoundTripBook MakeRoundTripBook();

}  // namespace roundtrip
