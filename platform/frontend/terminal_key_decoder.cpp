// The decoder of terminal key bytes: terminal-description literals first, then mouse
// reports, xterm-style CSI and SS3 sequences with their modifier parameter, then Alt (Esc
// prefix), UTF-8 characters and plain bytes. The sequences' own tables are data here.
#include <algorithm>
#include <array>

#include "platform/frontend/terminal_keys.h"
#include "platform/keyboard/key_words.h"
#include "platform/text/cp437.h"

namespace platform::terminal {

namespace {

constexpr uint8_t Esc = 0x1B;

constexpr uint16_t W(uint8_t Scan, uint8_t Char) {
  return key::Word(Scan, Char);
}

// CSI n ~ sequences (vt220 and xterm), by n.
struct NumberKey {
  int Number;
  HostKey Key;
};
constexpr std::array<NumberKey, 20> TildeKeys = {{
    {1, HostKey::Home}, {2, HostKey::Ins},  {3, HostKey::Del},  {4, HostKey::End},
    {5, HostKey::PgUp}, {6, HostKey::PgDn}, {7, HostKey::Home}, {8, HostKey::End},
    {11, HostKey::F1},  {12, HostKey::F2},  {13, HostKey::F3},  {14, HostKey::F4},
    {15, HostKey::F5},  {17, HostKey::F6},  {18, HostKey::F7},  {19, HostKey::F8},
    {20, HostKey::F9},  {21, HostKey::F10}, {23, HostKey::F11}, {24, HostKey::F12},
}};

// Final letters of CSI 1;m X and SS3 X sequences.
struct FinalKey {
  char Final;
  HostKey Key;
  uint8_t Mods;
};
constexpr std::array<FinalKey, 16> LetterKeys = {{
    {'A', HostKey::Up, 0},
    {'B', HostKey::Down, 0},
    {'C', HostKey::Right, 0},
    {'D', HostKey::Left, 0},
    {'H', HostKey::Home, 0},
    {'F', HostKey::End, 0},
    {'E', HostKey::Begin, 0},
    {'P', HostKey::F1, 0},
    {'Q', HostKey::F2, 0},
    {'R', HostKey::F3, 0},
    {'S', HostKey::F4, 0},
    {'Z', HostKey::Tab, ModShift},
    {'a', HostKey::Up, 0},
    {'b', HostKey::Down, 0},
    {'c', HostKey::Right, 0},
    {'d', HostKey::Left, 0},
}};
// rxvt sends lower-case arrows: shifted after CSI, with Ctrl after SS3.
constexpr bool IsRxvtArrow(char Final) {
  return Final >= 'a' && Final <= 'd';
}

// The numeric keypad in application mode (SS3 final byte), as its keys with Num Lock on.
constexpr std::array<std::pair<char, uint16_t>, 18> KeypadKeys = {{
    {'M', key::Enter},
    {'j', W(0x37, '*')},
    {'k', W(0x4E, '+')},
    {'l', W(0x33, ',')},
    {'m', W(0x4A, '-')},
    {'n', W(0x53, '.')},
    {'o', W(0x35, '/')},
    {'X', W(0x0D, '=')},
    {'p', W(0x52, '0')},
    {'q', W(0x4F, '1')},
    {'r', W(0x50, '2')},
    {'s', W(0x51, '3')},
    {'t', W(0x4B, '4')},
    {'u', W(0x4C, '5')},
    {'v', W(0x4D, '6')},
    {'w', W(0x47, '7')},
    {'x', W(0x48, '8')},
    {'y', W(0x49, '9')},
}};

// Sequences no terminal description lists but common terminals send: the Linux console's
// F1 to F5.
struct StaticLiteral {
  const char* Bytes;
  HostKey Key;
};
constexpr std::array<StaticLiteral, 5> StaticLiterals = {{
    {"\x1b[[A", HostKey::F1},
    {"\x1b[[B", HostKey::F2},
    {"\x1b[[C", HostKey::F3},
    {"\x1b[[D", HostKey::F4},
    {"\x1b[[E", HostKey::F5},
}};

// What a sequence turned out to be: a named key with modifiers, or a word outright.
struct Parsed {
  DecodeStep Step = DecodeStep::Dropped;
  size_t Used = 0;
  bool Named = false;
  HostKey Key = HostKey::Esc;
  uint8_t Mods = 0;
  uint16_t Word = 0;
};

Parsed Need() {
  return {DecodeStep::NeedMore, 0};
}
Parsed Drop(size_t Used) {
  return {DecodeStep::Dropped, Used};
}
Parsed Report(size_t Used) {
  return {DecodeStep::Report, Used};
}
Parsed NamedKey(size_t Used, HostKey Key, uint8_t Mods) {
  return {DecodeStep::Key, Used, true, Key, Mods, 0};
}
Parsed WordKey(size_t Used, uint16_t Word) {
  return {DecodeStep::Key, Used, false, HostKey::Esc, 0, Word};
}
Parsed Resolve(Parsed P) {
  if (P.Step != DecodeStep::Key || !P.Named) return P;
  uint16_t Word = 0;
  if (!WordOfHostKey(P.Key, P.Mods, Word)) return Drop(P.Used);
  return WordKey(P.Used, Word);
}

// A character typed with modifiers, as CSI u and xterm's modifyOtherKeys report it.
Parsed CharacterWithMods(size_t Used, int Code, uint8_t Mods) {
  switch (Code) {
    case 0x09:
      return NamedKey(Used, HostKey::Tab, Mods);
    case 0x0D:
      return NamedKey(Used, HostKey::Enter, Mods);
    case 0x1B:
      return NamedKey(Used, HostKey::Esc, Mods);
    case 0x08:
    case 0x7F:
      return NamedKey(Used, HostKey::Backspace, Mods);
    default:
      break;
  }
  if (Code < 0x20 || Code > 0x7E) return Drop(Used);
  uint16_t Word = 0;
  if (Mods & ModCtrl) {
    const uint8_t Ch = uint8_t(Code);
    if ((Ch >= 'a' && Ch <= 'z') || (Ch >= '@' && Ch <= '_')) {
      return WordKey(Used, WordOfByte(uint8_t(Ch & 0x1F)));
    }
    return Drop(Used);
  }
  if (Mods & (ModAlt | ModMeta)) {
    if (!WordOfAltChar(uint8_t(Code), Word)) return Drop(Used);
    return WordKey(Used, Word);
  }
  return WordKey(Used, WordOfByte(uint8_t(Code)));
}

// Splits "1;5" into numbers; an empty field counts as absent (0). Sub-parameters after
// ':' are ignored.
std::vector<int> Parameters(std::string_view Text) {
  std::vector<int> Out(1, 0);
  bool InSub = false;
  for (char C : Text) {
    if (C == ';') {
      Out.push_back(0);
      InSub = false;
    } else if (C == ':') {
      InSub = true;
    } else if (C >= '0' && C <= '9' && !InSub) {
      Out.back() = std::min(Out.back() * 10 + (C - '0'), 100000);
    }
  }
  return Out;
}

// A mouse report in the SGR encoding (CSI < b ; x ; y M, or m for a release) or in
// urxvt's (CSI b ; x ; y M); no key ends so.
bool IsMouseReport(std::string_view Params, char Final) {
  if (Params.starts_with('<')) return Final == 'M' || Final == 'm';
  return Final == 'M' && std::count(Params.begin(), Params.end(), ';') == 2 &&
         Params.find_first_not_of("0123456789;") == std::string_view::npos;
}

Parsed InterpretCsi(size_t Used, std::string_view Params, std::string_view Intermediates,
                    char Final) {
  if (!Intermediates.empty()) return Drop(Used);
  if (IsMouseReport(Params, Final)) return Report(Used);
  if (!Params.empty() && Params[0] >= '<' && Params[0] <= '?') return Drop(Used);  // private
  const std::vector<int> P = Parameters(Params);
  const uint8_t Mods = P.size() > 1 ? ModsOfParameter(P[1]) : 0;
  if (Final == '~') {
    if (P[0] == 27 && P.size() >= 3) return CharacterWithMods(Used, P[2], Mods);
    for (const NumberKey& K : TildeKeys) {
      if (K.Number == P[0]) return NamedKey(Used, K.Key, Mods);
    }
    return Drop(Used);
  }
  if (Final == 'u') return CharacterWithMods(Used, P[0], Mods);
  // A letter final carries no number of its own; anything else is a report, not a key.
  if (P[0] > 1) return Drop(Used);
  for (const FinalKey& K : LetterKeys) {
    if (K.Final != Final) continue;
    const uint8_t Extra = IsRxvtArrow(Final) ? ModShift : 0;
    return NamedKey(Used, K.Key, uint8_t(K.Mods | Mods | Extra));
  }
  return Drop(Used);
}

Parsed ParseCsi(std::string_view B, bool More) {
  size_t I = 2;
  const size_t ParamStart = I;
  while (I < B.size() && B[I] >= 0x30 && B[I] <= 0x3F) ++I;
  const size_t ParamEnd = I;
  while (I < B.size() && B[I] >= 0x20 && B[I] <= 0x2F) ++I;
  if (I == B.size()) return More ? Need() : Drop(B.size());
  const char Final = B[I];
  if (Final < 0x40 || Final > 0x7E) return Drop(I);  // cut off by a stray byte
  return InterpretCsi(I + 1, B.substr(ParamStart, ParamEnd - ParamStart),
                      B.substr(ParamEnd, I - ParamEnd), Final);
}

Parsed ParseSs3(std::string_view B, bool More) {
  size_t I = 2;
  while (I < B.size() && B[I] >= '0' && B[I] <= '9') ++I;  // old xterm: SS3 m X
  if (I == B.size()) return More ? Need() : Drop(B.size());
  const char Final = B[I];
  const size_t Used = I + 1;
  if (Final < 0x40 || Final > 0x7E) return Drop(I);
  const uint8_t Mods = I > 2 ? ModsOfParameter(Parameters(B.substr(2, I - 2))[0]) : uint8_t(0);
  for (const auto& [Ch, Word] : KeypadKeys) {
    if (Ch == Final) return WordKey(Used, Word);
  }
  for (const FinalKey& K : LetterKeys) {
    if (K.Final != Final || K.Key == HostKey::Tab) continue;
    const uint8_t Extra = IsRxvtArrow(Final) ? ModCtrl : 0;
    return NamedKey(Used, K.Key, uint8_t(Mods | Extra));
  }
  return Drop(Used);
}

// A mouse report in the first encoding: ESC [ M and a byte each for the button, the
// column and the row, whatever they are. In the UTF-8 encoding a value past 95 takes two
// bytes; a lead byte followed by a continuation byte is taken as one.
Parsed ParseX10Report(std::string_view B, bool More) {
  size_t I = 3;
  for (int Value = 0; Value < 3; ++Value) {
    if (I == B.size()) return More ? Need() : Drop(I);
    const uint8_t Lead = uint8_t(B[I++]);
    if (Lead < 0xC2 || Lead > 0xDF) continue;
    if (I == B.size() && More) return Need();
    if (I < B.size() && (uint8_t(B[I]) & 0xC0) == 0x80) ++I;
  }
  return Report(I);
}

// Length of the UTF-8 sequence a lead byte starts; 0 for a byte that cannot lead.
size_t Utf8Length(uint8_t Lead) {
  if (Lead >= 0xC2 && Lead <= 0xDF) return 2;
  if (Lead >= 0xE0 && Lead <= 0xEF) return 3;
  if (Lead >= 0xF0 && Lead <= 0xF4) return 4;
  return 0;
}

Parsed ParseUtf8(std::string_view B, bool More) {
  const size_t Length = Utf8Length(uint8_t(B[0]));
  if (Length == 0) return Drop(1);
  char32_t Ch = uint8_t(B[0]) & (0x7F >> Length);
  for (size_t I = 1; I < Length; ++I) {
    if (I >= B.size()) return More ? Need() : Drop(B.size());
    const uint8_t C = uint8_t(B[I]);
    if ((C & 0xC0) != 0x80) return Drop(I);
    Ch = (Ch << 6) | (C & 0x3F);
  }
  uint8_t Code = 0;
  if (!Cp437FromUnicode(Ch, Code)) return Drop(Length);
  return WordKey(Length, key::ForCharacter(Code));
}

// The literals, in order, from the first whose bytes are not before Bytes.
std::vector<KeyLiteral>::const_iterator FirstFrom(const std::vector<KeyLiteral>& Literals,
                                                  std::string_view Bytes) {
  return std::lower_bound(
      Literals.begin(), Literals.end(), Bytes,
      [](const KeyLiteral& L, std::string_view B) { return std::string_view(L.Bytes) < B; });
}

// The first eight bytes, big-endian and padded with zeros: for bytes without a zero among
// them, numbers in the order of the bytes. The key sequences have none.
uint64_t PrefixOf(std::string_view Bytes) {
  uint64_t P = 0;
  for (size_t I = 0; I < 8; ++I) P = (P << 8) | (I < Bytes.size() ? uint8_t(Bytes[I]) : 0);
  return P;
}

// The literals' prefixes that start with the first N (1 to 8) bytes of P.
uint64_t PrefixMask(size_t N) {
  return ~uint64_t(0) << (64 - 8 * N);
}

struct LiteralTable {
  const std::vector<KeyLiteral>& Literals;
  const std::vector<uint64_t>& Prefixes;
  // The first literal not before the bytes (eight at most) whose prefix is Prefix.
  size_t FirstFrom(uint64_t Prefix) const {
    return size_t(std::lower_bound(Prefixes.begin(), Prefixes.end(), Prefix) - Prefixes.begin());
  }
};

// The key at the start of B, which begins with Esc.
Parsed ParseEscape(const LiteralTable& Table, std::string_view B, bool More);

Parsed ParseKey(const LiteralTable& Table, std::string_view B, bool More) {
  const uint8_t First = uint8_t(B[0]);
  if (First >= 0x80) return ParseUtf8(B, More);
  if (First != Esc) return WordKey(1, WordOfByte(First));
  return ParseEscape(Table, B, More);
}

Parsed ParseEscape(const LiteralTable& Table, std::string_view B, bool More) {
  // Literals of the terminal's description, longest match first. They are sorted, and a
  // literal (two bytes or more) that starts B or that B starts shares B's first three
  // bytes or is its first two: only those are looked at.
  const KeyLiteral* Best = nullptr;
  bool Longer = false;
  auto Consider = [&](const KeyLiteral& L) {
    if (B.starts_with(L.Bytes)) {
      if (Best == nullptr || L.Bytes.size() > Best->Bytes.size()) Best = &L;
    } else if (L.Bytes.size() > B.size() && std::string_view(L.Bytes).starts_with(B)) {
      Longer = true;
    }
  };
  const std::string_view Shared = B.substr(0, 3);
  const std::vector<KeyLiteral>& Literals = Table.Literals;
  const std::vector<uint64_t>& Prefixes = Table.Prefixes;
  if (B.size() >= 3) {
    const uint64_t Two = PrefixOf(B.substr(0, 2));
    const size_t Pair = Table.FirstFrom(Two);
    if (Pair < Prefixes.size() && Prefixes[Pair] == Two) Consider(Literals[Pair]);
  }
  const uint64_t Mask = PrefixMask(Shared.size()), Wanted = PrefixOf(Shared);
  for (size_t L = Table.FirstFrom(Wanted); L < Prefixes.size() && (Prefixes[L] & Mask) == Wanted;
       ++L) {
    Consider(Literals[L]);
  }
  if (Best != nullptr) return NamedKey(Best->Bytes.size(), Best->Key, Best->Mods);
  for (const StaticLiteral& L : StaticLiterals) {
    const std::string_view S(L.Bytes);
    if (B.starts_with(S)) return NamedKey(S.size(), L.Key, 0);
    if (S.size() > B.size() && S.starts_with(B)) Longer = true;
  }
  if (Longer && More) return Need();

  if (B.size() == 1) return More ? Need() : NamedKey(1, HostKey::Esc, 0);
  const uint8_t Second = uint8_t(B[1]);
  if ((Second == '[' || Second == 'O') && B.size() == 2) {
    if (More) return Need();
    uint16_t Word = 0;
    WordOfAltChar(Second, Word);  // Alt+[ or Alt+O typed alone
    return WordKey(2, Word);
  }
  if (Second == '[') {
    if (B.size() >= 3 && B[2] == '[') {
      if (B.size() < 4) return More ? Need() : Drop(B.size());
      return Drop(4);  // a Linux console key that is not in the table
    }
    if (B.size() >= 3 && B[2] == 'M') return ParseX10Report(B, More);
    return ParseCsi(B, More);
  }
  if (Second == 'O') return ParseSs3(B, More);
  if (Second == Esc) {
    // Alt with a key that sends a sequence; otherwise two presses of Esc.
    if (B.size() == 2) return More ? Need() : NamedKey(1, HostKey::Esc, 0);
    if (B[2] != '[' && B[2] != 'O') return NamedKey(1, HostKey::Esc, 0);
    Parsed Inner = ParseEscape(Table, B.substr(1), More);
    if (Inner.Step == DecodeStep::NeedMore) return Inner;
    if (Inner.Step == DecodeStep::Report) return NamedKey(1, HostKey::Esc, 0);  // no Alt+mouse
    Inner.Used += 1;
    if (Inner.Step == DecodeStep::Key && Inner.Named) Inner.Mods |= ModAlt;
    return Inner;
  }
  if (Second >= 0x80) {
    const Parsed P = ParseUtf8(B.substr(1), More);
    return P.Step == DecodeStep::NeedMore ? P : Drop(P.Used + 1);
  }
  uint16_t Word = 0;
  if (!WordOfAltChar(Second, Word)) return Drop(2);
  return WordKey(2, Word);
}

}  // namespace

void KeyDecoder::AddSequence(std::string_view Bytes, HostKey Key, uint8_t Mods) {
  // Only escape sequences: single bytes are decoded by the byte tables.
  if (Bytes.size() < 2 || uint8_t(Bytes[0]) != Esc) return;
  const auto At = FirstFrom(Literals_, Bytes);
  if (At != Literals_.end() && At->Bytes == Bytes) return;  // the first capability wins
  Prefixes_.insert(Prefixes_.begin() + (At - Literals_.begin()), PrefixOf(Bytes));
  Literals_.insert(At, {std::string(Bytes), Key, Mods});
}

DecodeResult KeyDecoder::Decode(std::string_view B, bool More) const {
  if (B.empty()) return {DecodeStep::NeedMore, 0, 0};
  const Parsed P = Resolve(ParseKey(LiteralTable{Literals_, Prefixes_}, B, More));
  return {P.Step, P.Used, P.Word};
}

}  // namespace platform::terminal
