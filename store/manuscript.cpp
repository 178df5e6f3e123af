// Opening the book and finding a line: at most six comparisons choose the bank and one table
// entry gives the offset. Nothing of the book is copied or indexed.
#include "store/manuscript.h"

namespace store {

namespace {

// Far pointers in normalised form, offset below 16, so a whole bank is reachable from it.
platform::FarPtr Normalised(uint32_t Linear) {
  return platform::FarPtr(platform::Segment(uint16_t(Linear >> 4)),
                          platform::Offset(uint16_t(Linear & 0xF)));
}

}  // namespace

bool OpenManuscript(Manuscript& M, platform::Memory& Mem, platform::FarPtr HeaderPtr,
                    const uint8_t* PhraseTable) {
  uint32_t HeaderLinear = HeaderPtr.Linear();
  if (PhraseTable == nullptr || HeaderLinear + manuscript::ImageBytes > platform::AddressSpaceBytes)
    return false;
  M = Manuscript{};
  M.Header.Bytes = Mem.At(HeaderLinear);
  M.Header.HeaderPtr = HeaderPtr;
  for (uint8_t K = 0; K < manuscript::BankCount; ++K) {
    uint32_t Linear = HeaderLinear + manuscript::BankStart(K + 1);
    M.Banks[K] = Normalised(Linear);
    M.BankBytes[K] = Mem.At(Linear);
  }
  M.CurrentBank = M.Banks[0];
  M.CurrentBankNumber = 1;
  M.CurrentBankBytes = M.BankBytes[0];
  M.PhraseTable = PhraseTable;
  M.Expansions = BuildExpansionTables(PhraseTable);
  M.LineCount = M.Header.LineCount();
  return true;
}

LineNumber SelectTextBank(Manuscript& M, LineNumber Line) {
  uint8_t K = 1;
  while (K < manuscript::BankCount && Line > M.Header.BankLastLine(K)) ++K;
  M.CurrentBankNumber = K;
  M.CurrentBank = M.Banks[K - 1];
  M.CurrentBankBytes = M.BankBytes[K - 1];
  return Line;
}

BankPos LineStart(const Manuscript& M, LineNumber Line) {
  if (Line == 0 || Line > manuscript::MaxLines) return BankPos(0);
  return BankPos(uint16_t(M.Header.LineOffset(Line) + 1));
}

}  // namespace store
