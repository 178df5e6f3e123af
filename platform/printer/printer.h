// The printer on LPT1: BIOS status (INT 17h) and the DOS device that writes to the host
// file or device the profile names. With no target the printer is not ready. The target
// is truncated at the first open of a run and written on from there; later opens append.
// A pipe or character device never holds the program up: one that cannot take bytes now
// reads as busy, and a write it leaves waiting past the stall limit fails.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class Pc;

// Status bytes of INT 17h. Ready is the only one that passes (AH and B8h) = 90h.
namespace PrinterStatus {
constexpr uint8_t Ready = 0x90;         // not busy, selected
constexpr uint8_t NotConnected = 0x30;  // no target: busy, paper out
constexpr uint8_t Busy = 0x10;          // selected, busy: a pipe or device full for now
constexpr uint8_t IoError = 0x08;       // target not writable (a pipe without its reader),
                                        // or the last write failed
constexpr uint8_t TimeOut = 0x01;       // added by INT 17h 00h when the character was lost
}  // namespace PrinterStatus

class Printer {
 public:
  explicit Printer(Pc& M) : M_(M) {}
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // A target is set, can be opened for writing, takes bytes now, and the last write did
  // not fail.
  bool Ready();
  // Opens the target (the first open truncates it); opens nest, each Close undoing one.
  // A pipe or device stays open once opened, so its reader never sees the stream end.
  bool Open();
  bool IsOpen() const { return Fd_ >= 0; }
  // False on a failed or short write (a full device, no target, not open), and on a pipe
  // or device that took nothing for the stall limit. After such a stall the next writes
  // fail at once until the target takes bytes again.
  bool Write(const void* Data, size_t Count);
  void Close();
  // The INT 17h status byte.
  uint8_t Status();

  void SetStallLimitMs(uint32_t Ms) { StallLimitMs_ = Ms; }

 private:
  bool Openable() const;
  bool OpenTarget();
  uint8_t StreamStatus() const;

  Pc& M_;
  int Fd_ = -1;
  int Opens_ = 0;
  bool Started_ = false;      // the target has been opened (and truncated) in this run
  bool WriteFailed_ = false;  // cleared by the next good write
  bool Stream_ = false;       // the open target is a pipe or a character device
  bool Pipe_ = false;         // ... a pipe, whose state poll tells in full
  bool Stalled_ = false;      // the last write gave up waiting; cleared when bytes go
  uint32_t StallLimitMs_ = 3000;
};

}  // namespace platform
