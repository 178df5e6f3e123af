// The front end for tests: keys come from a script, time is a virtual clock that moves only
// through Pause and the script's waits, and every presented screen is kept for inspection.
// NextKey never blocks; a script that has run dry closes the run (ScriptExhausted).
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/core/front_end.h"

namespace platform {

// A copy of the last screen handed to Present.
struct PresentedScreen {
  std::vector<uint8_t> Cells;  // 160 bytes per row
  uint8_t Rows = 0;
  uint8_t CursorColumn = 0;  // 0-based
  uint8_t CursorRow = 0;
  bool CursorVisible = false;
  bool BrightBackgrounds = false;
  bool Monochrome = false;
  ScreenImage Image() const;  // a view of this copy, valid while it lives unchanged
};

class HeadlessFrontEnd final : public FrontEnd {
 public:
  // Script building; each call appends to the script and returns *this for chaining.
  HeadlessFrontEnd& Key(uint16_t KeyWord);
  // Types UTF-8 text: each character as the key word of its code page 437 code (throws
  // std::invalid_argument for a character that has none).
  HeadlessFrontEnd& Type(std::string_view Utf8Text);
  // A named key ("Enter", "Alt+X", "Shift+F5"; see headless_key_names.h); throws
  // std::invalid_argument for an unknown name.
  HeadlessFrontEnd& Press(std::string_view Name);
  // Pastes UTF-8 text: each character as its key word marked pasted, line ends and other
  // control characters included, as a terminal's bracketed paste delivers them.
  HeadlessFrontEnd& Paste(std::string_view Utf8Text);
  // Lets Ms milliseconds of virtual time pass before the next key comes.
  HeadlessFrontEnd& Wait(uint32_t Ms);
  // The host asks the program to end with ExitCode (129 a hang-up, 143 a terminate
  // signal) when the script gets here, or at once; the request then stands.
  HeadlessFrontEnd& EndRequest(uint8_t ExitCode);
  void RequestEndNow(uint8_t ExitCode) { EndCode_ = ExitCode; }
  // A script as text: characters are typed, "<Name>" presses a named key, "<wait N>" waits
  // N milliseconds, "<lt>" types "<". Throws std::invalid_argument on a bad "<...>".
  HeadlessFrontEnd& Script(std::string_view Text);

  bool ScriptDone() const { return Steps_.empty(); }
  size_t StepsLeft() const { return Steps_.size(); }

  // Guards that end a run whose script has run dry although the program never waits
  // without a limit: virtual time since the last step, and polls in a row (NextKey with
  // timeout 0) while no time passes. A poll run that long while a wait is pending lets
  // the wait pass, since the program is busy waiting for the key.
  uint64_t DryLimitMs = 10 * 60 * 1000;
  uint32_t BusyPollLimit = 100000;

  // FrontEnd.
  void Present(const ScreenImage& Image) override;
  KeyResult NextKey(int TimeoutMs, uint16_t& KeyWord) override;
  void Pause(uint32_t Ms) override;
  uint64_t NowMs() override { return Now_; }
  void HandOver() override { ++HandOvers_; }
  void TakeBack() override { ++TakeBacks_; }
  void Beep() override { ++Beeps_; }
  EndReason ClosedReason() const override { return EndReason::ScriptExhausted; }
  uint8_t EndRequestCode() const override { return EndCode_; }
  ScreenImage KeptImage() const override;

  // What the program did.
  uint32_t PresentCount() const { return Presents_; }
  const PresentedScreen& LastPresented() const { return Last_; }
  uint32_t BeepCount() const { return Beeps_; }
  uint32_t HandOverCount() const { return HandOvers_; }
  uint32_t TakeBackCount() const { return TakeBacks_; }
  uint32_t KeysDelivered() const { return KeysDelivered_; }
  bool Closed() const { return Closed_; }

 private:
  enum class StepKind : uint8_t { Key, Pasted, Wait, End };
  struct Step {
    StepKind Kind = StepKind::Key;
    uint16_t KeyWord = 0;  // for a key; the exit code for an end request
    uint32_t WaitMs = 0;   // still to pass, for a wait
    bool IsWait() const { return Kind == StepKind::Wait; }
  };
  void Append(Step S);
  // Moves the clock on; the time consumes the waits at the head of the script.
  void Advance(uint64_t Ms);
  void NoteIfDry();
  KeyResult Close();

  std::deque<Step> Steps_;
  uint64_t Now_ = 0;
  uint64_t DrySince_ = 0;
  uint32_t BusyPolls_ = 0;
  bool Closed_ = false;
  uint8_t EndCode_ = 0;  // a standing end request
  PresentedScreen Last_;
  uint32_t Presents_ = 0, Beeps_ = 0, HandOvers_ = 0, TakeBacks_ = 0, KeysDelivered_ = 0;
};

}  // namespace platform
