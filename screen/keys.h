// Key reading. A key is a character, or for an extended key (arrows, Home, End, PgUp,
// PgDn, Ins, Del, function keys, Alt combinations) its BIOS scan code with ExtendedKey
// set. Scan codes share their values with capital letters, so callers test ExtendedKey
// before they compare a key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/screen_state.h"

namespace screen {

// Character codes of the keys every question and menu tests.
constexpr uint8_t EnterKey = 0x0D;
constexpr uint8_t EscKey = 0x1B;

// Scan codes of the extended keys the program reacts to.
namespace ScanCode {
constexpr uint8_t ShiftTab = 15;
constexpr uint8_t AltC = 46;
constexpr uint8_t F1 = 59;
constexpr uint8_t F10 = 68;
constexpr uint8_t Home = 71;
constexpr uint8_t Up = 72;
constexpr uint8_t PgUp = 73;
constexpr uint8_t Left = 75;
constexpr uint8_t Right = 77;
constexpr uint8_t End = 79;
constexpr uint8_t Down = 80;
constexpr uint8_t PgDn = 81;
constexpr uint8_t Ins = 82;
constexpr uint8_t Del = 83;
constexpr uint8_t ShiftF1 = 84;
constexpr uint8_t ShiftF3 = 86;
constexpr uint8_t CtrlPgUp = 132;
}  // namespace ScanCode

// The next key, waiting as long as needed with the DOS idle interrupt issued at least
// once; sets ExtendedKey.
uint8_t AwaitKey(Screen& S);

// Text with "a" to "z" upper-cased; every other byte, codes above 127 included, unchanged.
std::string UpperStr(std::string_view Text);

}  // namespace screen
