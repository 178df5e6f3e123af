// The key table as a terminal really sends it: each key sent by name through tmux (which
// writes what an xterm-like terminal would), or as raw bytes, and the BIOS key word the
// program received. A sequence the PC has no key for gives no key at all.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/e2e/probe_run.h"

namespace {

// Picks the session call that carries What. The switch in the test has no default, so a new value
// needs its own case there, or nothing is sent and the expected words never come.
enum class Send { Key, Hex, Literal };

// One step is one send, which may give several words: the literal "aZ1!~" gives five.
struct KeyStep {
  Send How;
  std::string What;
  std::vector<uint16_t> Words;  // empty: dropped
};

// For a key that gives exactly one word. A key name that gives two, such as M-Escape, is written
// out as a braced KeyStep.
KeyStep K(std::string Name, uint16_t Word) {
  return {Send::Key, std::move(Name), {Word}};
}
KeyStep H(std::string Bytes, std::vector<uint16_t> Words) {
  return {Send::Hex, std::move(Bytes), std::move(Words)};
}
KeyStep L(std::string Text, std::vector<uint16_t> Words) {
  return {Send::Literal, std::move(Text), std::move(Words)};
}

// Name ends up in the test's name, so it must be unique and hold only letters, digits and
// underscores, as gtest demands.
struct KeyGroup {
  const char* Name;
  std::vector<KeyStep> Steps;
};

// gtest finds this by overload lookup when it prints the parameter; without it the struct would
// appear as a dump of its bytes.
void PrintTo(const KeyGroup& G, std::ostream* Out) {
  *Out << G.Name;
}

// Comparing text makes a failure show the words in hexadecimal: two Esc presses read "011B 011B ".
std::string HexWords(const std::vector<uint16_t>& Words) {
  std::string Out;
  for (uint16_t W : Words) {
    // Four digits, a space and the final null take six bytes, and a 16-bit word never needs more
    // digits.
    char B[8];
    std::snprintf(B, sizeof B, "%04X ", W);
    Out += B;
  }
  return Out;
}

constexpr uint16_t Sentinel = 0x2C7A;  // "z", sent after a sequence that must be dropped

class TerminalKeys : public ::testing::TestWithParam<KeyGroup> {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no session is started.
    if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_P(TerminalKeys, EachKeyArrivesAsItsBiosWord) {
  e2e::TmuxSession Tmux;
  e2e::ProbeRun Probe(Tmux);
  ASSERT_TRUE(Probe.Start());
  for (const KeyStep& Step : GetParam().Steps) {
    // The probe's words pile up over the whole group, so this count marks where the step's own
    // words begin.
    const size_t Before = Probe.KeyWords().size();
    switch (Step.How) {
      case Send::Key:
        Tmux.SendKeys({Step.What});
        break;
      case Send::Hex:
        Tmux.SendHex(Step.What);
        break;
      case Send::Literal:
        Tmux.SendLiteral(Step.What);
        break;
    }
    std::vector<uint16_t> Want = Step.Words;
    // Silence can't be waited for, so a "z" follows the dropped sequence. Getting just 2C7A proves
    // the sequence gave nothing; a word from it would stand before the 2C7A.
    if (Want.empty()) {
      Tmux.SendKeys({"z"});
      Want.push_back(Sentinel);
    }
    // The target is a running total: with 12 words already in and two wanted, it is 14.
    Probe.WaitForKeys(Before + Want.size());
    const std::vector<uint16_t> All = Probe.KeyWords();
    // Should the list come back shorter than before, the min keeps the start within it and Got is
    // empty.
    const std::vector<uint16_t> Got(All.begin() + std::min(Before, All.size()), All.end());
    // Everything after the mark is compared, so a surplus word that has arrived fails the step
    // just as a missing one does.
    EXPECT_EQ(HexWords(Got), HexWords(Want)) << Step.What;
  }
}

// Each group is a test with its own probe, and its steps run in order. The order can matter: "a"
// right after Escape must give 1E61, not the 1E00 of Alt+A.
const KeyGroup Groups[] = {
    {"Navigation",
     {K("Up", 0x4800), K("Down", 0x5000), K("Left", 0x4B00), K("Right", 0x4D00), K("Home", 0x4700),
      K("End", 0x4F00), K("PPage", 0x4900), K("NPage", 0x5100), K("IC", 0x5200), K("DC", 0x5300),
      K("S-Up", 0x4800), K("S-End", 0x4F00)}},
    {"CtrlAndAltNavigation",
     {K("C-Up", 0x8D00), K("C-Down", 0x9100), K("C-Left", 0x7300), K("C-Right", 0x7400),
      K("C-Home", 0x7700), K("C-End", 0x7500), K("C-PPage", 0x8400), K("C-NPage", 0x7600),
      K("C-IC", 0x9200), K("C-DC", 0x9300), K("M-Up", 0x9800), K("M-Down", 0xA000),
      K("M-Left", 0x9B00), K("M-Right", 0x9D00), K("M-Home", 0x9700), K("M-End", 0x9F00),
      K("M-PPage", 0x9900), K("M-NPage", 0xA100)}},
    {"FunctionKeys",
     {K("F1", 0x3B00), K("F2", 0x3C00), K("F3", 0x3D00), K("F4", 0x3E00), K("F5", 0x3F00),
      K("F6", 0x4000), K("F7", 0x4100), K("F8", 0x4200), K("F9", 0x4300), K("F10", 0x4400),
      K("F11", 0x8500), K("F12", 0x8600)}},
    {"ShiftedFunctionKeys",
     {K("S-F1", 0x5400), K("S-F2", 0x5500), K("S-F3", 0x5600), K("S-F4", 0x5700), K("S-F5", 0x5800),
      K("S-F6", 0x5900), K("S-F7", 0x5A00), K("S-F8", 0x5B00), K("S-F9", 0x5C00),
      K("S-F10", 0x5D00)}},
    {"CtrlFunctionKeys",
     {K("C-F1", 0x5E00), K("C-F2", 0x5F00), K("C-F3", 0x6000), K("C-F4", 0x6100), K("C-F5", 0x6200),
      K("C-F6", 0x6300), K("C-F7", 0x6400), K("C-F8", 0x6500), K("C-F9", 0x6600),
      K("C-F10", 0x6700)}},
    {"AltFunctionKeys",
     {K("M-F1", 0x6800), K("M-F2", 0x6900), K("M-F3", 0x6A00), K("M-F4", 0x6B00), K("M-F5", 0x6C00),
      K("M-F6", 0x6D00), K("M-F7", 0x6E00), K("M-F8", 0x6F00), K("M-F9", 0x7000),
      K("M-F10", 0x7100)}},
    {"EditingAndControlKeys",
     {K("Enter", 0x1C0D), K("Tab", 0x0F09), K("BTab", 0x0F00), K("BSpace", 0x0E08),
      K("C-h", 0x0E08), K("Escape", 0x011B), K("Space", 0x3920), K("C-s", 0x1F13), K("C-q", 0x1011),
      K("C-l", 0x260C), K("C-z", 0x2C1A), K("C-a", 0x1E01), K("C-j", 0x240A), K("C-Space", 0x0300),
      K("Escape", 0x011B), K("a", 0x1E61)}},
    {"AltKeys",
     {K("M-a", 0x1E00),
      K("M-c", 0x2E00),
      K("M-C", 0x2E00),
      K("M-x", 0x2D00),
      K("M-1", 0x7800),
      K("M-3", 0x7A00),
      K("M-0", 0x8100),
      K("M-BSpace", 0x0E00),
      // Esc Esc is two presses of Esc: a held Esc must not turn into Alt+Esc.
      {Send::Key, "M-Escape", {0x011B, 0x011B}}}},
    {"Characters",
     {L("aZ1!~", {0x1E61, 0x2C5A, 0x0231, 0x0221, 0x297E}), L("\xc3\xa9\xc2\xa3", {0x0082, 0x009C}),
      L("\xe2\x82\xac", {})}},
    {"RawSequences",
     {H("1b 5b 41", {0x4800}), H("1b 4f 41", {0x4800}), H("1b 5b 31 3b 35 41", {0x8D00}),
      H("1b 1b 5b 41", {0x9800}), H("1b 5b 5b 41", {0x3B00}), H("1b 5b 31 31 7e", {0x3B00}),
      H("1b 5b 32 34 3b 35 7e", {0x8A00}), H("1b 4f 4d", {0x1C0D}), H("08", {0x0E08}),
      H("7f", {0x0E08}), H("0d", {0x1C0D}), H("1b 61", {0x1E00}),
      H("1b 5b 39 37 3b 33 75", {0x1E00}), H("1b 5b 39 39 7e", {}), H("1b 5b 3f 36 33 63", {}),
      H("1b 5b 31 3b 35 58", {}), H("1b 5b 49", {}), H("1b 4f 5a", {}), H("ff", {})}},
};

// The generator puts the group's name in place of an index, so a test can be picked by a filter
// such as *Navigation.
INSTANTIATE_TEST_SUITE_P(Groups, TerminalKeys, ::testing::ValuesIn(Groups),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
