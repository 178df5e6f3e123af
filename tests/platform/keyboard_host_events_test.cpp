// What the keyboard makes of the host's events besides keys: pasted characters, taken only
// while the program reads a line of text and only when printable; and the host's request
// to end, answered by the program's handler once, else by the normal end.
#include <gtest/gtest.h>

#include "platform/keyboard/key_words.h"
#include "tests/support/machine_under_test.h"

namespace platform {
namespace {

class HostEvents : public ::testing::Test {
 protected:
  support::MachineUnderTest T;
  Pc& M = T.M;
};

TEST_F(HostEvents, PastedCharactersComeOnlyWhileTheProgramTakesText) {
  T.Front.Paste("ab").Type("c").Paste("d\r\t\x1b").Key(key::Up).Paste("\x7f").Type("e");
  M.Keyboard.TakesPastedText = false;
  EXPECT_EQ(M.Console.ReadKey(), 'c') << "a and b dropped";
  M.Keyboard.TakesPastedText = true;
  EXPECT_EQ(M.Console.ReadKey(), 'd');
  EXPECT_EQ(M.Console.ReadKey(), 0) << "the line end, tab and Esc dropped: Up";
  EXPECT_EQ(M.Console.ReadKey(), 0x48);
  EXPECT_EQ(M.Console.ReadKey(), 'e');
}

TEST_F(HostEvents, APastedCtrlBreakIsNoBreak) {
  T.Front.Paste("\x03").Type("x");
  M.Keyboard.TakesPastedText = true;
  EXPECT_EQ(M.Console.ReadKey(), 'x');
  EXPECT_FALSE(M.Keyboard.BreakPending);
}

// Without a handler of the program's, the normal end runs with the host's code.
TEST_F(HostEvents, AnEndRequestWithoutAHandlerEndsNormally) {
  M.Rt.ExitProc = [](Pc& P) { P.Console.Write("exit handler"); };
  T.Front.Type("a").EndRequest(143).Type("b");
  const support::RunOutcome R = T.Run([](Pc& P) {
    EXPECT_EQ(P.Console.ReadKey(), 'a');
    P.Console.ReadKey();
    ADD_FAILURE() << "the read after the request returned";
  });
  EXPECT_TRUE(R.Ended);
  EXPECT_EQ(R.ExitCode, 143);
  EXPECT_EQ(R.Reason, EndReason::Normal);
  EXPECT_EQ(T.Front.StepsLeft(), 1u);
  EXPECT_EQ(M.Rt.ExitProc, nullptr) << "the exit handlers ran";
}

// The handler runs once; a key wait inside it meets the standing request and ends at once.
TEST_F(HostEvents, TheProgramsHandlerIsAskedOnce) {
  static int Calls;
  Calls = 0;
  M.EndRequestProc = [](Pc& P, uint8_t Code) {
    ++Calls;
    EXPECT_EQ(Code, 129);
    P.Console.KeyPressed();
    ADD_FAILURE() << "the key test inside the handler returned";
  };
  T.Front.EndRequest(129);
  const support::RunOutcome R = T.Run([](Pc& P) { P.Console.KeyPressed(); });
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(R.ExitCode, 129);
  EXPECT_EQ(R.Reason, EndReason::Normal);
}

}  // namespace
}  // namespace platform
