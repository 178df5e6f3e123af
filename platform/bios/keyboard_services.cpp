// INT 16h over the Pc's keyboard buffer, which the front end fills. The blocking read
// shows the screen before it waits; the peek takes a key the host already has but never
// waits. Functions 00h and 01h hand grey-key words (character E0h) over as 00h, as the
// old keyboard functions do; 10h and 11h give them unchanged.
#include <array>

#include "platform/bios/bios.h"
#include "platform/bios/services.h"
#include "platform/pc/pc.h"

namespace platform {

namespace {

using KeyboardFunction = void (*)(Pc&, Registers&);

uint16_t OldStyle(uint16_t Word) {
  if ((Word & 0xFF) == 0xE0 && (Word >> 8) != 0) return uint16_t(Word & 0xFF00);
  return Word;
}

uint16_t TakeKey(Pc& M) {
  while (M.Keyboard.Words.empty()) {
    M.Present();
    M.FillKeyboard(-1);
  }
  uint16_t Word = M.Keyboard.Words.front();
  M.Keyboard.Words.pop_front();
  return Word;
}

bool PeekKey(Pc& M, uint16_t& Word) {
  if (M.Keyboard.Words.empty() && !M.FillKeyboard(0)) return false;
  Word = M.Keyboard.Words.front();
  return true;
}

void ReadKey(Pc& M, Registers& R) {
  R.AX = OldStyle(TakeKey(M));
}
void ReadExtendedKey(Pc& M, Registers& R) {
  R.AX = TakeKey(M);
}

void KeyStatus(Pc& M, Registers& R) {
  uint16_t Word = 0;
  bool Waiting = PeekKey(M, Word);
  R.SetZero(!Waiting);
  if (Waiting) R.AX = OldStyle(Word);
}

void ExtendedKeyStatus(Pc& M, Registers& R) {
  uint16_t Word = 0;
  bool Waiting = PeekKey(M, Word);
  R.SetZero(!Waiting);
  if (Waiting) R.AX = Word;
}

// No shift key is ever held: the front end delivers whole key words.
void ShiftFlags(Pc& M, Registers& R) {
  R.SetAL(M.Mem.Byte(FarPtr(BiosDataSegment, Offset(bda::ShiftFlags))));
}

constexpr std::array<KeyboardFunction, 0x12> Functions = [] {
  std::array<KeyboardFunction, 0x12> F{};
  F[0x00] = ReadKey;
  F[0x01] = KeyStatus;
  F[0x02] = ShiftFlags;
  F[0x10] = ReadExtendedKey;
  F[0x11] = ExtendedKeyStatus;
  return F;
}();

void KeyboardInterrupt(Pc& M, Registers& R) {
  if (R.AH() >= Functions.size()) return;
  if (KeyboardFunction F = Functions[R.AH()]) F(M, R);
}

}  // namespace

void InstallKeyboardServices(Pc& M) {
  M.SetInterruptHandler(0x16, KeyboardInterrupt);
}

}  // namespace platform
