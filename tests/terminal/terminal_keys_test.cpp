// The key decoder of the terminal front end, without a terminal: byte runs as terminals
// send them, and the BIOS key words of a PC keyboard they must become.
#include "platform/frontend/terminal_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::terminal::DecodeStep;
using platform::terminal::HostKey;
using platform::terminal::KeyDecoder;

// Decodes a whole burst that is known to be complete.
std::vector<uint16_t> DecodeAll(const KeyDecoder& D, std::string Bytes) {
  std::vector<uint16_t> Words;
  while (!Bytes.empty()) {
    const auto R = D.Decode(Bytes, false);
    EXPECT_NE(R.Step, DecodeStep::NeedMore);
    EXPECT_GT(R.Used, 0u);
    if (R.Used == 0) break;
    if (R.Step == DecodeStep::Key) Words.push_back(R.Word);
    Bytes.erase(0, R.Used);
  }
  return Words;
}

std::string Hex(const std::string& Bytes) {
  std::string Out;
  for (unsigned char C : Bytes) {
    char B[4];
    std::snprintf(B, sizeof B, "%02x ", C);
    Out += B;
  }
  return Out;
}

struct KeyCase {
  const char* What;
  std::string Bytes;
  std::vector<uint16_t> Words;
};

TEST(TerminalKeyDecoder, TurnsTerminalBytesIntoPcKeyWords) {
  const std::vector<KeyCase> Cases = {
      {"Up, normal cursor mode", "\x1b[A", {0x4800}},
      {"Up, application cursor mode", "\x1bOA", {0x4800}},
      {"Shift+Up is Up", "\x1b[1;2A", {0x4800}},
      {"Ctrl+Up", "\x1b[1;5A", {0x8D00}},
      {"Alt+Up", "\x1b[1;3A", {0x9800}},
      {"Alt+Up as Esc prefix", "\x1b\x1b[A", {0x9800}},
      {"Ctrl+Left", "\x1b[1;5D", {0x7300}},
      {"Ctrl+Right", "\x1b[1;5C", {0x7400}},
      {"Home vt220", "\x1b[1~", {0x4700}},
      {"Home xterm", "\x1b[H", {0x4700}},
      {"End xterm SS3", "\x1bOF", {0x4F00}},
      {"Ctrl+Home", "\x1b[1;5H", {0x7700}},
      {"Ctrl+End", "\x1b[1;5F", {0x7500}},
      {"PgUp", "\x1b[5~", {0x4900}},
      {"Ctrl+PgUp", "\x1b[5;5~", {0x8400}},
      {"Ctrl+PgDn", "\x1b[6;5~", {0x7600}},
      {"Ins", "\x1b[2~", {0x5200}},
      {"Del", "\x1b[3~", {0x5300}},
      {"Alt+Del", "\x1b[3;3~", {0xA300}},
      {"F1 SS3", "\x1bOP", {0x3B00}},
      {"F1 vt220", "\x1b[11~", {0x3B00}},
      {"F1 Linux console", "\x1b[[A", {0x3B00}},
      {"Shift+F1", "\x1b[1;2P", {0x5400}},
      {"Alt+F1", "\x1b[1;3P", {0x6800}},
      {"Alt+F1 as Esc prefix", "\x1b\x1bOP", {0x6800}},
      {"F5", "\x1b[15~", {0x3F00}},
      {"Shift+F3", "\x1b[1;2R", {0x5600}},
      {"Ctrl+F7", "\x1b[18;5~", {0x6400}},
      {"Ctrl+F10", "\x1b[21;5~", {0x6700}},
      {"Alt+F10", "\x1b[21;3~", {0x7100}},
      {"F12", "\x1b[24~", {0x8600}},
      {"Shift+Tab", "\x1b[Z", {0x0F00}},
      {"keypad Enter", "\x1bOM", {0x1C0D}},
      {"Enter", "\r", {0x1C0D}},
      {"Tab", "\t", {0x0F09}},
      {"Backspace as DEL", "\x7f", {0x0E08}},
      {"Backspace as BS", "\x08", {0x0E08}},
      {"Ctrl+S reaches the program", "\x13", {0x1F13}},
      {"Ctrl+Q reaches the program", "\x11", {0x1011}},
      {"Ctrl+L", "\x0c", {0x260C}},
      {"Ctrl+Z is a key", "\x1a", {0x2C1A}},
      {"Ctrl+C is Ctrl+Break", "\x03", {0x0000}},
      {"Ctrl+Space", std::string(1, '\0'), {0x0300}},
      {"Alt+C",
       "\x1b"
       "c",
       {0x2E00}},
      {"Alt+Shift+C",
       "\x1b"
       "C",
       {0x2E00}},
      {"Alt+1",
       "\x1b"
       "1",
       {0x7800}},
      {"Alt+0",
       "\x1b"
       "0",
       {0x8100}},
      {"Alt+Backspace", "\x1b\x7f", {0x0E00}},
      {"letters and digits", "aZ1!~ ", {0x1E61, 0x2C5A, 0x0231, 0x0221, 0x297E, 0x3920}},
      {"e acute as its code page 437 code", "\xc3\xa9", {0x0082}},
      {"pound sign", "\xc2\xa3", {0x009C}},
      {"Alt+a as CSI u", "\x1b[97;3u", {0x1E00}},
      {"Ctrl+s as modifyOtherKeys", "\x1b[27;5;115~", {0x1F13}},
      {"keys back to back", "\x1bOA\x1b[Bx\x1b[C", {0x4800, 0x5000, 0x2D78, 0x4D00}},
      {"unknown CSI dropped", "\x1b[99~", {}},
      {"terminal report dropped", "\x1b[?1;2c", {}},
      {"cursor report dropped", "\x1b[24;80R", {}},
      {"focus event dropped", "\x1b[I", {}},
      {"unknown final dropped", "\x1b[1;5X", {}},
      {"character without a code dropped", "\xe2\x82\xac", {}},
      {"stray continuation byte dropped",
       "\x80"
       "a",
       {0x1E61}},
      {"key after an unknown sequence", "\x1b[99~x", {0x2D78}},
      {"sequence cut by another", "\x1b[1;\x1b[A", {0x4800}},
      {"lone Esc at the end", "\x1b", {0x011B}},
      {"two Esc presses", "\x1b\x1b", {0x011B, 0x011B}},
  };
  const KeyDecoder D;
  for (const KeyCase& C : Cases) {
    EXPECT_EQ(DecodeAll(D, C.Bytes), C.Words) << C.What << ": " << Hex(C.Bytes);
  }
}

