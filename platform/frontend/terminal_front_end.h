// The front end on a host terminal: the 80-column screen at the terminal's top
// left on the alternate screen, host keys as BIOS key words, and the terminal put back on
// every way out. One at a time per process; it uses standard input and output.
//
// Keys come raw: Ctrl+S and Ctrl+Q are keys, Ctrl+C is Ctrl+Break, and Ctrl+Z is a key
// too (26); a SIGTSTP from outside suspends and SIGCONT repaints. Pastes come bracketed,
// as pasted characters. A mouse report makes no key and turns the reports off. A hang-up
// or SIGTERM is an end request at the next key wait. A terminal smaller than the screen
// shows a notice instead, and keys typed meanwhile are dropped, all but Ctrl+Break.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/front_end.h"

namespace platform {

class TerminalFrontEnd final : public FrontEnd {
 public:
  // Takes the terminal on standard input and output. Null, with a message for the
  // reader in Error, when they are no terminal or its type is unknown.
  static std::unique_ptr<TerminalFrontEnd> Open(std::string& Error);
  ~TerminalFrontEnd() override;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  // The most text rows of 25, 43 and 50 that fit a terminal of Lines lines (25 when
  // even that does not fit: the too-small notice shows then).
  static uint8_t RowsFor(int Lines);
  // RowsFor the terminal on standard output as it is now; 25 when it has no size.
  static uint8_t FittingRows();

  void Present(const ScreenImage& Image) override;
  KeyResult NextKey(int TimeoutMs, uint16_t& KeyWord) override;
  void Pause(uint32_t Ms) override;
  uint64_t NowMs() override;
  // HandOver leaves the alternate screen for the normal one in the shell's modes, for a child that
  // shares the terminal; what is presented meanwhile is kept and shown on TakeBack, which
  // takes the terminal again and repaints it whole.
  void HandOver() override;
  void TakeBack() override;
  // Puts back the rendition and the modes the program relies on, whatever the child left.
  void ChildReturned() override;
  void Beep() override;
  EndReason ClosedReason() const override { return EndReason::HostClosed; }
  // A hang-up or a terminate signal: 128 and its number; a terminal that went away
  // without a signal counts as a hang-up.
  uint8_t EndRequestCode() const override;
  ScreenImage KeptImage() const override;

  // Gives the terminal back for good (also run by the destructor and at exit).
  void Shutdown();

 private:
  struct State;
  TerminalFrontEnd();
  bool Start(std::string& Error);

  std::unique_ptr<State> S_;
};

}  // namespace platform
