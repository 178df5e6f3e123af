// The rarest character is chosen by its place in English text; any choice is right, only
// slower when common. A byte gives it when its expansion does, upper-cased, in either form
// of reading (a literal line reads without phrases). Colour lines store runs, not text:
// they always pass, unless their whole bank holds no byte that gives the character (a
// run's character is a stored byte; escaped ones are controls, which show as spaces).
// The few bytes that give a character are looked for with memchr, a bank or a line at a
// time.
#include "store/line_filter.h"

#include <cstring>

#include "store/line_kind.h"

namespace store {

namespace {

// Letters from the most common in English text to the rarest.
constexpr std::string_view ByFrequency = "ETAOINSRHDLUCMFYWGPBVKXQJZ";

char RarestCharacter(std::string_view UpperText) {
  char Best = 0;
  size_t BestRank = 0;
  for (char C : UpperText) {
    const size_t At = ByFrequency.find(C);
    // Not a letter: rarer than any letter but a space, which is the commonest of all.
    const size_t Rank = C == ' '                       ? 0
                        : At == std::string_view::npos ? ByFrequency.size() + 1
                                                       : At + 1;
    if (Rank > BestRank) {
      Best = C;
      BestRank = Rank;
    }
  }
  return Best;
}

bool Gives(const ByteExpansion& E, unsigned Byte, char C) {
  for (unsigned I = 0; I < E.Length[Byte]; ++I) {
    if (E.Text[Byte][I] == C) return true;
  }
  return false;
}

}  // namespace

LineFilter FilterFor(const Manuscript& M, std::string_view UpperText) {
  LineFilter F;
  const char C = RarestCharacter(UpperText);
  if (C == 0 || M.Expansions == nullptr) return F;
  F.Active = true;
  const bool Phrases = M.Header.PhrasesOn();
  for (unsigned B = 0; B < 256; ++B) {
    const bool Yes = Gives(M.Expansions->ForUpper(false), B, C) ||
                     (Phrases && Gives(M.Expansions->ForUpper(true), B, C));
    F.Marks[B] = Yes ? 1 : 0;
  }
  F.Marks[CarriageReturn] = 2;
  for (unsigned B = 0; B < 256; ++B) {
    if (F.Marks[B] != 1) continue;
    if (F.GiverCount == F.Givers.size()) {
      F.ManyGivers = true;
      break;
    }
    F.Givers[F.GiverCount++] = uint8_t(B);
  }
  return F;
}

namespace {

bool AnyGiver(const LineFilter& F, const uint8_t* Bytes, size_t Size) {
  if (F.ManyGivers) {
    for (size_t I = 0; I < Size; ++I) {
      if (F.Marks[Bytes[I]] == 1) return true;
    }
    return false;
  }
  for (unsigned I = 0; I < F.GiverCount; ++I) {
    if (std::memchr(Bytes, F.Givers[I], Size) != nullptr) return true;
  }
  return false;
}

}  // namespace

bool LineMayHold(Manuscript& M, LineNumber Line, LineFilter& F) {
  if (!F.Active) return true;
  if (Line == 0 || Line > M.LineCount) return false;
  SelectTextBank(M, Line);
  int8_t& Bank = F.BankGives[size_t(M.CurrentBankNumber - 1)];
  if (Bank < 0) Bank = AnyGiver(F, M.CurrentBankBytes, manuscript::TextBankBytes) ? 1 : 0;
  if (Bank == 0) return false;
  const BankPos Pos = LineStart(M, Line);
  const uint8_t First = ByteAt(M, Pos);
  if (First == EscColourMarker || First == NulColourMarker) return true;
  const std::span<const uint8_t> Tail = BankTail(M, Pos);
  const void* End = std::memchr(Tail.data(), CarriageReturn, Tail.size());
  const size_t Size =
      End == nullptr ? Tail.size() : size_t(static_cast<const uint8_t*>(End) - Tail.data());
  return AnyGiver(F, Tail.data(), Size);
}

}  // namespace store
