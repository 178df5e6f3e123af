// Key reading: the idle call on every wait, extended keys as scan codes with
// the flag, and the upper-casing of strings.
#include <gtest/gtest.h>

#include "input_machine.h"
#include "platform/keyboard/key_words.h"

namespace screen::test {
namespace {

TEST(AwaitKey, AKeyAlreadyWaitingCostsOneIdleCall) {
  InputMachine I;
  // Placed in the keyboard buffer directly, so the key is there before the wait starts and the
  // empty script adds none.
  I.T.M.Keyboard.Words.push_back(platform::key::Word(0x1E, 'a'));
  uint32_t Idle = I.T.M.IdleCalls;
  uint8_t Key = 0;
  ASSERT_TRUE(I.Run("", [&] { Key = AwaitKey(I.S); }));
  EXPECT_EQ(Key, 'a');
  EXPECT_FALSE(I.S.ExtendedKey);
  EXPECT_EQ(I.T.M.IdleCalls - Idle, 1u);
}

TEST(AwaitKey, ArrowsAreScanCodesThatShareValuesWithCapitals) {
  InputMachine I;
  std::vector<std::pair<uint8_t, bool>> Got;
  uint32_t Idle = I.T.M.IdleCalls;
  ASSERT_TRUE(I.Run("<Up>H<Down>x", [&] {
    // Braces evaluate left to right, so the flag is read after AwaitKey has set it for this key.
    for (int K = 0; K < 4; ++K) Got.push_back({AwaitKey(I.S), I.S.ExtendedKey});
  }));
  using Pair = std::pair<uint8_t, bool>;
  // Up and 'H' both arrive as 72; only the flag tells them apart.
  EXPECT_EQ(Got, (std::vector<Pair>{{72, true}, {72, false}, {80, true}, {'x', false}}));
  // A lower bound, as one wait may idle more than once.
  EXPECT_GE(I.T.M.IdleCalls - Idle, 4u) << "every key waits with the idle call";
}

TEST(UpperStr, ChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(UpperStr(""), "");
  EXPECT_EQ(UpperStr("abc09{}xyz"), "ABC09{}XYZ");
  // These characters sit just outside the two letter ranges, where an off-by-one bound would show.
  EXPECT_EQ(UpperStr("`@[~"), "`@[~");
  EXPECT_EQ(UpperStr("\x82\x84\xE1"), "\x82\x84\xE1");
}

}  // namespace
}  // namespace screen::test
