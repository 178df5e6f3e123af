// The open book: its header, its seven text banks and the phrase table that packed it, all
// read in place. Line readers address CurrentBank by a 1-based position: position p is the
// byte at offset p - 1. Any position outside the bank reads as a CR, so no reader runs past
// the bank's end even when a damaged bank holds no CR.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/memory.h"
#include "platform/core/units.h"
#include "store/byte_expansion.h"
#include "store/header.h"

namespace store {

using LineNumber = uint16_t;  // 1 to LineCount; 0 is no line

constexpr uint8_t CarriageReturn = 0x0D;

// A 1-based byte position in CurrentBank.
struct BankPos {
  uint16_t Value = 0;
  constexpr BankPos() = default;
  constexpr explicit BankPos(uint16_t V) : Value(V) {}
  constexpr BankPos operator+(uint16_t N) const { return BankPos(uint16_t(Value + N)); }
  constexpr BankPos& operator+=(uint16_t N) {
    Value = uint16_t(Value + N);
    return *this;
  }
  constexpr auto operator<=>(const BankPos&) const = default;
};

struct Manuscript {
  HeaderView Header;
  std::array<platform::FarPtr, manuscript::BankCount> Banks{};  // bank k at Banks[k - 1]
  platform::FarPtr CurrentBank;
  uint8_t CurrentBankNumber = 1;
  const uint8_t* CurrentBankBytes = nullptr;  // host view of CurrentBank
  std::array<const uint8_t*, manuscript::BankCount> BankBytes{};
  const uint8_t* PhraseTable = nullptr;  // 128 slots of a length byte and six characters
  std::shared_ptr<const ExpansionTables> Expansions;  // made from PhraseTable
  uint16_t LineCount = 0;                             // the viewer's copy of the header's LineCount

  // The kind of the line last read.
  bool LineIsEscColour = false;
  bool LineIsNulColour = false;
  bool LineIsColour = false;
  bool LineIsLiteral = false;
};

// Opens the book whose header lies at HeaderPtr, its banks directly after it. CurrentBank
// becomes bank 1 and LineCount the header's. False when the book would not lie wholly inside
// the address space or there is no phrase table.
bool OpenManuscript(Manuscript& M, platform::Memory& Mem, platform::FarPtr HeaderPtr,
                    const uint8_t* PhraseTable);

// Makes CurrentBank the bank that holds Line and returns Line.
LineNumber SelectTextBank(Manuscript& M, LineNumber Line);

// The position of Line's first byte in its bank (select the bank first). Line 0 and lines
// beyond the offset table read no table entry and give position 0, which reads as a CR.
BankPos LineStart(const Manuscript& M, LineNumber Line);

inline uint8_t ByteAt(const Manuscript& M, BankPos P) {
  uint16_t Index = uint16_t(P.Value - 1);
  return Index < manuscript::TextBankBytes ? M.CurrentBankBytes[Index] : CarriageReturn;
}

// The bytes of CurrentBank from P to the bank's end; empty when P lies outside the bank.
inline std::span<const uint8_t> BankTail(const Manuscript& M, BankPos P) {
  uint16_t Index = uint16_t(P.Value - 1);
  if (Index >= manuscript::TextBankBytes) return {};
  return {M.CurrentBankBytes + Index, size_t(manuscript::TextBankBytes - Index)};
}

}  // namespace store
