// The handlers run with nothing but write, tcsetattr, sigaction, sigprocmask and raise.
// Their state is fixed-size and filled in before the handlers can need it; the strings
// are only changed while no signal of ours is being handled.
#include "platform/frontend/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace platform::terminal {

namespace {

constexpr size_t SequenceCapacity = 512;

struct HandlerState {
  TerminalModes Modes;
  std::array<char, SequenceCapacity> Leave{};
  size_t LeaveLength = 0;
  std::array<char, SequenceCapacity> Enter{};
  size_t EnterLength = 0;
  int WakeRead = -1;
  int WakeWrite = -1;
  volatile sig_atomic_t Active = 0;      // the program holds the terminal
  volatile sig_atomic_t HandedOver = 0;  // a child holds it
  volatile sig_atomic_t Suspended = 0;
  volatile sig_atomic_t Resized = 0;
  volatile sig_atomic_t Resumed = 0;
  volatile sig_atomic_t EndSignal = 0;  // the first hang-up or terminate signal
  volatile sig_atomic_t InKeyRead = 0;  // the main loop is at or in a blocking key read
  volatile sig_atomic_t Nudged = 0;     // a handler made that read return at once
  bool Installed = false;
};
HandlerState State;

// Signals whose default ends the process: they end it after the terminal is put back,
// those that mean a crash on the alternate signal stack. The real-time signals from
// SIGRTMIN up end it too.
constexpr std::array<int, 11> EndingSignals = {SIGINT,  SIGQUIT,   SIGUSR1,  SIGUSR2,
                                               SIGALRM, SIGVTALRM, SIGPROF,  SIGXCPU,
                                               SIGIO,   SIGPWR,    SIGSTKFLT};
constexpr std::array<int, 7> CrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL,
                                             SIGABRT, SIGSYS, SIGTRAP};
// A write to a pipe nobody reads or past the file size limit fails as a write; the
// program reports it as it reports any failed write.
constexpr std::array<int, 2> IgnoredSignals = {SIGPIPE, SIGXFSZ};
constexpr int SignalLimit = 65;
std::array<struct sigaction, SignalLimit> Previous{};
std::array<bool, SignalLimit> Taken{};

// An alternate stack, so a crash from stack overflow still restores the terminal.
alignas(16) std::array<char, 64 * 1024> AltStack;
bool AltStackOurs = false;

// A blocking read of the terminal is woken by making its minimum zero: a read already
// waiting is restarted after the handler and ends at once, as does one about to begin.
void NudgeKeyRead() {
  if (!State.InKeyRead || !State.Active || State.Suspended) return;
  termios Now = State.Modes.Program;
  Now.c_cc[VMIN] = 0;
  Now.c_cc[VTIME] = 0;
  if (tcsetattr(State.Modes.Fd, TCSANOW, &Now) == 0) State.Nudged = 1;
}

void Wake() {
  NudgeKeyRead();
  if (State.WakeWrite < 0) return;
  const char Byte = 1;
  [[maybe_unused]] const ssize_t N = write(State.WakeWrite, &Byte, 1);  // full pipe: awake
}

void LeaveTerminal() {
  WriteAll(State.Modes.Fd, State.Leave.data(), State.LeaveLength);
  tcsetattr(State.Modes.Fd, TCSANOW, &State.Modes.Shell);
}

void ReenterTerminal() {
  if (!State.Active) return;
  tcsetattr(State.Modes.Fd, TCSANOW, &State.Modes.Program);
  if (State.Suspended) WriteAll(State.Modes.Fd, State.Enter.data(), State.EnterLength);
  State.Suspended = 0;
  State.Resumed = 1;
  Wake();
}

[[noreturn]] void RaiseDefault(int Signal) {
  signal(Signal, SIG_DFL);
  sigset_t Set;
  sigemptyset(&Set);
  sigaddset(&Set, Signal);
  sigprocmask(SIG_UNBLOCK, &Set, nullptr);
  raise(Signal);
  _exit(128 + Signal);  // a signal whose default does not end the process
}

void OnEndingSignal(int Signal) {
  // The terminal's interrupt keys while a child runs are the child's business.
  if (State.HandedOver && (Signal == SIGINT || Signal == SIGQUIT)) return;
  if (State.Active && !State.Suspended) LeaveTerminal();
  RaiseDefault(Signal);
}

// A hang-up or a terminate signal ends the program the way its own quit does; that is for
// the key wait to do, outside the handler.
void OnEndRequest(int Signal) {
  const int SavedErrno = errno;
  if (State.EndSignal == 0) State.EndSignal = Signal;
  Wake();
  errno = SavedErrno;
}

void OnStop(int) {
  const int SavedErrno = errno;
  if (State.Active && !State.Suspended) {
    LeaveTerminal();
    State.Suspended = 1;
  }
  struct sigaction Ours {};
  sigaction(SIGTSTP, nullptr, &Ours);
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  sigset_t Set;
  sigemptyset(&Set);
  sigaddset(&Set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &Set, nullptr);  // the stop happens here
  sigprocmask(SIG_BLOCK, &Set, nullptr);
  sigaction(SIGTSTP, &Ours, nullptr);
  ReenterTerminal();
  errno = SavedErrno;
}

