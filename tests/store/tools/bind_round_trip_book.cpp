// Binds the bound-book suite's book at build time: bind_round_trip_book OUT writes the image
// and its phrase table to OUT, as quire-bind -o does. A refusal is written there too, as
// "refused: " and the writer's message, so that the suite reports it and the build goes on.
#include <cstdio>
#include <fstream>
#include <string>

#include "book/writer/bind.h"
#include "tests/store/round_trip_book.h"

int main(int Argc, char** Argv) {
  if (Argc != 2) {
    std::fprintf(stderr, "usage: bind_round_trip_book OUT\n");
    return 2;
  }
  const roundtrip::RoundTripBook Book = roundtrip::MakeRoundTripBook();
  const book::BindResult R = book::BindBookSource(Book.Source, roundtrip::FileName);
  std::string Out;
  if (R.Ok) {
    Out.assign(R.Image.begin(), R.Image.end());
    Out.append(R.PhraseTable.begin(), R.PhraseTable.end());
  } else {
    Out = "refused: " + R.Error;
  }
  // Written beside and renamed, so an interrupted build leaves no half image to trust.
  const std::string Target = Argv[1], Temp = Target + ".tmp";
  {
    std::ofstream File(Temp, std::ios::binary | std::ios::trunc);
    File.write(Out.data(), std::streamsize(Out.size()));
    if (!File.flush()) {
      std::fprintf(stderr, "bind_round_trip_book: cannot write %s\n", Temp.c_str());
      return 1;
    }
  }
  if (std::rename(Temp.c_str(), Target.c_str()) != 0) {
    std::fprintf(stderr, "bind_round_trip_book: cannot write %s\n", Target.c_str());
    return 1;
  }
  return 0;
}
