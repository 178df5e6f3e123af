// Classifying a line and decoding its colour runs. A CR never stands inside a run of a sound
// book; in a damaged one the reader stops on it rather than step over the line's end.
#include "store/line_kind.h"

namespace store {

namespace {

// Reads one value of a run into Value; false, with Pos on the CR, when the line ends first.
bool ReadRunValue(const Manuscript& M, BankPos& Pos, ColourRun& Run, uint8_t& Value) {
  uint8_t B = ByteAt(M, Pos);
  if (B == CarriageReturn) return false;
  if (IsEscapeAt(M, Pos)) {
    uint8_t Digit = ByteAt(M, Pos + 2);
    if (Digit == CarriageReturn) {
      Pos += 2;
      Run.Size = uint8_t(Run.Size + 2);
      return false;
    }
    Value = EscapedValue(Digit);
    Pos += 3;
    Run.Size = uint8_t(Run.Size + 3);
    return true;
  }
  Value = B;
  Pos += 1;
  Run.Size = uint8_t(Run.Size + 1);
  return true;
}

}  // namespace

void ClearLineKind(Manuscript& M) {
  M.LineIsEscColour = false;
  M.LineIsNulColour = false;
  M.LineIsColour = false;
}

void ClassifyLine(Manuscript& M, BankPos Pos) {
  uint8_t First = ByteAt(M, Pos);
  M.LineIsEscColour = First == EscColourMarker;
  M.LineIsNulColour = First == NulColourMarker;
  M.LineIsColour = M.LineIsEscColour || M.LineIsNulColour;
}

bool IsEscapeAt(const Manuscript& M, BankPos Pos) {
  return ByteAt(M, Pos) == 0x00 && ByteAt(M, Pos + 1) == 0x00;
}

bool ReadColourRun(const Manuscript& M, BankPos& Pos, ColourRun& Run, uint8_t TextColour) {
  Run.Size = 0;
  if (ByteAt(M, Pos) == CarriageReturn) return false;
  uint8_t Value = 0;
  if (M.LineIsEscColour) {
    if (!ReadRunValue(M, Pos, Run, Value)) return false;
    Run.Attr = Value;
  } else {
    Run.Attr = TextColour;
  }
  if (!ReadRunValue(M, Pos, Run, Value)) return false;
  Run.Char = Value;
  if (!ReadRunValue(M, Pos, Run, Value)) return false;
  Run.Count = Value;
  return true;
}

}  // namespace store
