// BIOS keyboard words for every key the program and its front ends use: scan code in the
// high byte, character in the low byte, as INT 16h hands them out. Scan codes are those of
// the standard PC (US) keyboard; extended keys carry character 0.
#pragma once

#include <cstdint>

#include "platform/core/front_end.h"

namespace platform::key {

constexpr uint16_t Word(uint8_t ScanCode, uint8_t Character) {
  return uint16_t((ScanCode << 8) | Character);
}
constexpr uint8_t ScanCode(uint16_t KeyWord) {
  return uint8_t(KeyWord >> 8);
}
constexpr uint8_t Character(uint16_t KeyWord) {
  return uint8_t(KeyWord);
}
// True for a key that reports no character (character byte 0, or E0h from the keys the
// enhanced keyboard added); Ctrl+Break (word 0) is not a key.
constexpr bool IsExtended(uint16_t KeyWord) {
  return ScanCode(KeyWord) != 0 && (Character(KeyWord) == 0x00 || Character(KeyWord) == 0xE0);
}

// Scan codes of the letter keys, A to Z.
constexpr uint8_t LetterScanCodes[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// Ordinary keys.
constexpr uint16_t Esc = 0x011B;
constexpr uint16_t Backspace = 0x0E08;
constexpr uint16_t Tab = 0x0F09;
constexpr uint16_t Enter = 0x1C0D;
constexpr uint16_t Space = 0x3920;
constexpr uint16_t CtrlEnter = 0x1C0A;
constexpr uint16_t CtrlBackspace = 0x0E7F;
constexpr uint16_t ShiftTab = 0x0F00;
constexpr uint16_t CtrlBreak = BreakKeyWord;

// Cursor and editing keys.
constexpr uint16_t Home = 0x4700;
constexpr uint16_t Up = 0x4800;
constexpr uint16_t PgUp = 0x4900;
constexpr uint16_t Left = 0x4B00;
constexpr uint16_t Right = 0x4D00;
constexpr uint16_t End = 0x4F00;
constexpr uint16_t Down = 0x5000;
constexpr uint16_t PgDn = 0x5100;
constexpr uint16_t Ins = 0x5200;
constexpr uint16_t Del = 0x5300;
constexpr uint16_t CtrlPrtSc = 0x7200;
constexpr uint16_t CtrlLeft = 0x7300;
constexpr uint16_t CtrlRight = 0x7400;
constexpr uint16_t CtrlEnd = 0x7500;
constexpr uint16_t CtrlPgDn = 0x7600;
constexpr uint16_t CtrlHome = 0x7700;
constexpr uint16_t CtrlPgUp = 0x8400;

// Function keys: F1 to F10 are scan codes 3Bh to 44h; Shift, Ctrl and Alt forms follow in
// blocks of ten from 54h, 5Eh and 68h.
constexpr uint16_t FunctionKey(int N) {
  return Word(uint8_t(0x3B + N - 1), 0);
}
constexpr uint16_t ShiftFunctionKey(int N) {
  return Word(uint8_t(0x54 + N - 1), 0);
}
constexpr uint16_t CtrlFunctionKey(int N) {
  return Word(uint8_t(0x5E + N - 1), 0);
}
constexpr uint16_t AltFunctionKey(int N) {
  return Word(uint8_t(0x68 + N - 1), 0);
}

constexpr uint16_t F1 = FunctionKey(1), F2 = FunctionKey(2), F3 = FunctionKey(3),
                   F4 = FunctionKey(4), F5 = FunctionKey(5), F6 = FunctionKey(6),
                   F7 = FunctionKey(7), F8 = FunctionKey(8), F9 = FunctionKey(9),
                   F10 = FunctionKey(10);
constexpr uint16_t ShiftF1 = ShiftFunctionKey(1), ShiftF2 = ShiftFunctionKey(2),
                   ShiftF3 = ShiftFunctionKey(3), ShiftF4 = ShiftFunctionKey(4),
                   ShiftF5 = ShiftFunctionKey(5), ShiftF6 = ShiftFunctionKey(6),
                   ShiftF7 = ShiftFunctionKey(7), ShiftF8 = ShiftFunctionKey(8),
                   ShiftF9 = ShiftFunctionKey(9), ShiftF10 = ShiftFunctionKey(10);
constexpr uint16_t CtrlF1 = CtrlFunctionKey(1), CtrlF2 = CtrlFunctionKey(2),
                   CtrlF3 = CtrlFunctionKey(3), CtrlF4 = CtrlFunctionKey(4),
                   CtrlF5 = CtrlFunctionKey(5), CtrlF6 = CtrlFunctionKey(6),
                   CtrlF7 = CtrlFunctionKey(7), CtrlF8 = CtrlFunctionKey(8),
                   CtrlF9 = CtrlFunctionKey(9), CtrlF10 = CtrlFunctionKey(10);
constexpr uint16_t AltF1 = AltFunctionKey(1), AltF2 = AltFunctionKey(2), AltF3 = AltFunctionKey(3),
                   AltF4 = AltFunctionKey(4), AltF5 = AltFunctionKey(5), AltF6 = AltFunctionKey(6),
                   AltF7 = AltFunctionKey(7), AltF8 = AltFunctionKey(8), AltF9 = AltFunctionKey(9),
                   AltF10 = AltFunctionKey(10);

// Alt with a letter: the letter's scan code, no character.
constexpr uint16_t AltLetter(char Letter) {
  return Word(LetterScanCodes[(Letter >= 'a' ? Letter - 'a' : Letter - 'A')], 0);
}
// Ctrl with a letter: the letter's scan code and the control character 1 to 26.
constexpr uint16_t CtrlLetter(char Letter) {
  int I = Letter >= 'a' ? Letter - 'a' : Letter - 'A';
  return Word(LetterScanCodes[I], uint8_t(I + 1));
}
// Alt with a digit of the top row: Alt+1 to Alt+9 are 78h to 80h, Alt+0 is 81h.
constexpr uint16_t AltDigit(int Digit) {
  return Word(uint8_t(Digit == 0 ? 0x81 : 0x78 + Digit - 1), 0);
}

constexpr uint16_t AltA = AltLetter('A'), AltB = AltLetter('B'), AltC = AltLetter('C'),
                   AltD = AltLetter('D'), AltE = AltLetter('E'), AltF = AltLetter('F'),
                   AltG = AltLetter('G'), AltH = AltLetter('H'), AltI = AltLetter('I'),
                   AltJ = AltLetter('J'), AltK = AltLetter('K'), AltL = AltLetter('L'),
                   AltM = AltLetter('M'), AltN = AltLetter('N'), AltO = AltLetter('O'),
                   AltP = AltLetter('P'), AltQ = AltLetter('Q'), AltR = AltLetter('R'),
                   AltS = AltLetter('S'), AltT = AltLetter('T'), AltU = AltLetter('U'),
                   AltV = AltLetter('V'), AltW = AltLetter('W'), AltX = AltLetter('X'),
                   AltY = AltLetter('Y'), AltZ = AltLetter('Z');
constexpr uint16_t Alt0 = AltDigit(0), Alt1 = AltDigit(1), Alt2 = AltDigit(2), Alt3 = AltDigit(3),
                   Alt4 = AltDigit(4), Alt5 = AltDigit(5), Alt6 = AltDigit(6), Alt7 = AltDigit(7),
                   Alt8 = AltDigit(8), Alt9 = AltDigit(9);
constexpr uint16_t CtrlA = CtrlLetter('A'), CtrlB = CtrlLetter('B'), CtrlC = CtrlLetter('C'),
                   CtrlD = CtrlLetter('D'), CtrlE = CtrlLetter('E'), CtrlF = CtrlLetter('F'),
                   CtrlG = CtrlLetter('G'), CtrlH = CtrlLetter('H'), CtrlI = CtrlLetter('I'),
                   CtrlJ = CtrlLetter('J'), CtrlK = CtrlLetter('K'), CtrlL = CtrlLetter('L'),
                   CtrlM = CtrlLetter('M'), CtrlN = CtrlLetter('N'), CtrlO = CtrlLetter('O'),
                   CtrlP = CtrlLetter('P'), CtrlQ = CtrlLetter('Q'), CtrlR = CtrlLetter('R'),
                   CtrlS = CtrlLetter('S'), CtrlT = CtrlLetter('T'), CtrlU = CtrlLetter('U'),
                   CtrlV = CtrlLetter('V'), CtrlW = CtrlLetter('W'), CtrlX = CtrlLetter('X'),
                   CtrlY = CtrlLetter('Y'), CtrlZ = CtrlLetter('Z');

// The keys of the main block that carry punctuation, with and without Shift.
struct PunctuationKey {
  char Plain, Shifted;
  uint8_t ScanCode;
};
constexpr PunctuationKey PunctuationKeys[] = {
    {'0', ')', 0x0B},  {'1', '!', 0x02}, {'2', '@', 0x03},  {'3', '#', 0x04}, {'4', '$', 0x05},
    {'5', '%', 0x06},  {'6', '^', 0x07}, {'7', '&', 0x08},  {'8', '*', 0x09}, {'9', '(', 0x0A},
    {'-', '_', 0x0C},  {'=', '+', 0x0D}, {'[', '{', 0x1A},  {']', '}', 0x1B}, {';', ':', 0x27},
    {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B}, {',', '<', 0x33}, {'.', '>', 0x34},
    {'/', '?', 0x35},  {' ', ' ', 0x39},
};

// The key word for typing character Ch on the US keyboard (Shift where the character needs
// it); a character with no key of its own (codes 128 and up, typed with Alt and the keypad)
// comes with scan code 0.
constexpr uint16_t ForCharacter(uint8_t Ch) {
  if (Ch >= 'a' && Ch <= 'z') return Word(LetterScanCodes[Ch - 'a'], Ch);
  if (Ch >= 'A' && Ch <= 'Z') return Word(LetterScanCodes[Ch - 'A'], Ch);
  if (Ch == 8) return Backspace;
  if (Ch == 9) return Tab;
  if (Ch == 13) return Enter;
  if (Ch >= 1 && Ch <= 26) return CtrlLetter(char('A' + Ch - 1));
  if (Ch == 27) return Esc;
  for (const auto& P : PunctuationKeys) {
    if (P.Plain == Ch || P.Shifted == Ch) return Word(P.ScanCode, Ch);
  }
  return Word(0, Ch);
}

}  // namespace platform::key

namespace platform::key {

// Keys the enhanced keyboard added and further modified forms that terminals report.
constexpr uint16_t Ctrl2 = 0x0300;  // also Ctrl+@ and Ctrl+Space: character 0
constexpr uint16_t Ctrl6 = 0x071E;
constexpr uint16_t CtrlMinus = 0x0C1F;
constexpr uint16_t CtrlRightBracket = 0x1B1D;
constexpr uint16_t CtrlBackslash = 0x2B1C;
constexpr uint16_t AltEsc = 0x0100;
constexpr uint16_t AltBackspace = 0x0E00;
constexpr uint16_t AltEnter = 0x1C00;
constexpr uint16_t Keypad5 = 0x4C00;  // Num Lock off
constexpr uint16_t CtrlUp = 0x8D00;
constexpr uint16_t CtrlKeypad5 = 0x8F00;
constexpr uint16_t CtrlDown = 0x9100;
constexpr uint16_t CtrlIns = 0x9200;
constexpr uint16_t CtrlDel = 0x9300;
constexpr uint16_t CtrlTab = 0x9400;
constexpr uint16_t AltHome = 0x9700;
constexpr uint16_t AltUp = 0x9800;
constexpr uint16_t AltPgUp = 0x9900;
constexpr uint16_t AltLeft = 0x9B00;
constexpr uint16_t AltRight = 0x9D00;
constexpr uint16_t AltEnd = 0x9F00;
constexpr uint16_t AltDown = 0xA000;
constexpr uint16_t AltPgDn = 0xA100;
constexpr uint16_t AltIns = 0xA200;
constexpr uint16_t AltDel = 0xA300;
constexpr uint16_t AltTab = 0xA500;
constexpr uint16_t F11 = 0x8500, F12 = 0x8600, ShiftF11 = 0x8700, ShiftF12 = 0x8800,
                   CtrlF11 = 0x8900, CtrlF12 = 0x8A00, AltF11 = 0x8B00, AltF12 = 0x8C00;

}  // namespace platform::key
