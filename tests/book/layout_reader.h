// A small reader of bound images for the tests and the fuzz target, written apart from the
// writer: it finds a line through the bank bounds and the offset table, checks that the line
// ends with a CR inside its bank, and spells out its plain text the way the viewer's line
// reader does (phrases expanded, tabs as eight spaces, colour runs as repeated characters).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace booktest {

constexpr size_t HeaderBytes = 36960;
constexpr size_t BankBytes = 64512;
constexpr size_t ImageBytes = HeaderBytes + 7 * BankBytes;

struct BoundImage {
  const std::vector<uint8_t>& Image;
  const std::vector<uint8_t>& Phrases;

  uint8_t Byte(size_t At) const { return Image.at(At); }
  unsigned Word(size_t At) const {
    return unsigned(Image.at(At)) | unsigned(Image.at(At + 1)) << 8;
  }
  std::string String(size_t At) const {
    return std::string(Image.begin() + long(At) + 1, Image.begin() + long(At) + 1 + Image.at(At));
  }

  unsigned LineCount() const { return Word(0x09AD); }
  unsigned StoredLineCount() const { return Word(0x09AB); }
  bool PhrasesOn() const { return Byte(0x8E08) != 0; }

  unsigned BankOf(unsigned Line) const {
    for (unsigned K = 1; K <= 6; ++K)
      if (Line <= Word(0x099F + 2 * (K - 1))) return K;
    return 7;
  }
  size_t BankStart(unsigned K) const { return HeaderBytes + (K - 1) * BankBytes; }
  unsigned Offset(unsigned Line) const { return Word(0x09AD + 2 * Line); }

  // The stored bytes of a line without its CR; false when no CR ends it inside its bank.
  bool Stored(unsigned Line, std::string& Out) const {
    Out.clear();
    const size_t Start = BankStart(BankOf(Line));
    for (size_t At = Start + Offset(Line); At < Start + BankBytes; ++At) {
      if (Image[At] == 0x0D) return true;
      Out += char(Image[At]);
    }
    return false;
  }

  std::string Phrase(uint8_t Code) const {
    const size_t At = size_t(Code - 127) * 7;
    return std::string(Phrases.begin() + long(At) + 1,
                       Phrases.begin() + long(At) + 1 + Phrases.at(At));
  }

  static uint8_t RunValue(const std::string& S, size_t& At) {
    if (At + 1 < S.size() && S[At] == 0 && S[At + 1] == 0) {
      const char D = At + 2 < S.size() ? S[At + 2] : '0';
      At += 3;
      switch (D) {
        case '1':
          return 0x09;
        case '2':
          return 0x0A;
        case '3':
          return 0x0D;
        case '4':
          return 0x1A;
        case '5':
          return 0x1B;
        default:
          return 0;
      }
    }
    return uint8_t(S.at(At++));
  }

  struct Cell {
    uint8_t Char, Attr;
  };
  // The cells of a colour line (attribute 0 in a line without attributes).
  static std::vector<Cell> Cells(const std::string& S) {
    std::vector<Cell> Out;
    const bool WithAttr = uint8_t(S[0]) == 0x1B;
    size_t At = 1;
    while (At < S.size()) {
      const uint8_t A = WithAttr ? RunValue(S, At) : 0;
      const uint8_t C = RunValue(S, At);
      const uint8_t N = RunValue(S, At);
      Out.insert(Out.end(), N, Cell{C, A});
    }
    return Out;
  }

  static bool IsCode(uint8_t B) {
    return B == 3 || B == 4 || B == 5 || B == 6 || B == 0x10 || B == 0x11;
  }

  // The line's plain text, codes kept when asked, without the 255 cut (the tests want to see
  // what the writer stored).
  std::string PlainText(unsigned Line, bool KeepCodes = true) const {
    std::string S, Out;
    if (!Stored(Line, S)) return "<no CR>";
    if (!S.empty() && (uint8_t(S[0]) == 0x1B || uint8_t(S[0]) == 0x00)) {
      for (const Cell& C : Cells(S)) Out += char(C.Char < 0x20 ? ' ' : C.Char);
      return Out;
    }
    const bool Literal = PhrasesOn() && !S.empty() && S[0] == 0x01;
    for (size_t I = Literal ? 1 : 0; I < S.size(); ++I) {
      const auto B = uint8_t(S[I]);
      if (B == 0x09)
        Out += "        ";
      else if (B >= 127 && B <= 254 && PhrasesOn() && !Literal)
        Out += Phrase(B);
      else if (IsCode(B) && !KeepCodes)
        continue;
      else
        Out += char(B);
    }
    return Out;
  }
};

}  // namespace booktest