// The keys of a burst and the mouse reports among them.
struct Decoded {
  std::vector<uint16_t> Words;
  int Reports = 0;
  bool operator==(const Decoded&) const = default;
};

void PrintTo(const Decoded& D, std::ostream* Out) {
  *Out << D.Reports << " reports, words";
  for (uint16_t W : D.Words) *Out << " " << std::hex << W << std::dec;
}

Decoded DecodeWithReports(const KeyDecoder& D, std::string Bytes) {
  Decoded Out;
  while (!Bytes.empty()) {
    const auto R = D.Decode(Bytes, false);
    EXPECT_GT(R.Used, 0u);
    if (R.Used == 0) break;
    if (R.Step == DecodeStep::Key) Out.Words.push_back(R.Word);
    Out.Reports += R.Step == DecodeStep::Report ? 1 : 0;
    Bytes.erase(0, R.Used);
  }
  return Out;
}

// A terminal left reporting sends a click as a mouse report in one of three encodings: each
// is dropped whole and known as a report, and the keys around it come as typed.
TEST(TerminalKeyDecoder, MouseReportsMakeNoKey) {
  constexpr uint16_t X = 0x2D78, Esc = 0x011B;
  const std::vector<std::pair<std::string, Decoded>> Cases = {
      {"\x1b[M I%x", {{X}, 1}},                // press at column 41, row 5
      {"x\x1b[M#I%\x1b[M I%x", {{X, X}, 2}},   // release and press back to back
      {"\x1b[M \xa0\x85x", {{X}, 1}},          // columns past 95 as plain bytes
      {"\x1b[M \xc2\x80\xc2\x85x", {{X}, 1}},  // the same as UTF-8, two bytes each
      {"\x1b[M \xc2\x80%x", {{X}, 1}},         // only the column as UTF-8
      {"\x1b[M\xc2\x9cI%x", {{X}, 1}},         // a wheel with modifiers as UTF-8
      {"\x1b[<0;41;5Mx", {{X}, 1}},            // SGR press
      {"\x1b[<0;41;5mx", {{X}, 1}},            // SGR release
      {"\x1b[<35;300;120Mx", {{X}, 1}},        // SGR motion far out
      {"\x1b[32;41;5Mx", {{X}, 1}},            // urxvt
      {"\x1b\x1b[M I%x", {{Esc, X}, 1}},       // Esc pressed just before
  };
  const KeyDecoder D;
  for (const auto& [Bytes, Want] : Cases)
    EXPECT_EQ(DecodeWithReports(D, Bytes), Want) << Hex(Bytes);
}

