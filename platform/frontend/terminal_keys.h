// Turns the bytes a terminal sends for its keys into BIOS key words (scan code high,
// character low) of a standard PC keyboard. The decoder is pure: it sees a byte run and
// says how many bytes make the next key, or that it needs more bytes to tell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::terminal {

// Keys that reach a program only as escape sequences (or, for Tab, Enter, Backspace and
// Esc, also as a byte) and that have Shift, Ctrl and Alt forms.
enum class HostKey : uint8_t {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  Begin,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Tab,
  Enter,
  Backspace,
  Esc,
};

// Modifier bits, as xterm counts them in its "1;m" parameter (m - 1).
enum Modifier : uint8_t { ModShift = 1, ModAlt = 2, ModCtrl = 4, ModMeta = 8 };

// The modifier bits of xterm's parameter m (1 none, 2 Shift, 3 Alt, 5 Ctrl, ...).
uint8_t ModsOfParameter(int M);

// The BIOS word of a key with modifiers: Ctrl wins over Alt, Alt over Shift. False when a
// PC keyboard has no word for the combination.
bool WordOfHostKey(HostKey Key, uint8_t Mods, uint16_t& Word);
// The word of a byte typed without Alt (ASCII and control characters).
uint16_t WordOfByte(uint8_t Byte);
// The word of Alt with a character (ESC prefix); false when the PC has none.
bool WordOfAltChar(uint8_t Ch, uint16_t& Word);

// A terminal capability that names a key, for the sequences the terminal description
// gives; the front end asks the terminal database for each.
struct KeyCapability {
  std::string Name;
  HostKey Key;
  uint8_t Mods;
};
const std::vector<KeyCapability>& KeyCapabilities();

enum class DecodeStep : uint8_t {
  Key,       // Used bytes made the key Word
  NeedMore,  // the bytes may be the start of a longer sequence; wait for more
  Dropped,   // Used bytes made no key the PC knows (unknown sequence, stray byte)
  Report,    // Used bytes were a mouse report, which makes no key either
};

// A sequence a terminal description gives for a key.
struct KeyLiteral {
  std::string Bytes;
  HostKey Key;
  uint8_t Mods;
};

struct DecodeResult {
  DecodeStep Step = DecodeStep::Dropped;
  size_t Used = 0;
  uint16_t Word = 0;
};

class KeyDecoder {
 public:
  // A literal sequence the terminal sends for a key (from its terminal description). It is
  // matched before the general xterm-style parsing, longest first.
  void AddSequence(std::string_view Bytes, HostKey Key, uint8_t Mods);

  // Decodes the key at the start of Bytes (not empty). MoreMayCome says whether further
  // bytes could still belong to it; when false, an incomplete sequence is resolved (a lone
  // Esc is the Esc key, a cut-off sequence is dropped).
  DecodeResult Decode(std::string_view Bytes, bool MoreMayCome) const;

 private:
  std::vector<KeyLiteral> Literals_;  // sorted by their bytes
  // Each literal's first eight bytes as a number, in the same order: a key is looked up
  // in these, touching only the literals that may be it.
  std::vector<uint64_t> Prefixes_;
};

}  // namespace platform::terminal
