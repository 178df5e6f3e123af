// The key word table against the scan codes of the standard PC keyboard that the program's
// key tables depend on (several of them fold onto others, so a wrong code moves a command).
#include <gtest/gtest.h>

#include "platform/keyboard/key_words.h"

namespace platform {
namespace {

struct KnownKey {
  const char* Name;
  uint16_t Word;
  uint16_t Expected;
};

TEST(KeyWords, MatchTheStandardKeyboard) {
  const KnownKey Keys[] = {
      {"Esc", key::Esc, 0x011B},
      {"Enter", key::Enter, 0x1C0D},
      {"Backspace", key::Backspace, 0x0E08},
      {"Tab", key::Tab, 0x0F09},
      {"Shift+Tab", key::ShiftTab, 0x0F00},
      {"Up", key::Up, 0x4800},
      {"Down", key::Down, 0x5000},
      {"Left", key::Left, 0x4B00},
      {"Right", key::Right, 0x4D00},
      {"Home", key::Home, 0x4700},
      {"End", key::End, 0x4F00},
      {"PgUp", key::PgUp, 0x4900},
      {"PgDn", key::PgDn, 0x5100},
      {"Ins", key::Ins, 0x5200},
      {"Del", key::Del, 0x5300},
      {"F1", key::F1, 0x3B00},
      {"F10", key::F10, 0x4400},
      {"Shift+F1", key::ShiftF1, 0x5400},
      {"Shift+F3", key::ShiftF3, 0x5600},
      {"Shift+F5", key::ShiftF5, 0x5800},
      {"Ctrl+F7", key::CtrlF7, 0x6400},
      {"Ctrl+F10", key::CtrlF10, 0x6700},
      {"Alt+F1", key::AltF1, 0x6800},
      {"Alt+F10", key::AltF10, 0x7100},
      {"Ctrl+Left", key::CtrlLeft, 0x7300},
      {"Ctrl+Right", key::CtrlRight, 0x7400},
      {"Ctrl+PgDn", key::CtrlPgDn, 0x7600},
      {"Ctrl+PgUp", key::CtrlPgUp, 0x8400},
      {"Alt+C", key::AltC, 0x2E00},
      {"Alt+X", key::AltX, 0x2D00},
      {"Alt+1", key::Alt1, 0x7800},
      {"Alt+0", key::Alt0, 0x8100},
      {"Ctrl+L", key::CtrlL, 0x260C},
      {"Ctrl+S", key::CtrlS, 0x1F13},
  };
  for (const auto& K : Keys) EXPECT_EQ(K.Word, K.Expected) << K.Name;
}

TEST(KeyWords, TypedCharactersCarryTheirKeysScanCode) {
  EXPECT_EQ(key::ForCharacter('h'), 0x2368);
  EXPECT_EQ(key::ForCharacter('H'), 0x2348);
  EXPECT_EQ(key::ForCharacter('1'), 0x0231);
  EXPECT_EQ(key::ForCharacter('+'), 0x0D2B);
  EXPECT_EQ(key::ForCharacter(' '), key::Space);
  EXPECT_EQ(key::ForCharacter('\r'), key::Enter);
  EXPECT_EQ(key::ForCharacter(8), key::Backspace);
  EXPECT_EQ(key::ForCharacter(0x13), key::CtrlS);
  EXPECT_EQ(key::ForCharacter(0x82), 0x0082);  // no key of its own
}

TEST(KeyWords, ExtendedKeysHaveNoCharacter) {
  EXPECT_TRUE(key::IsExtended(key::Up));
  EXPECT_TRUE(key::IsExtended(0x48E0));  // the separate cursor block
  EXPECT_FALSE(key::IsExtended(key::Enter));
  EXPECT_FALSE(key::IsExtended(0x00E0));  // code E0h typed on the keypad
  EXPECT_FALSE(key::IsExtended(key::CtrlBreak));
}

}  // namespace
}  // namespace platform
