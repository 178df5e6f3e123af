// Counts read from the header. A bank's use runs to the CR of its last line; every count is
// bounded by the image's capacities, so a foreign image gives numbers, never a fault.
#include "book/tools/book_summary.h"

#include <algorithm>

#include "book/bound_book.h"
#include "book/writer/book_model.h"
#include "platform/core/manuscript_layout.h"

namespace book {

namespace {

// Turns the header of a bound image into a short text about its lines, banks, sections and
// phrases. BookSummary checks the image size first, because Word reads two bytes, low byte first,
// without a bounds check. It then limits the counts and passes the stored line count to Banks,
// which walks the banks and measures each through BankBytesUsed. Phrase use comes from the
// separate table.
size_t Word(const std::vector<uint8_t>& Image, size_t At) {
  return size_t(Image[At]) | size_t(Image[At + 1]) << 8;
}

// The bytes bank K holds when its last line is Last: up to and with that line's CR.
size_t BankBytesUsed(const std::vector<uint8_t>& Image, size_t K, size_t Last) {
  const size_t Start = manuscript::BankStart(K);
  // The line's offset counts from the bank's start; limiting it keeps At from starting past End.
  size_t At = Start + std::min<size_t>(Word(Image, manuscript::LineOffset(Last)),
                                       manuscript::TextBankBytes);
  const size_t End = Start + manuscript::TextBankBytes;
  while (At < End && Image[At] != LineEnd) ++At;
  // The added 1 counts the CR: one found at offset 99 gives 100 bytes. Without a CR, the result is
  // the whole bank.
  return std::min(At + 1, End) - Start;
}

std::string Banks(const std::vector<uint8_t>& Image, size_t Stored) {
  std::vector<size_t> Used;
  size_t First = 1;
  for (size_t K = 1; K <= manuscript::BankCount && First <= Stored; ++K) {
    // The last bank takes its last line from Stored. With 500 stored lines and banks ending at 300
    // and 700, the second is cut to 500 and the loop ends.
    const size_t Last = std::min(
        K < manuscript::BankCount ? Word(Image, manuscript::BankLastLine(K)) : Stored, Stored);
    // A bank that ends before the next unplaced line holds nothing and is not counted.
    if (Last < First) continue;
    Used.push_back(BankBytesUsed(Image, K, Last));
    First = Last + 1;
  }
  std::string S = std::to_string(Used.size()) + " of " + std::to_string(manuscript::BankCount);
  for (size_t I = 0; I < Used.size(); ++I) {
    S += I == 0 ? ": " : I + 1 == Used.size() ? " and " : ", ";
    S += std::to_string(Used[I]);
  }
  if (!Used.empty()) S += " of " + std::to_string(manuscript::TextBankBytes) + " bytes";
  return S;
}

size_t PhrasesUsed(const std::vector<uint8_t>& Table) {
  size_t Used = 0;
  // A slot is in use when its length byte is not zero; a short table is read only as far as its
  // whole slots go.
  for (size_t K = 0; K < PhraseSlots && (K + 1) * PhraseSlotBytes <= Table.size(); ++K)
    if (Table[K * PhraseSlotBytes] != 0) ++Used;
  return Used;
}

}  // namespace

std::string BookSummary(const std::vector<uint8_t>& Image,
                        const std::vector<uint8_t>& PhraseTable) {
  if (Image.size() != manuscript::ImageBytes) return "not a bound book\n";
  const size_t Lines = std::min<size_t>(Word(Image, manuscript::LineCount), manuscript::MaxLines);
  const size_t Stored =
      std::min<size_t>(Word(Image, manuscript::StoredLineCount), manuscript::MaxLines);
  const size_t MenuLines =
      Image[manuscript::MenuIsScreen] != 0 ? Image[manuscript::MenuScreenLines] : 0;
  const size_t Sections =
      std::min<size_t>(Image[manuscript::SectionCount], manuscript::SectionSlots);
  // Limiting by Sections keeps the subtraction below from wrapping: 5 entries with 3 sections give
  // 3 listed and 0 without.
  const size_t Listed =
      std::min<size_t>({Image[manuscript::MenuEntryCount], manuscript::MenuEntrySlots, Sections});

  std::string S = "  lines     " + std::to_string(Lines);
  if (MenuLines > 0) S += ", and " + std::to_string(MenuLines) + " of the menu screen";
  S += "\n  banks     " + Banks(Image, Stored) + "\n";
  S += "  sections  " + std::to_string(Sections) + ": " + std::to_string(Listed) +
       " with a menu entry, " + std::to_string(Sections - Listed) + " without\n";
  S += "  phrases   ";
  S += Image[manuscript::PhrasesOn] != 0 ? std::to_string(PhrasesUsed(PhraseTable)) + " of " +
                                               std::to_string(PhraseSlots) + " slots\n"
                                         : "off\n";
  return S;
}

}  // namespace book