TEST(TerminalKeyDecoder, WaitsForTheRestOfASequenceWhileMoreMayCome) {
  const KeyDecoder D;
  for (const std::string Partial :
       {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b\x1b", "\xc3", "\x1b[M", "\x1b[M I",
        "\x1b[M \xc2", "\x1b[<0;41", "\x1b[32;41;5"}) {
    EXPECT_EQ(D.Decode(Partial, true).Step, DecodeStep::NeedMore) << Hex(Partial);
  }
  const auto LoneEsc = D.Decode("\x1b", false);
  EXPECT_EQ(LoneEsc.Step, DecodeStep::Key);
  EXPECT_EQ(LoneEsc.Word, 0x011B);
  const auto CutOff = D.Decode("\x1b[1;5", false);
  EXPECT_EQ(CutOff.Step, DecodeStep::Dropped);
  EXPECT_EQ(CutOff.Used, 5u);
  const auto AltBracket = D.Decode("\x1b[", false);
  EXPECT_EQ(AltBracket.Step, DecodeStep::Key);
  EXPECT_EQ(AltBracket.Word, 0x1A00);
  const auto CutReport = D.Decode("\x1b[M I", false);
  EXPECT_EQ(CutReport.Step, DecodeStep::Dropped);
  EXPECT_EQ(CutReport.Used, 5u);
}

TEST(TerminalKeyDecoder, TerminalDescriptionSequencesComeFirst) {
  KeyDecoder D;
  D.AddSequence("\x1b[11^", HostKey::F1, platform::terminal::ModCtrl);  // rxvt Ctrl+F1
  D.AddSequence("\x1b[[A", HostKey::F5, 0);                             // a description wins
  D.AddSequence("\x1b[M", HostKey::F2, 0);  // a mouse report's start, as SCO's F1 is
  EXPECT_EQ(DecodeAll(D, "\x1b[11^"), std::vector<uint16_t>{0x5E00});
  EXPECT_EQ(DecodeAll(D, "\x1b[[A"), std::vector<uint16_t>{0x3F00});
  EXPECT_EQ(DecodeAll(D, "\x1b[Ma"), (std::vector<uint16_t>{0x3C00, 0x1E61}));
  EXPECT_EQ(D.Decode("\x1b[11", true).Step, DecodeStep::NeedMore);
}

// Descriptions name sequences of any length that start one another; the longest that
// the bytes start wins, and bytes that only start one are waited on.
TEST(TerminalKeyDecoder, LongestDescriptionSequenceWinsWhateverTheOrderAdded) {
  KeyDecoder D;
  D.AddSequence("\x1b[2~", HostKey::Ins, 0);
  D.AddSequence("\x1bZ", HostKey::F2, 0);    // two bytes: only the first two of the bytes
  D.AddSequence("\x1bZZ", HostKey::F3, 0);   // starts with the two-byte one
  D.AddSequence("\x1b[2", HostKey::F4, 0);   // starts Insert's
  D.AddSequence("\x1b[2~", HostKey::F6, 0);  // named again: the first wins
  EXPECT_EQ(DecodeAll(D, "\x1bZ"), std::vector<uint16_t>{0x3C00});
  EXPECT_EQ(DecodeAll(D, "\x1bZZ"), std::vector<uint16_t>{0x3D00});
  EXPECT_EQ(DecodeAll(D, "\x1bZa"), (std::vector<uint16_t>{0x3C00, 0x1E61}));
  EXPECT_EQ(DecodeAll(D, "\x1b[2~"), std::vector<uint16_t>{0x5200});
  EXPECT_EQ(DecodeAll(D, "\x1b[2x"), (std::vector<uint16_t>{0x3E00, 0x2D78}));
  EXPECT_EQ(D.Decode("\x1b", true).Step, DecodeStep::NeedMore);
  EXPECT_EQ(D.Decode("\x1b[", true).Step, DecodeStep::NeedMore);
  EXPECT_EQ(D.Decode("\x1b[2", true).Word, 0x3E00);  // a whole one is not held back
}

TEST(TerminalKeyTables, ModifiedKeysFollowThePcKeyboard) {
  using platform::terminal::ModAlt;
  using platform::terminal::ModCtrl;
  using platform::terminal::ModShift;
  using platform::terminal::WordOfHostKey;
  uint16_t W = 0;
  ASSERT_TRUE(WordOfHostKey(HostKey::F10, ModShift, W));
  EXPECT_EQ(W, 0x5D00);
  ASSERT_TRUE(WordOfHostKey(HostKey::PgDn, ModCtrl | ModShift, W));  // Ctrl wins
  EXPECT_EQ(W, 0x7600);
  ASSERT_TRUE(WordOfHostKey(HostKey::Esc, ModAlt, W));
  EXPECT_EQ(W, 0x0100);
  EXPECT_FALSE(WordOfHostKey(HostKey::Begin, ModAlt, W));
}

}  // namespace
