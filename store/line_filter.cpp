// The chosen characters are the text's rarest by their place in English text; any choice is
// right, only slower when common. A space is never chosen: it is the commonest of all, and
// a colour run shows its escaped characters as spaces. A byte gives a character when its
// expansion does, upper-cased, in either form of reading (a literal line reads without
// phrases). Colour lines store runs, not text: they always pass, unless their whole bank
// holds no byte that gives the rarest character (a run's character is a stored byte).
// The few bytes that give the rarest character are looked for with memchr, a bank at a
// time; a line's bytes are read once, their masks ORed up to the CR.
#include "store/line_filter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "store/line_kind.h"

namespace store {

namespace {

constexpr size_t MaxChosenCharacters = 8;  // the bits of a mask

// Letters from the most common in English text to the rarest.
constexpr std::string_view ByFrequency = "ETAOINSRHDLUCMFYWGPBVKXQJZ";

// Higher is rarer; anything but a letter is rarer than any letter.
size_t Rarity(char C) {
  const size_t At = ByFrequency.find(C);
  return At == std::string_view::npos ? ByFrequency.size() + 1 : At + 1;
}

// The text's distinct characters but the space, the rarest first (the first met among
// equals), at most MaxChosenCharacters of them.
std::string ChosenCharacters(std::string_view UpperText) {
  std::string Chosen;
  for (char C : UpperText) {
    if (C != ' ' && Chosen.find(C) == std::string::npos) Chosen += C;
  }
  std::stable_sort(Chosen.begin(), Chosen.end(),
                   [](char A, char B) { return Rarity(A) > Rarity(B); });
  if (Chosen.size() > MaxChosenCharacters) Chosen.resize(MaxChosenCharacters);
  return Chosen;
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
  const std::string Chosen = ChosenCharacters(UpperText);
  if (Chosen.empty() || M.Expansions == nullptr) return F;
  F.Active = true;
  F.Wanted = uint8_t((1u << Chosen.size()) - 1);
  const bool Phrases = M.Header.PhrasesOn();
  for (unsigned B = 0; B < 256; ++B) {
    for (size_t I = 0; I < Chosen.size(); ++I) {
      if (Gives(M.Expansions->ForUpper(false), B, Chosen[I]) ||
          (Phrases && Gives(M.Expansions->ForUpper(true), B, Chosen[I])))
        F.Masks[B] = uint8_t(F.Masks[B] | (1u << I));
    }
  }
  F.Masks[CarriageReturn] = 0;
  for (unsigned B = 0; B < 256; ++B) {
    if ((F.Masks[B] & 1) == 0) continue;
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
      if ((F.Masks[Bytes[I]] & 1) != 0) return true;
    }
    return false;
  }
  for (unsigned I = 0; I < F.GiverCount; ++I) {
    if (std::memchr(Bytes, F.Givers[I], Size) != nullptr) return true;
  }
  return false;
}

// The masks of the bytes from Byte to End ORed, eight at a time; the last eight may overlap
// the eight before them.
uint8_t MasksOf(const LineFilter& F, const uint8_t* Byte, const uint8_t* End) {
  uint8_t Seen = 0;
  if (End - Byte < 8) {
    for (; Byte < End; ++Byte) Seen |= F.Masks[*Byte];
    return Seen;
  }
  const uint8_t* const LastEight = End - 8;
  for (;; Byte = std::min(Byte + 8, LastEight)) {
    Seen |= uint8_t(F.Masks[Byte[0]] | F.Masks[Byte[1]] | F.Masks[Byte[2]] | F.Masks[Byte[3]] |
                    F.Masks[Byte[4]] | F.Masks[Byte[5]] | F.Masks[Byte[6]] | F.Masks[Byte[7]]);
    if (Byte == LastEight) return Seen;
  }
}

// The line's first byte is at Offset in the bank (select it first), and an offset outside
// the bank reads as an empty line. The line runs to its CR or the bank's end. When the next
// line starts after it with a CR just before, the line's CR is that one or an earlier one,
// and the bytes up to it are read without looking for a CR: those past an earlier CR only
// let more lines pass.
bool LinePasses(const Manuscript& M, uint16_t Offset, uint16_t NextOffset, const LineFilter& F) {
  if (Offset >= manuscript::TextBankBytes) return false;
  const uint8_t* const Bank = M.CurrentBankBytes;
  const uint8_t* const Start = Bank + Offset;
  if (*Start == EscColourMarker || *Start == NulColourMarker) return true;
  const uint8_t* End = Bank + manuscript::TextBankBytes;
  if (NextOffset > Offset && NextOffset <= manuscript::TextBankBytes &&
      Bank[NextOffset - 1] == CarriageReturn) {
    End = Bank + NextOffset - 1;
  } else if (const void* Cr = std::memchr(Start, CarriageReturn, size_t(End - Start))) {
    End = static_cast<const uint8_t*>(Cr);
  }
  return (MasksOf(F, Start, End) & F.Wanted) == F.Wanted;
}

}  // namespace

LineNumber FirstLineMayHold(Manuscript& M, LineNumber From, LineNumber To, LineFilter& F) {
  if (!F.Active) return From <= To ? From : 0;
  // Lines beyond the offset table read as empty, and an empty line holds no chosen character.
  const LineNumber Last = std::min({To, M.LineCount, manuscript::MaxLines});
  LineNumber Line = std::max<LineNumber>(From, 1);
  while (Line <= Last) {
    SelectTextBank(M, Line);
    const uint8_t K = M.CurrentBankNumber;
    // The lines after Line that select the same bank: the rest of the range in bank 7.
    const LineNumber BankLast =
        K < manuscript::BankCount ? std::min(Last, M.Header.BankLastLine(K)) : Last;
    int8_t& Bank = F.BankGives[size_t(K - 1)];
    if (Bank < 0) Bank = AnyGiver(F, M.CurrentBankBytes, manuscript::TextBankBytes) ? 1 : 0;
    if (Bank == 0) {
      Line = LineNumber(BankLast + 1);
      continue;
    }
    uint16_t Offset = M.Header.LineOffset(Line);
    for (; Line <= BankLast; ++Line) {
      const uint16_t NextOffset = Line < BankLast ? M.Header.LineOffset(Line + 1u) : 0;
      if (LinePasses(M, Offset, NextOffset, F)) return Line;
      Offset = NextOffset;
    }
  }
  return 0;
}

}  // namespace store