void OnContinue(int) {
  const int SavedErrno = errno;
  ReenterTerminal();  // also after a stop we did not see (SIGSTOP)
  errno = SavedErrno;
}

void OnResize(int) {
  const int SavedErrno = errno;
  State.Resized = 1;
  Wake();
  errno = SavedErrno;
}

void Take(int Signal, void (*Handler)(int), int Flags, bool KeepIgnored) {
  struct sigaction Old {};
  sigaction(Signal, nullptr, &Old);
  if (KeepIgnored && Old.sa_handler == SIG_IGN) return;
  struct sigaction New {};
  New.sa_handler = Handler;  // SIG_IGN too
  sigemptyset(&New.sa_mask);
  New.sa_flags = Flags;
  if (sigaction(Signal, &New, &Previous[Signal]) == 0) Taken[Signal] = true;
}

void SetAltStack() {
  stack_t Current{};
  if (sigaltstack(nullptr, &Current) != 0 || !(Current.ss_flags & SS_DISABLE)) return;
  stack_t Ours{};
  Ours.ss_sp = AltStack.data();
  Ours.ss_size = AltStack.size();
  AltStackOurs = sigaltstack(&Ours, nullptr) == 0;
}

size_t CopySequence(std::array<char, SequenceCapacity>& To, std::string_view From) {
  const size_t Length = std::min(From.size(), To.size());
  std::memcpy(To.data(), From.data(), Length);
  return Length;
}

}  // namespace

bool InstallSignalHandlers() {
  if (State.Installed) return true;
  int Pipe[2];
  if (pipe2(Pipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  State.WakeRead = Pipe[0];
  State.WakeWrite = Pipe[1];
  SetAltStack();
  State.EndSignal = 0;
  State.Resized = 0;
  State.Resumed = 0;
  State.Nudged = 0;
  State.InKeyRead = 0;
  Take(SIGTERM, OnEndRequest, SA_RESTART, false);
  Take(SIGHUP, OnEndRequest, SA_RESTART, true);
  for (int S : EndingSignals) Take(S, OnEndingSignal, SA_RESTART, true);
  for (int S = SIGRTMIN; S <= SIGRTMAX && S < SignalLimit; ++S) {
    Take(S, OnEndingSignal, SA_RESTART, true);
  }
  for (int S : CrashSignals) Take(S, OnEndingSignal, SA_ONSTACK | SA_RESETHAND, false);
  for (int S : IgnoredSignals) Take(S, SIG_IGN, 0, false);
  Take(SIGTSTP, OnStop, SA_RESTART, true);
  Take(SIGCONT, OnContinue, SA_RESTART, false);
  Take(SIGWINCH, OnResize, SA_RESTART, false);
  State.Installed = true;
  return true;
}

void RemoveSignalHandlers() {
  if (!State.Installed) return;
  SetTerminalState(TerminalState::Released);
  for (int S = 0; S < SignalLimit; ++S) {
    if (Taken[S]) sigaction(S, &Previous[S], nullptr);
    Taken[S] = false;
  }
  if (AltStackOurs) {
    stack_t Off{};
    Off.ss_flags = SS_DISABLE;
    sigaltstack(&Off, nullptr);
    AltStackOurs = false;
  }
  close(State.WakeRead);
  close(State.WakeWrite);
  State.WakeRead = State.WakeWrite = -1;
  State.Installed = false;
}

void SetTerminalModes(const TerminalModes& Modes, std::string_view Leave, std::string_view Enter) {
  State.Modes = Modes;
  State.LeaveLength = CopySequence(State.Leave, Leave);
  State.EnterLength = CopySequence(State.Enter, Enter);
}

void SetTerminalState(TerminalState Now) {
  State.Suspended = 0;
  State.Active = Now == TerminalState::Held ? 1 : 0;
  State.HandedOver = Now == TerminalState::HandedOver ? 1 : 0;
}

void RestoreTerminalNow() {
  if (State.Active && !State.Suspended) LeaveTerminal();
}

void WriteAll(int Fd, const char* Data, size_t Length) {
  while (Length > 0) {
    const ssize_t N = write(Fd, Data, Length);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) return;  // a dead terminal: nothing more to do
    Data += N;
    Length -= size_t(N);
  }
}

int EndRequestSignal() {
  return State.EndSignal;
}

int WakeFd() {
  return State.WakeRead;
}

bool BeginKeyRead() {
  State.InKeyRead = 1;
  return State.Resized == 0 && State.Resumed == 0 && State.EndSignal == 0;
}

bool EndKeyRead() {
  State.InKeyRead = 0;
  if (!State.Nudged) return false;
  State.Nudged = 0;
  tcsetattr(State.Modes.Fd, TCSANOW, &State.Modes.Program);
  return true;
}

bool SignalEventsPending() {
  return State.Resized != 0 || State.Resumed != 0;
}

SignalEvents TakeSignalEvents() {
  char Buffer[64];
  while (State.WakeRead >= 0 && read(State.WakeRead, Buffer, sizeof Buffer) > 0) {
  }
  SignalEvents E;
  E.Resized = State.Resized != 0;
  E.Resumed = State.Resumed != 0;
  State.Resized = 0;
  State.Resumed = 0;
  return E;
}

}  // namespace platform::terminal
