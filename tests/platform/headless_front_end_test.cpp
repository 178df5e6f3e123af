// The scripted front end: key order, the virtual clock, waits against timeouts, and the end
// of a run whose script has run dry.
#include "platform/frontend/headless_front_end.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/keyboard/key_words.h"

namespace platform {
namespace {

// Queues scripts and then asks for keys as a running program would, checking each result against
// the virtual clock. A NextKey() timeout of 0 is a poll, -1 waits without limit, and other values
// are milliseconds. Time moves through waits and pauses, not through the host clock, so the
// expected times are exact. Take() is for places where a key must arrive; tests that expect a
// timeout or the end call NextKey() directly.
uint16_t Take(HeadlessFrontEnd& F, int TimeoutMs = -1) {
  uint16_t Word = 0xFFFF;
  EXPECT_EQ(F.NextKey(TimeoutMs, Word), KeyResult::Key);
  return Word;
}

TEST(HeadlessFrontEnd, DeliversScriptedKeysInOrder) {
  HeadlessFrontEnd F;
  // Key names are accepted in either case, and <lt> stands for a plain "<", which would otherwise
  // open a name.
  F.Key(key::F1).Type("aZ").Press("alt+x").Press("Shift+F5").Script("é<Enter><lt><Ctrl+S>");
  EXPECT_EQ(Take(F), key::F1);
  // A key word has the scan code in its high byte and the character in its low byte: 1Eh and 61h
  // for "a".
  EXPECT_EQ(Take(F), 0x1E61);  // a
  EXPECT_EQ(Take(F), 0x2C5A);  // Z
  EXPECT_EQ(Take(F), key::AltX);
  EXPECT_EQ(Take(F), key::ShiftF5);
  EXPECT_EQ(Take(F), 0x0082);  // é is code 82h
  EXPECT_EQ(Take(F), key::Enter);
  EXPECT_EQ(Take(F, 0), 0x333C);  // <, also to a poll
  EXPECT_EQ(Take(F), key::CtrlS);
  EXPECT_TRUE(F.ScriptDone());
  EXPECT_EQ(F.NowMs(), 0u);
}

TEST(HeadlessFrontEnd, RejectsUnknownNamesAndCharacters) {
  HeadlessFrontEnd F;
  // Bad input throws as it is queued, before any key is asked for.
  EXPECT_THROW(F.Press("Hyper+Q"), std::invalid_argument);
  EXPECT_THROW(F.Script("<F11>"), std::invalid_argument);
  EXPECT_THROW(F.Script("<wait x>"), std::invalid_argument);
  EXPECT_THROW(F.Script("<Enter"), std::invalid_argument);
  EXPECT_THROW(F.Type("\u20AC"), std::invalid_argument);  // the euro sign has no code
}

TEST(HeadlessFrontEnd, AWaitHoldsTheNextKeyBackAgainstTimeouts) {
  HeadlessFrontEnd F;
  F.Script("a<wait 500>b");
  EXPECT_EQ(Take(F, 0), key::ForCharacter('a'));
  uint16_t Word = 0;
  EXPECT_EQ(F.NextKey(0, Word), KeyResult::Timeout);
  EXPECT_EQ(F.NowMs(), 0u);  // a poll lets no time pass
  EXPECT_EQ(F.NextKey(200, Word), KeyResult::Timeout);
  EXPECT_EQ(F.NowMs(), 200u);
  // 200 of the 500 ms have passed, so the key is due just as this timeout ends, and the key wins.
  EXPECT_EQ(Take(F, 300), key::ForCharacter('b'));  // exactly in time
  EXPECT_EQ(F.NowMs(), 500u);
}

TEST(HeadlessFrontEnd, AWaitWithoutLimitLetsTheTimePass) {
  HeadlessFrontEnd F;
  F.Wait(1500).Press("Esc");
  EXPECT_EQ(Take(F), key::Esc);
  EXPECT_EQ(F.NowMs(), 1500u);
}

TEST(HeadlessFrontEnd, PausesConsumeWaitsButKeysStayQueued) {
  HeadlessFrontEnd F;
  F.Wait(100).Press("Up").Wait(100).Press("Down");
  F.Pause(66);
  uint16_t Word = 0;
  EXPECT_EQ(F.NextKey(0, Word), KeyResult::Timeout);
  // The clock goes from 66 to 1066. Down's 100 ms count from there, so the poll after Up finds
  // nothing and Pause(100) makes Down due at 1166.
  F.Pause(1000);  // Up arrives at 100 and waits; Down's wait starts once Up is taken
  EXPECT_EQ(F.NowMs(), 1066u);
  EXPECT_EQ(Take(F, 0), key::Up);
  EXPECT_EQ(F.NextKey(0, Word), KeyResult::Timeout);
  F.Pause(100);
  EXPECT_EQ(Take(F, 0), key::Down);
}

TEST(HeadlessFrontEnd, ADryScriptClosesAWaitWithoutLimit) {
  HeadlessFrontEnd F;
  F.Press("Enter");
  Take(F);
  uint16_t Word = 0;
  EXPECT_EQ(F.NextKey(0, Word), KeyResult::Timeout);
  EXPECT_FALSE(F.Closed());
  // No key can come any more, so a wait without limit would never return; it closes the front end,
  // and from then on polls report Closed too.
  EXPECT_EQ(F.NextKey(-1, Word), KeyResult::Closed);
  EXPECT_TRUE(F.Closed());
  EXPECT_EQ(F.ClosedReason(), EndReason::ScriptExhausted);
  EXPECT_EQ(F.NextKey(0, Word), KeyResult::Closed);
}

TEST(HeadlessFrontEnd, PollingWithPausesEndsAfterTheDryLimit) {
  HeadlessFrontEnd F;
  F.DryLimitMs = 1000;
  uint16_t Word = 0;
  int Steps = 0;
  while (F.NextKey(0, Word) == KeyResult::Timeout) {
    F.Pause(66);
    ++Steps;
    // Keeps the test from looping for ever if the limit never takes effect.
    ASSERT_LT(Steps, 1000);
  }
  // 15 pauses reach only 990 ms, still short of the limit of 1000.
  EXPECT_EQ(Steps, 16);  // 16 pauses reach 1056 ms
  EXPECT_EQ(F.ClosedReason(), EndReason::ScriptExhausted);
}

TEST(HeadlessFrontEnd, BusyPollingEndsADryScriptAndPassesAPendingWait) {
  HeadlessFrontEnd F;
  F.BusyPollLimit = 50;
  F.Wait(700).Type("x");
  uint16_t Word = 0;
  // Counting starts at 1 to include the call that ends the loop: 49 polls time out, and the 50th
  // jumps the clock to 700 and delivers the key.
  int Polls = 1;
  while (F.NextKey(0, Word) == KeyResult::Timeout) ++Polls;
  EXPECT_EQ(Polls, 50);
  EXPECT_EQ(Word, key::ForCharacter('x'));
  EXPECT_EQ(F.NowMs(), 700u);
  // The key started the count anew, so it takes another 50 polls, now on a dry script, to close.
  Polls = 1;
  while (F.NextKey(0, Word) == KeyResult::Timeout) ++Polls;
  EXPECT_EQ(Polls, 50);
  EXPECT_TRUE(F.Closed());
}

TEST(HeadlessFrontEnd, KeepsTheLastPresentedScreenAndCounts) {
  HeadlessFrontEnd F;
  uint8_t Cells[25 * 160] = {};
  Cells[0] = 'Q';
  Cells[1] = 0x1F;
  ScreenImage I;
  I.Cells = Cells;
  I.CursorColumn = 5;
  I.CursorRow = 24;
  I.CursorVisible = true;
  F.Present(I);
  Cells[0] = 'X';  // the copy does not follow video memory
  F.Present(I);
  Cells[0] = 'Y';
  EXPECT_EQ(F.PresentCount(), 2u);
  // The value from the second Present() is kept, neither the first nor the later change to the
  // array.
  EXPECT_EQ(F.LastPresented().Cells[0], 'X');
  EXPECT_EQ(F.LastPresented().Cells[1], 0x1F);
  EXPECT_EQ(F.LastPresented().Image().CursorRow, 24);
  F.Beep();
  F.HandOver();
  F.TakeBack();
  EXPECT_EQ(F.BeepCount(), 1u);
  EXPECT_EQ(F.HandOverCount(), 1u);
  EXPECT_EQ(F.TakeBackCount(), 1u);
}

}  // namespace
}  // namespace platform
