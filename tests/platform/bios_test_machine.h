// A scripted front end and a fresh Pc for the BIOS, printer and machine tests: keys come
// from a queue, and an empty queue closes the host side as a finished script does.
#pragma once

#include <deque>
#include <vector>

#include "platform/core/front_end.h"
#include "platform/pc/pc.h"

namespace platform::testing {

class ScriptedFrontEnd : public FrontEnd {
 public:
  std::deque<uint16_t> Keys;
  int Presents = 0;
  std::vector<int> Timeouts;  // of every NextKey call

  void Present(const ScreenImage&) override { ++Presents; }
  KeyResult NextKey(int TimeoutMs, uint16_t& KeyWord) override {
    Timeouts.push_back(TimeoutMs);
    if (Keys.empty()) return KeyResult::Closed;
    KeyWord = Keys.front();
    Keys.pop_front();
    return KeyResult::Key;
  }
  void Pause(uint32_t) override {}
  uint64_t NowMs() override { return 0; }
  void HandOver() override {}
  void TakeBack() override {}
  EndReason ClosedReason() const override { return EndReason::ScriptExhausted; }
};

inline MachineProfile ProfileFor(DisplayProfile Display, uint8_t Rows = 25) {
  MachineProfile P;
  P.Display = Display;
  P.StartRows = Rows;
  return P;
}

struct Machine {
  explicit Machine(MachineProfile Profile = {}) : M(Front, std::move(Profile)) {}
  explicit Machine(DisplayProfile Display, uint8_t Rows = 25)
      : Machine(ProfileFor(Display, Rows)) {}

  Registers Video(uint16_t AX, uint16_t BX = 0, uint16_t CX = 0, uint16_t DX = 0) {
    Registers R;
    R.AX = AX;
    R.BX = BX;
    R.CX = CX;
    R.DX = DX;
    M.Interrupt(0x10, R);
    return R;
  }

  ScriptedFrontEnd Front;
  Pc M;
};

inline bool SameRegisters(const Registers& A, const Registers& B) {
  return A.AX == B.AX && A.BX == B.BX && A.CX == B.CX && A.DX == B.DX && A.SI == B.SI &&
         A.DI == B.DI && A.BP == B.BP && A.DS == B.DS && A.ES == B.ES && A.Flags == B.Flags;
}

}  // namespace platform::testing
