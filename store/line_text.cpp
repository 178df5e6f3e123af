// GetLineText decodes into a fixed 255-byte buffer and assigns it to the caller's string
// once. Anything beyond the 255th character is dropped; reading stops there, since the rest
// of the line could add nothing.
#include "store/line_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "store/line_kind.h"
#include "store/phrase.h"

namespace store {

namespace {

class TextOut {
 public:
  bool Full() const { return Length_ == MaxLineText; }
  void Push(uint8_t C) { Chars_[Length_++] = char(C); }  // only while not Full
  void Repeat(uint8_t C, size_t N) {
    N = std::min(N, Room());
    std::memset(Chars_.data() + Length_, C, N);
    Length_ += N;
  }
  void Append(std::string_view T) {
    size_t N = std::min(T.size(), Room());
    std::memcpy(Chars_.data() + Length_, T.data(), N);
    Length_ += N;
  }
  void AssignTo(std::string& S) const { S.assign(Chars_.data(), Length_); }

 private:
  size_t Room() const { return MaxLineText - Length_; }
  std::array<char, MaxLineText> Chars_;
  size_t Length_ = 0;
};

// How a text line's byte is read; tabs before phrases before attribute codes, as the
// meanings win over each other.
enum class ByteClass : uint8_t { Plain, End, Tab, Phrase, Code };
using ClassTable = std::array<ByteClass, 256>;

constexpr ClassTable MakeClassTable(bool Phrases, bool KeepCodes) {
  ClassTable T{};
  for (unsigned B = 0; B < 256; ++B) {
    uint8_t C = uint8_t(B);
    if (C == CarriageReturn)
      T[B] = ByteClass::End;
    else if (C == TabByte)
      T[B] = ByteClass::Tab;
    else if (Phrases && IsPhraseCode(C))
      T[B] = ByteClass::Phrase;
    else if (!KeepCodes && IsAttributeCode(C))
      T[B] = ByteClass::Code;
    else
      T[B] = ByteClass::Plain;
  }
  return T;
}

// Indexed by Phrases * 2 + KeepCodes.
constexpr std::array<ClassTable, 4> ClassTables = {
    MakeClassTable(false, false), MakeClassTable(false, true), MakeClassTable(true, false),
    MakeClassTable(true, true)};

void AppendTextLine(const Manuscript& M, std::span<const uint8_t> Bytes, bool Phrases,
                    bool KeepCodes, TextOut& Out) {
  const ClassTable& Class = ClassTables[Phrases * 2 + KeepCodes];
  for (uint8_t B : Bytes) {
    switch (Class[B]) {
      case ByteClass::Plain:
        Out.Push(B);
        break;
      case ByteClass::End:
        return;
      case ByteClass::Tab:
        Out.Repeat(' ', 8);
        break;
      case ByteClass::Phrase:
        Out.Append(PhraseText(M, B));
        break;
      case ByteClass::Code:
        break;
    }
    if (Out.Full()) return;
  }
}

void AppendColourRuns(const Manuscript& M, BankPos Pos, TextOut& Out) {
  ColourRun Run;
  while (!Out.Full() && ReadColourRun(M, Pos, Run, 0))
    Out.Repeat(ControlToSpace(Run.Char), Run.Count);
}

}  // namespace

void GetLineText(Manuscript& M, LineNumber Line, std::string& S, bool KeepCodes) {
  if (S.capacity() < MaxLineText) S.reserve(MaxLineText);
  S.clear();
  if (Line == 0 || Line > M.LineCount) return;
  SelectTextBank(M, Line);
  BankPos Pos = LineStart(M, Line);
  ClassifyLine(M, Pos);
  TextOut Out;
  if (M.LineIsColour) {
    AppendColourRuns(M, Pos + 1, Out);
  } else {
    bool PhrasesOn = M.Header.PhrasesOn();
    M.LineIsLiteral = PhrasesOn && ByteAt(M, Pos) == LiteralMarker;
    if (M.LineIsLiteral) Pos += 1;
    AppendTextLine(M, BankTail(M, Pos), PhrasesOn && !M.LineIsLiteral, KeepCodes, Out);
  }
  Out.AssignTo(S);
}

uint16_t RunDirectiveLength(std::string_view S) {
  if (!S.starts_with("[X")) return 0;
  size_t N = 3;
  while (N < S.size() && S[N] != ']') ++N;
  return uint16_t(N + 1);
}

}  // namespace store
