// The exit-handler chain and the normal end.
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "tests/platform/dos_test_machine.h"

namespace platform::testing {
namespace {

// Handlers are plain function pointers, so what they do is kept here.
std::vector<std::string> Calls;
// Holds what ExitProc contained before FirstHandler was installed. A handler keeps the chain going
// by putting that value back when it runs.
ExitHandler SavedByFirst = nullptr;
ExitHandler SavedBySecond = nullptr;
uint8_t CodeSeen = 0;

void FirstHandler(Pc& M) {
  M.Rt.ExitProc = SavedByFirst;
  Calls.push_back("first");
}
void SecondHandler(Pc& M) {
  M.Rt.ExitProc = SavedBySecond;
  CodeSeen = M.Rt.ExitCode;
  Calls.push_back("second");
}
// Leaves ExitProc alone. The chain ends here only if Halt has emptied ExitProc before the call;
// otherwise this handler would run again and again.
void ForgetfulHandler(Pc&) {
  Calls.push_back("forgetful");
}

class RuntimeExit : public DosMachine {
 public:
  // The records are globals that outlive a test, so each test has to start by clearing them.
  RuntimeExit() {
    Calls.clear();
    CodeSeen = 0;
  }
  // Halt ends by throwing ProcessEnd, which stands for the end of the program. The catch turns it
  // into the exit code, and a Halt that returns is recorded as a failure.
  uint8_t HaltWith(uint8_t Code) {
    try {
      M->Rt.Halt(Code);
    } catch (const ProcessEnd& E) {
      EXPECT_EQ(E.Reason, EndReason::Normal);
      return E.ExitCode;
    }
    ADD_FAILURE() << "Halt returned";
    return 0;
  }
};

TEST_F(RuntimeExit, HandlersRunLastJoinedFirstUntilNoneIsLeft) {
  Runtime& Rt = M->Rt;
  // Each handler saves the old pointer before it replaces it, so the chain runs from second to
  // first to the original null.
  SavedByFirst = Rt.ExitProc;
  Rt.ExitProc = FirstHandler;
  SavedBySecond = Rt.ExitProc;
  Rt.ExitProc = SecondHandler;
  EXPECT_EQ(HaltWith(7), 7);
  EXPECT_EQ(Calls, (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(CodeSeen, 7) << "handlers see the exit code";
  EXPECT_EQ(Rt.ExitProc, nullptr);
}

TEST_F(RuntimeExit, AHandlerThatPutsNothingBackEndsTheChain) {
  Runtime& Rt = M->Rt;
  SavedByFirst = nullptr;
  Rt.ExitProc = FirstHandler;
  Rt.ExitProc = ForgetfulHandler;  // replaced the first without keeping it
  EXPECT_EQ(HaltWith(0), 0);
  EXPECT_EQ(Calls, (std::vector<std::string>{"forgetful"}));
}

TEST_F(RuntimeExit, TheEndClosesTheProgramsFiles) {
  uint16_t Handle = 0;
  ASSERT_EQ(M->DosServices.Create("OPEN.TXT", 0, Handle), 0);
  HaltWith(255);
  // The handle must already be gone after Halt, so closing it again reports an invalid handle.
  EXPECT_EQ(M->DosServices.Close(Handle), DosError::InvalidHandle);
}

}  // namespace
}  // namespace platform::testing
