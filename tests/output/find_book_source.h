// A generated book source that fills all seven text banks (phrases off, so a line takes its
// plain text and a CR), with the plain text of each line kept beside it for scans that do
// not go through the book. Words come from a fixed pseudo-random sequence; now and then a
// line holds the word Needle in mixed case, twice in some lines, or a bold word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace outputtest {

struct GeneratedBook {
  std::string Source;
  std::vector<std::string> PlainLines;  // line L at [L - 1], attribute codes left out
};

inline GeneratedBook SevenBankBook(std::string_view Needle = "needle") {
  static const char* Words[] = {"manuscript", "reader", "a",     "of",      "page",
                                "light",      "window", "lamp",  "quietly", "section",
                                "book",       "and",    "tower", "keeper",  "the"};
  uint32_t State = 2024;
  auto Next = [&State](uint32_t Below) {
    State = State * 1664525u + 1013904223u;
    return (State >> 8) % Below;
  };
  auto MixedCase = [&Next](std::string_view W) {
    std::string S(W);
    for (char& C : S) {
      if (C >= 'a' && C <= 'z' && Next(2) == 0) C = char(C - 32);
    }
    return S;
  };
  GeneratedBook B;
  B.Source = "@title Seven banks\n@phrases off\n";
  size_t Stored = 0;
  constexpr size_t Capacity = 7 * 64512 - 7 * 64;  // room for the banks' partly filled ends
  while (B.PlainLines.size() < 16000) {
    std::string Source, Plain;
    const size_t Target = 18 + Next(30);
    while (Plain.size() < Target) {
      const uint32_t Pick = Next(200);
      std::string Word = Pick < 3 ? MixedCase(Needle) : Words[Pick % 15];
      if (Pick == 3) Word = MixedCase(Needle) + MixedCase(Needle);
      if (!Plain.empty()) {
        Plain += ' ';
        Source += ' ';
      }
      Plain += Word;
      Source += Pick == 4 ? "{b}" + Word + "{/b}" : Word;
    }
    const size_t Bytes = Plain.size() + 1 + (Source.size() > Plain.size() ? 2 : 0);
    if (Stored + Bytes > Capacity) break;
    Stored += Bytes;
    B.Source += Source + "\n";
    B.PlainLines.push_back(Plain);
  }
  return B;
}

}  // namespace outputtest
