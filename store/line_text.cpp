// GetLineText builds the line in a fixed buffer and assigns it to the caller's string once; a
// text line goes through the byte expansion tables, a colour line through its runs. Anything
// beyond the 255th character is dropped, and reading stops there: the rest adds nothing.
#include "store/line_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/text/ascii.h"
#include "store/line_kind.h"

namespace store {

namespace {

// The line being built: 255 bytes and slack behind them, so that every byte's expansion is
// written at its full eight and the length cut back afterwards. The cursor stays in a local,
// since a char store could otherwise alias it.
using LineChars = std::array<char, MaxLineText + 8>;

size_t AppendTextLine(std::span<const uint8_t> Bytes, const ByteExpansion& E, LineChars& Out) {
  char* Dst = Out.data();
  char* const Limit = Out.data() + MaxLineText;
  for (uint8_t B : Bytes) {
    if (B == CarriageReturn) break;
    std::memcpy(Dst, E.Text[B].data(), 8);
    Dst += E.Length[B];
    if (Dst >= Limit) return MaxLineText;
  }
  return size_t(Dst - Out.data());
}

size_t AppendColourRuns(const Manuscript& M, BankPos Pos, bool Upper, LineChars& Out) {
  size_t Length = 0;
  ColourRun Run;
  while (Length < MaxLineText && ReadColourRun(M, Pos, Run, 0)) {
    size_t N = std::min<size_t>(Run.Count, MaxLineText - Length);
    uint8_t C = ControlToSpace(Run.Char);
    if (Upper) C = platform::UpperAscii(C);
    std::memset(Out.data() + Length, C, N);
    Length += N;
  }
  return Length;
}

void LineText(Manuscript& M, LineNumber Line, std::string& S, bool KeepCodes, bool Upper) {
  if (S.capacity() < MaxLineText) S.reserve(MaxLineText);
  S.clear();
  if (Line == 0 || Line > M.LineCount) return;
  SelectTextBank(M, Line);
  BankPos Pos = LineStart(M, Line);
  ClassifyLine(M, Pos);
  LineChars Out;
  size_t Length;
  if (M.LineIsColour) {
    Length = AppendColourRuns(M, Pos + 1, Upper, Out);
  } else {
    bool PhrasesOn = M.Header.PhrasesOn();
    M.LineIsLiteral = PhrasesOn && ByteAt(M, Pos) == LiteralMarker;
    if (M.LineIsLiteral) Pos += 1;
    const bool Phrases = PhrasesOn && !M.LineIsLiteral;
    Length = AppendTextLine(
        BankTail(M, Pos),
        Upper ? M.Expansions->ForUpper(Phrases) : M.Expansions->For(Phrases, KeepCodes), Out);
  }
  S.assign(Out.data(), Length);
}

}  // namespace

void GetLineText(Manuscript& M, LineNumber Line, std::string& S, bool KeepCodes) {
  LineText(M, Line, S, KeepCodes, false);
}

void GetUpperLineText(Manuscript& M, LineNumber Line, std::string& S) {
  LineText(M, Line, S, false, true);
}

uint16_t RunDirectiveLength(std::string_view S) {
  if (!S.starts_with("[X")) return 0;
  size_t N = 3;
  while (N < S.size() && S[N] != ']') ++N;
  return uint16_t(N + 1);
}

}  // namespace store
