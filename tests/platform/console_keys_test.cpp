// The console's keys: the key test leaves the key, an extended key reads as 0 and then its
// scan code, no idle calls while reading, Ctrl+Break at the next read or output, and the
// delay on the virtual clock.
#include <gtest/gtest.h>

#include "platform/keyboard/key_words.h"
#include "tests/support/machine_under_test.h"
#include "tests/support/screen_snapshot.h"

namespace platform {
namespace {

class ConsoleKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before Init, so an idle call made during start-up fails the test too.
    M.SetInterruptHandler(0x28, [](Pc&, Registers&) { ADD_FAILURE() << "idle call"; });
    C.Init();
  }
  // Must stay declared before M and C: members are initialised in declaration order, and both
  // references reach into T.
  support::MachineUnderTest T;
  Pc& M = T.M;
  ConsoleDriver& C = M.Console;
};

TEST_F(ConsoleKeys, KeyPressedLeavesTheKeyWaiting) {
  T.Front.Script("q");
  EXPECT_TRUE(C.KeyPressed());
  EXPECT_TRUE(C.KeyPressed());
  EXPECT_EQ(C.ReadKey(), 'q');
  EXPECT_FALSE(C.KeyPressed());
}

TEST_F(ConsoleKeys, AnExtendedKeyReadsAsZeroThenItsScanCode) {
  // Up's scan code and the letter H are both 48h, so only the 0 read first tells them apart. Key
  // 48E0h must give the same pair as Up, while 00E0h is a single character.
  T.Front.Key(key::Up).Type("H").Key(0x48E0).Key(0x00E0);
  EXPECT_EQ(C.ReadKey(), 0);
  EXPECT_TRUE(C.KeyPressed());  // the scan code waits
  EXPECT_EQ(C.ReadKey(), 0x48);
  EXPECT_EQ(C.ReadKey(), 'H');
  EXPECT_EQ(C.ReadKey(), 0);  // the separate cursor block's Up
  EXPECT_EQ(C.ReadKey(), 0x48);
  EXPECT_EQ(C.ReadKey(), 0xE0);  // code E0h typed on the keypad is a character
  EXPECT_FALSE(C.KeyPressed());
}

TEST_F(ConsoleKeys, DelayShowsTheScreenAndLetsVirtualTimePass) {
  C.Delay(1500);
  EXPECT_EQ(T.Front.NowMs(), 1500u);
  EXPECT_EQ(T.Front.PresentCount(), 1u);
}

class ConsoleBreak : public ConsoleKeys {
 protected:
  void SetUp() override {
    ConsoleKeys::SetUp();
    // The handler's text on the screen proves that the exit chain ran after the break.
    M.Rt.ExitProc = [](Pc& P) { P.Console.Write("exit handler"); };
    // A known starting row lets the tests find the echo on row 3 and, after its line break, the
    // handler's text on row 4.
    C.GotoXY(1, 3);
  }
  void ExpectBreakEnd(const support::RunOutcome& R) {
    EXPECT_TRUE(R.Ended);
    EXPECT_EQ(R.ExitCode, 255);
    EXPECT_EQ(R.Reason, EndReason::Normal);
    EXPECT_TRUE(M.Keyboard.Words.empty());
    EXPECT_FALSE(M.Keyboard.BreakPending);
  }
};

TEST_F(ConsoleBreak, AtTheNextKeyReadEmptiesTheBufferEchoesAndHalts) {
  // Keys on both sides of the break word are buffered; the whole buffer must go, so not even the
  // earlier x is delivered.
  M.Keyboard.Words = {key::ForCharacter('x'), BreakKeyWord, key::ForCharacter('y')};
  M.Keyboard.BreakPending = true;
  ExpectBreakEnd(T.Run([](Pc& P) { P.Console.ReadKey(); }));
  EXPECT_EQ(support::RowText(M, 3, 1, 4), "^C  ");
  EXPECT_EQ(support::RowText(M, 4, 1, 12), "exit handler");
}

TEST_F(ConsoleBreak, TheBreakKeyItselfEndsTheReadThatGetsIt) {
  T.Front.Script("a<Ctrl+Break>b");
  ExpectBreakEnd(T.Run([](Pc& P) {
    EXPECT_EQ(P.Console.ReadKey(), 'a');
    P.Console.ReadKey();
    ADD_FAILURE() << "the read after the break returned";
  }));
  EXPECT_EQ(support::RowText(M, 3, 1, 2), "^C");
  // Of the three scripted steps, a and the break were taken, which leaves b.
  EXPECT_EQ(T.Front.StepsLeft(), 1u);  // keys not yet typed stay untyped
}

TEST_F(ConsoleBreak, AtTheNextTextOutputComesBeforeTheText) {
  M.Keyboard.BreakPending = true;
  ExpectBreakEnd(T.Run([](Pc& P) { P.Console.Write("hello"); }));
  // The three blanks after the echo show that no part of the text was written.
  EXPECT_EQ(support::RowText(M, 3, 1, 5), "^C   ");
}

TEST_F(ConsoleBreak, KeyPressedOnlyReportsIt) {
  T.Front.Script("<Ctrl+Break>");
  // Polling moves the break from the script into the pending state and reports a key, but the run
  // goes on; the later ReadKey is what ends it.
  EXPECT_EQ(T.Run([](Pc& P) { EXPECT_TRUE(P.Console.KeyPressed()); }).Ended, false);
  EXPECT_TRUE(M.Keyboard.BreakPending);
  ExpectBreakEnd(T.Run([](Pc& P) { P.Console.ReadKey(); }));
}

TEST(HeadlessRun, PollingForKeysWithAnEmptyScriptEndsAfterTenVirtualMinutes) {
  support::MachineUnderTest T;
  T.M.Console.Init();
  const support::RunOutcome R = T.Run([](Pc& M) {
    while (!M.Console.KeyPressed()) M.Console.Delay(66);  // automatic scrolling
  });
  EXPECT_TRUE(R.Ended);
  EXPECT_EQ(R.Reason, EndReason::ScriptExhausted);
  // Time passes in steps of 66 ms, so the end may overshoot 600000 ms by part of a step: 9091
  // delays make 600006. The 100 ms margin covers that.
  EXPECT_GE(T.Front.NowMs(), 10u * 60 * 1000);
  EXPECT_LT(T.Front.NowMs(), 10u * 60 * 1000 + 100);
}

TEST(HeadlessRun, AKeyWaitWithAnEmptyScriptEndsAtOnce) {
  support::MachineUnderTest T;
  T.M.Console.Init();
  T.Front.Script("<wait 250>a");
  const support::RunOutcome R = T.Run([](Pc& M) {
    EXPECT_EQ(M.Console.ReadKey(), 'a');
    M.Console.ReadKey();
  });
  EXPECT_TRUE(R.Ended);
  // A break also exits with 255, so the reason is what tells the two endings apart.
  EXPECT_EQ(R.ExitCode, 255);
  EXPECT_EQ(R.Reason, EndReason::ScriptExhausted);
  // Only the scripted wait has passed: the read on the empty script ends without adding time.
  EXPECT_EQ(T.Front.NowMs(), 250u);
}

}  // namespace
}  // namespace platform
