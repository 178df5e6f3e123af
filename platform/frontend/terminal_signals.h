// Signal handling for the terminal front end. Every way out through a signal puts the
// terminal back (leave sequences written, the saved modes set) with async-signal-safe
// calls only; suspension and resumption, resizes, hang-ups and terminate signals are passed
// on to the main loop through flags and a wake-up pipe. One terminal at a time: the state is per
// process.
#pragma once

#include <termios.h>

#include <cstddef>
#include <string_view>

namespace platform::terminal {

struct TerminalModes {
  int Fd = -1;
  termios Shell{};    // the modes before the program took the terminal
  termios Program{};  // the program's raw modes
};

// Installs the handlers (before the terminal is taken). Signals that
// were ignored at start (SIGHUP, SIGINT, SIGQUIT under nohup) stay ignored; SIGPIPE and
// SIGXFSZ are ignored, so such writes fail as writes. False when the wake-up pipe cannot
// be made.
bool InstallSignalHandlers();
// Puts the previous handlers back.
void RemoveSignalHandlers();

// What the handlers restore and re-establish; set once the program has the terminal. Leave is
// written when the terminal is given back, Enter when it is taken again after a stop.
void SetTerminalModes(const TerminalModes& Modes, std::string_view Leave, std::string_view Enter);
// Who holds the terminal. While a child holds it, SIGINT and SIGQUIT from its keys do not
// end the program (the child has them), and nothing is restored on a signal.
enum class TerminalState { Released, Held, HandedOver };
void SetTerminalState(TerminalState Now);

// Async-signal-safe: leave sequences and shell modes, when the program holds the terminal.
void RestoreTerminalNow();

// Writes all of Data, retrying interrupted writes; a dead terminal ends it quietly.
// Async-signal-safe.
void WriteAll(int Fd, const char* Data, size_t Length);

// The first SIGHUP or SIGTERM since the handlers were installed, 0 for none. The handler
// only notes it (and wakes the pipe); the key wait ends the program.
int EndRequestSignal();

// The read end of the wake-up pipe; readable after a resize, a resumption or an end request.
int WakeFd();
// Empties the wake-up pipe and takes the flags the handlers set.
struct SignalEvents {
  bool Resized = false;
  bool Resumed = false;
};
SignalEvents TakeSignalEvents();
// A key read that blocks without poll: between BeginKeyRead and EndKeyRead a handler
// that would wake the pipe makes the read return at once instead. BeginKeyRead is false
// when something is already pending (then no read); EndKeyRead is true when a handler
// woke the read, so a read of nothing is not the end of the input.
bool BeginKeyRead();
bool EndKeyRead();
// Whether the handlers set a flag that TakeSignalEvents would take, without a system call.
bool SignalEventsPending();

}  // namespace platform::terminal
