// Tabs before phrases before attribute codes, as those meanings win over each other when a
// book's page-break character is one of them; every other byte stands for itself.
#include "store/byte_expansion.h"

#include <algorithm>

#include "platform/text/ascii.h"
#include "store/line_kind.h"
#include "store/phrase.h"

namespace store {

namespace {

void Fill(ByteExpansion& E, const uint8_t* PhraseTable, bool Phrases, bool KeepCodes) {
  for (unsigned B = 0; B < 256; ++B) {
    uint8_t C = uint8_t(B);
    std::array<char, 8>& Text = E.Text[B];
    if (C == TabByte) {
      Text.fill(' ');
      E.Length[B] = 8;
    } else if (Phrases && IsPhraseCode(C)) {
      const uint8_t* Slot = PhraseTable + (C - FirstPhraseCode) * PhraseSlotBytes;
      E.Length[B] = std::min(Slot[0], MaxPhraseLength);
      std::copy_n(Slot + 1, E.Length[B], Text.begin());
    } else if (!KeepCodes && IsAttributeCode(C)) {
      E.Length[B] = 0;
    } else {
      Text[0] = char(C);
      E.Length[B] = 1;
    }
  }
}

}  // namespace

std::shared_ptr<const ExpansionTables> BuildExpansionTables(const uint8_t* PhraseTable) {
  auto T = std::make_shared<ExpansionTables>();
  for (bool Phrases : {false, true}) {
    for (bool KeepCodes : {false, true})
      Fill(T->Forms[Phrases * 2 + KeepCodes], PhraseTable, Phrases, KeepCodes);
    ByteExpansion& Upper = T->Upper[Phrases];
    Upper = T->For(Phrases, false);
    for (std::array<char, 8>& Text : Upper.Text) {
      for (char& C : Text) {
        C = platform::UpperAscii(C);
      }
    }
  }
  return T;
}

}  // namespace store
