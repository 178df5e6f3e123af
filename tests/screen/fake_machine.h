// A fresh simulated PC for screen tests, with the headless front end and fake INT 10h,
// 11h and 28h handlers and CGA ports that answer as one display row says and record what
// the code under test asked. The fakes reach their state through one pointer
// that the fixture sets for the length of a test.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/frontend/headless_front_end.h"
#include "platform/pc/pc.h"
#include "screen/screen.h"

namespace screen::test {

// What the fake video BIOS answers. A function the row lacks leaves the registers alone.
struct DisplayRow {
  uint8_t Mode = 3;
  int CombinationCode = 0x08;   // INT 10h 1A00h: BL; -1 when the function is missing
  bool EgaInfo = true;          // INT 10h 12h/10h answers
  uint8_t EgaMonitor = 0;       // its BH: 0 colour, else monochrome
  bool StateSize = true;        // INT 10h 1C00h answers
  bool Addressing = true;       // INT 10h 1200h/32h answers
  uint16_t Equipment = 0x0020;  // INT 11h; bits 4 and 5 the initial video mode
};

struct VideoCall {
  uint16_t AX, BX, CX;
};

struct FakeState {
  DisplayRow Row;
  std::vector<VideoCall> VideoCalls;  // every INT 10h call, as made
  int IdleCalls = 0;                  // INT 28h
  // Port 3DAh answers these values in turn, then the last one again (for a while).
  std::vector<uint8_t> Status{0x09};
  size_t StatusReads = 0;
  std::vector<bool> InterruptsAtRead;      // Pc::InterruptsEnabled at each status read
  std::vector<uint8_t> ModeControlWrites;  // port 3D8h
  // Per status read: the character byte of the watched cell, to see when a store lands.
  platform::FarPtr Watched{};
  std::vector<uint8_t> WatchedAtRead;
};

// A fresh Pc per test with the fakes installed.
class FakeMachine {
 public:
  explicit FakeMachine(DisplayRow Row = {});
  ~FakeMachine();
  FakeMachine(const FakeMachine&) = delete;
  FakeMachine& operator=(const FakeMachine&) = delete;

  // Runs the three start-up steps of the screen layer in their order.
  void InitScreen();
  // Loads an empty program, which lays out the heap the windows are saved on.
  void LoadProgram();
  // The status port reads as Values in turn (the last repeats); counters start again.
  void SetStatusSequence(std::vector<uint8_t> Values);

  // Video memory from (X, Y) as UTF-8 glyphs, Count cells.
  std::string Text(int X, int Y, int Count) const;
  uint8_t Char(int X, int Y) const;
  uint8_t Attr(int X, int Y) const;
  // Every byte of the visible 80 x 25 screen, for before/after comparisons.
  std::vector<uint8_t> Cells() const;
  // Fills the screen with a pattern that differs in every cell.
  void PaintPattern();

  platform::HeadlessFrontEnd Front;
  FakeState Fake;
  std::unique_ptr<platform::Pc> M;
  std::unique_ptr<screen::Screen> S;
};

}  // namespace screen::test
