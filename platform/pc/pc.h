// The whole simulated PC: memory, the display and keyboard hardware state, the interrupt
// and port tables, and the services built on them. A test makes a fresh Pc per case; no
// state lives outside it. The program ends by EndProcess, which unwinds to the runner.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>

#include "platform/console/console_driver.h"
#include "platform/core/front_end.h"
#include "platform/core/memory.h"
#include "platform/core/profile.h"
#include "platform/core/registers.h"
#include "platform/dos/dos.h"
#include "platform/ems/ems.h"
#include "platform/machine/program_block.h"
#include "platform/printer/printer.h"
#include "platform/runtime/runtime.h"

namespace platform {

class Pc;
using InterruptHandler = void (*)(Pc&, Registers&);
// The program's answer to the host's request to end: it ends the program as its own quit
// does, with ExitCode.
using EndRequestHandler = std::function<void(Pc&, uint8_t ExitCode)>;
using PortReader = uint8_t (*)(Pc&, uint16_t Port);
using PortWriter = void (*)(Pc&, uint16_t Port, uint8_t Value);

// Display hardware and the BIOS video data the services keep.
struct VideoHardware {
  uint8_t Mode = 3;   // BIOS video mode
  uint8_t Rows = 25;  // text rows of the current mode
  bool Font8x8 = false;
  uint8_t ActivePage = 0;
  struct CursorPosition {
    uint8_t Column = 0;  // 0-based
    uint8_t Row = 0;
  };
  std::array<CursorPosition, 8> Cursor{};
  uint8_t CursorStart = 6;        // CH of the cursor type; bit 5 switches the cursor off
  uint8_t CursorEnd = 7;          // CL of the cursor type
  bool BlinkEnabled = true;       // attribute bit 7 blinks (else: bright background)
  uint8_t CgaModeControl = 0x29;  // last value written to port 3D8h
  uint32_t StatusReads = 0;       // drives the moving bits of port 3DAh
};

// The BIOS keyboard buffer of key words (scan code high byte, character low byte).
struct KeyboardBuffer {
  std::deque<uint16_t> Words;
  bool BreakPending = false;  // Ctrl+Break seen, not yet acted on
  // Set by the program while it reads a line of typed text: only then do pasted
  // characters go into the buffer, and only printable ones. Anywhere else a paste would
  // act as commands or answers, so it is dropped.
  bool TakesPastedText = false;
};

// Thrown by EndProcess and caught by the runner: the program's end, never an error.
struct ProcessEnd {
  uint8_t ExitCode = 0;
  EndReason Reason = EndReason::Normal;
};

class Pc {
 public:
  Pc(FrontEnd& Front, MachineProfile Profile = {});
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  Memory Mem;
  MachineProfile Profile;
  FrontEnd& Front;
  VideoHardware Video;
  KeyboardBuffer Keyboard;
  bool InterruptsEnabled = true;
  uint32_t IdleCalls = 0;  // INT 28h calls so far
  // Called once when the host asks the program to end; without one, or should it return,
  // the normal end runs (the exit handlers, then DOS) with the host's exit code.
  EndRequestHandler EndRequestProc = nullptr;

  // Services, each owning its own state.
  ProgramBlock Program;
  Dos DosServices;
  Runtime Rt;
  ConsoleDriver Console;
  Ems EmsServices;
  Printer Lpt1;

  void Interrupt(uint8_t Vector, Registers& R);
  void SetInterruptHandler(uint8_t Vector, InterruptHandler Handler);
  InterruptHandler GetInterruptHandler(uint8_t Vector) const { return Handlers_[Vector]; }

  uint8_t PortIn(uint16_t Port);
  void PortOut(uint16_t Port, uint8_t Value);
  void SetPortHandlers(uint16_t Port, PortReader Reader, PortWriter Writer);

  void DisableInterrupts() { InterruptsEnabled = false; }
  void EnableInterrupts() { InterruptsEnabled = true; }

  // B000h in video mode 7, else B800h.
  Segment VideoSegment() const;
  ScreenImage Screen() const;
  // Hands the current screen to the front end.
  void Present();
  // When the keyboard buffer is empty, waits up to TimeoutMs (negative: until one comes)
  // for one key from the front end. True when a key is buffered. A closed front end ends
  // the process (exit code 255) once the buffer is empty; a host's end request ends the
  // program through EndRequestProc.
  bool FillKeyboard(int TimeoutMs);

  [[noreturn]] void EndOnRequest(uint8_t ExitCode);
  [[noreturn]] void EndProcess(uint8_t ExitCode, EndReason Reason = EndReason::Normal);

 private:
  std::array<InterruptHandler, 256> Handlers_{};
  std::map<uint16_t, std::pair<PortReader, PortWriter>> Ports_;
};

// Each service room installs its handlers and ports into a fresh Pc.
void InstallBios(Pc& M);
void InstallDos(Pc& M);
void InstallEms(Pc& M);

}  // namespace platform
