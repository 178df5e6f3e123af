// The one seam between the simulated PC and whoever shows it. The terminal front end and
// the headless test front end implement it; nothing outside platform/ knows which runs.
#pragma once

#include <cstdint>

namespace platform {

// A snapshot of what the display shows: 80 columns of (character, attribute) cells.
struct ScreenImage {
  const uint8_t* Cells = nullptr;  // 160 bytes per row, character then attribute
  uint8_t Rows = 25;
  uint8_t CursorColumn = 0;  // 0-based
  uint8_t CursorRow = 0;     // 0-based
  bool CursorVisible = false;
  bool BrightBackgrounds = false;  // attribute bit 7 is a bright background, not blink
  bool Monochrome = false;         // render with the monochrome display's rules
};

enum class KeyResult : uint8_t {
  Key,           // a key word was delivered
  Pasted,        // a character of pasted text was delivered: typed text, never a command
  Timeout,       // none came in time
  Closed,        // the host side is gone (a test script that ran dry)
  EndRequested,  // the host asks the program to end (a hang-up, a terminate signal)
};

enum class EndReason : uint8_t {
  Normal,           // the program ended with an exit code
  ScriptExhausted,  // headless: the key script ran dry while the program waited
  HostClosed,       // terminal: the host terminal went away
};

// BIOS keyboard word for Ctrl+Break, as the keyboard interrupt stores it.
constexpr uint16_t BreakKeyWord = 0x0000;

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Shows the screen; called when the program waits for a key or pauses, never per cell.
  virtual void Present(const ScreenImage& Image) = 0;
  // Waits up to TimeoutMs (negative: no limit) for a key word (scan code high, character low).
  virtual KeyResult NextKey(int TimeoutMs, uint16_t& KeyWord) = 0;
  // Lets Ms milliseconds pass; keys typed meanwhile stay queued for NextKey.
  virtual void Pause(uint32_t Ms) = 0;
  // Milliseconds since an arbitrary start; the headless clock only moves through Pause.
  virtual uint64_t NowMs() = 0;
  // The terminal goes to a child program and comes back.
  virtual void HandOver() = 0;
  virtual void TakeBack() = 0;
  // A child program has ended; the terminal may still be handed over (a shell-out).
  virtual void ChildReturned() {}
  // Sounds the bell (BEL written to the console).
  virtual void Beep() {}
  // Why NextKey answered Closed.
  virtual EndReason ClosedReason() const { return EndReason::HostClosed; }
  // The exit code the host asked for once NextKey has answered EndRequested: 128 and the
  // signal's number. The request stands until the program ends.
  virtual uint8_t EndRequestCode() const { return 0; }
  // The last image presented, when the front end keeps a copy of its cells (to show it
  // again); without cells when it keeps none.
  virtual ScreenImage KeptImage() const { return {}; }
};

}  // namespace platform
