// The keys of a standard PC keyboard as data: the BIOS words of the keys that terminals
// send as sequences, with their Shift, Ctrl and Alt forms, of the control bytes and of Alt
// with a character; and the terminal capabilities that name those keys.
#include "platform/frontend/terminal_keys.h"

#include <array>

#include "platform/core/front_end.h"
#include "platform/keyboard/key_words.h"

namespace platform::terminal {

namespace {

constexpr uint16_t NoWord = 0xFFFF;  // no PC key word for this combination

constexpr uint16_t W(uint8_t Scan, uint8_t Char) {
  return key::Word(Scan, Char);
}

struct HostKeyWords {
  HostKey Key;
  uint16_t Plain, Shift, Ctrl, Alt;
};

// BIOS words as INT 16h reports them; the grey keys' E0h marker is folded to 00h, and
// Shift leaves the grey keys as they are.
constexpr std::array<HostKeyWords, 27> HostKeyTable = {{
    {HostKey::Up, key::Up, key::Up, key::CtrlUp, key::AltUp},
    {HostKey::Down, key::Down, key::Down, key::CtrlDown, key::AltDown},
    {HostKey::Left, key::Left, key::Left, key::CtrlLeft, key::AltLeft},
    {HostKey::Right, key::Right, key::Right, key::CtrlRight, key::AltRight},
    {HostKey::Home, key::Home, key::Home, key::CtrlHome, key::AltHome},
    {HostKey::End, key::End, key::End, key::CtrlEnd, key::AltEnd},
    {HostKey::PgUp, key::PgUp, key::PgUp, key::CtrlPgUp, key::AltPgUp},
    {HostKey::PgDn, key::PgDn, key::PgDn, key::CtrlPgDn, key::AltPgDn},
    {HostKey::Ins, key::Ins, key::Ins, key::CtrlIns, key::AltIns},
    {HostKey::Del, key::Del, key::Del, key::CtrlDel, key::AltDel},
    {HostKey::Begin, key::Keypad5, W(key::ScanCode(key::Keypad5), '5'), key::CtrlKeypad5, NoWord},
    {HostKey::F1, key::F1, key::ShiftF1, key::CtrlF1, key::AltF1},
    {HostKey::F2, key::F2, key::ShiftF2, key::CtrlF2, key::AltF2},
    {HostKey::F3, key::F3, key::ShiftF3, key::CtrlF3, key::AltF3},
    {HostKey::F4, key::F4, key::ShiftF4, key::CtrlF4, key::AltF4},
    {HostKey::F5, key::F5, key::ShiftF5, key::CtrlF5, key::AltF5},
    {HostKey::F6, key::F6, key::ShiftF6, key::CtrlF6, key::AltF6},
    {HostKey::F7, key::F7, key::ShiftF7, key::CtrlF7, key::AltF7},
    {HostKey::F8, key::F8, key::ShiftF8, key::CtrlF8, key::AltF8},
    {HostKey::F9, key::F9, key::ShiftF9, key::CtrlF9, key::AltF9},
    {HostKey::F10, key::F10, key::ShiftF10, key::CtrlF10, key::AltF10},
    {HostKey::F11, key::F11, key::ShiftF11, key::CtrlF11, key::AltF11},
    {HostKey::F12, key::F12, key::ShiftF12, key::CtrlF12, key::AltF12},
    {HostKey::Tab, key::Tab, key::ShiftTab, key::CtrlTab, key::AltTab},
    {HostKey::Enter, key::Enter, key::Enter, key::CtrlEnter, key::AltEnter},
    {HostKey::Backspace, key::Backspace, key::Backspace, key::CtrlBackspace, key::AltBackspace},
    {HostKey::Esc, key::Esc, key::Esc, key::Esc, key::AltEsc},
}};

// Control bytes that are not what typing their character gives.
struct ByteWord {
  uint8_t Byte;
  uint16_t Word;
};
constexpr std::array<ByteWord, 7> ControlBytes = {{
    {0x00, key::Ctrl2},
    {0x03, key::CtrlBreak},  // Ctrl+C is taken as Ctrl+Break
    {0x1C, key::CtrlBackslash},
    {0x1D, key::CtrlRightBracket},
    {0x1E, key::Ctrl6},
    {0x1F, key::CtrlMinus},
    {0x7F, key::Backspace},  // Backspace as most terminals send it
}};

}  // namespace

uint8_t ModsOfParameter(int M) {
  return M >= 1 ? uint8_t((M - 1) & 0x0F) : 0;
}

bool WordOfHostKey(HostKey Key, uint8_t Mods, uint16_t& Word) {
  for (const HostKeyWords& K : HostKeyTable) {
    if (K.Key != Key) continue;
    if (Mods & ModCtrl) {
      Word = K.Ctrl;
    } else if (Mods & (ModAlt | ModMeta)) {
      Word = K.Alt;
    } else if (Mods & ModShift) {
      Word = K.Shift;
    } else {
      Word = K.Plain;
    }
    return Word != NoWord;
  }
  return false;
}

uint16_t WordOfByte(uint8_t Byte) {
  for (const ByteWord& C : ControlBytes) {
    if (C.Byte == Byte) return C.Word;
  }
  return key::ForCharacter(Byte);
}

bool WordOfAltChar(uint8_t Ch, uint16_t& Word) {
  switch (Ch) {
    case 0x09:
      return WordOfHostKey(HostKey::Tab, ModAlt, Word);
    case 0x0D:
      return WordOfHostKey(HostKey::Enter, ModAlt, Word);
    case 0x1B:
      return WordOfHostKey(HostKey::Esc, ModAlt, Word);
    case 0x08:
    case 0x7F:
      return WordOfHostKey(HostKey::Backspace, ModAlt, Word);
    case ' ':
      Word = key::Space;
      return true;
    default:
      break;
  }
  if (Ch < 0x20 || Ch > 0x7E) return false;
  const uint8_t Scan = key::ScanCode(key::ForCharacter(Ch));
  // The digit row from 1 to = has Alt words of its own, 78h to 83h.
  Word = Scan >= 0x02 && Scan <= 0x0D ? W(uint8_t(Scan + 0x76), 0) : W(Scan, 0);
  return true;
}

const std::vector<KeyCapability>& KeyCapabilities() {
  static const std::vector<KeyCapability> Caps = [] {
    std::vector<KeyCapability> Out = {
        {"kcuu1", HostKey::Up, 0},         {"kcud1", HostKey::Down, 0},
        {"kcub1", HostKey::Left, 0},       {"kcuf1", HostKey::Right, 0},
        {"khome", HostKey::Home, 0},       {"kend", HostKey::End, 0},
        {"kpp", HostKey::PgUp, 0},         {"knp", HostKey::PgDn, 0},
        {"kich1", HostKey::Ins, 0},        {"kdch1", HostKey::Del, 0},
        {"kb2", HostKey::Begin, 0},        {"kcbt", HostKey::Tab, ModShift},
        {"kent", HostKey::Enter, 0},       {"kri", HostKey::Up, ModShift},
        {"kind", HostKey::Down, ModShift},
    };
    // Function keys: kf1-kf12 plain, then by twelves Shift, Ctrl, Ctrl+Shift, Alt,
    // Alt+Shift, as terminal descriptions of twelve-key terminals number them.
    constexpr std::array<uint8_t, 6> Banks = {0,      ModShift,         ModCtrl, ModCtrl | ModShift,
                                              ModAlt, ModAlt | ModShift};
    for (int N = 1; N <= 63; ++N) {
      const int Bank = (N - 1) / 12;
      const auto Key = HostKey(int(HostKey::F1) + (N - 1) % 12);
      Out.push_back({"kf" + std::to_string(N), Key, Banks[Bank]});
    }
    // The extended names: kUP, kLFT5 ... with xterm's modifier number as suffix.
    const std::array<std::pair<const char*, HostKey>, 10> Named = {{
        {"kUP", HostKey::Up},
        {"kDN", HostKey::Down},
        {"kLFT", HostKey::Left},
        {"kRIT", HostKey::Right},
        {"kHOM", HostKey::Home},
        {"kEND", HostKey::End},
        {"kPRV", HostKey::PgUp},
        {"kNXT", HostKey::PgDn},
        {"kIC", HostKey::Ins},
        {"kDC", HostKey::Del},
    }};
    for (const auto& [Name, Key] : Named) {
      Out.push_back({Name, Key, ModShift});
      for (int M = 2; M <= 8; ++M) {
        Out.push_back({std::string(Name) + std::to_string(M), Key, ModsOfParameter(M)});
      }
    }
    return Out;
  }();
  return Caps;
}

}  // namespace platform::terminal
