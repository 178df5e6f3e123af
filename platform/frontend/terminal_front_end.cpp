// The terminal front end: the screen writer for the screen, the terminal's bytes read
// directly for the keys (a read, with poll before it when the wait has a limit), so a lone
// Esc, unknown sequences and a hangup are told apart exactly. Screen cell (row, column) is
// terminal cell (row, column), both from 0.
#include "platform/frontend/terminal_front_end.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/frontend/terminal_description.h"
#include "platform/frontend/terminal_input.h"
#include "platform/frontend/terminal_keys.h"
#include "platform/frontend/terminal_notice.h"
#include "platform/frontend/terminal_screen_writer.h"
#include "platform/frontend/terminal_signals.h"
#include "platform/text/cp437.h"

namespace platform {

namespace {

constexpr int ScreenColumns = 80;
constexpr int MaxRows = 50;
constexpr size_t RowBytes = ScreenColumns * 2;
// How long the rest of an escape sequence may take to arrive after its Esc.
constexpr uint64_t EscDelayMs = 40;
constexpr int InFd = STDIN_FILENO;
constexpr int OutFd = STDOUT_FILENO;

TerminalFrontEnd* Live = nullptr;  // the one front end that holds the terminal

void ShutdownAtExit() {
  if (Live != nullptr) Live->Shutdown();
}

void WriteAll(std::string_view Bytes) {
  terminal::WriteAll(OutFd, Bytes.data(), Bytes.size());
}

// The key read's wake-up changes the modes of the output's terminal, so the read may
// block without poll only when the input is that terminal too.
bool SameTerminal(int A, int B) {
  struct stat InA = {}, InB = {};
  return fstat(A, &InA) == 0 && fstat(B, &InB) == 0 && InA.st_rdev == InB.st_rdev;
}

bool TerminalSize(int& Lines, int& Columns) {
  winsize Size{};
  if (ioctl(OutFd, TIOCGWINSZ, &Size) != 0 || Size.ws_row == 0 || Size.ws_col == 0) {
    return false;
  }
  Lines = Size.ws_row;
  Columns = Size.ws_col;
  return true;
}

uint64_t SteadyMs() {
  using namespace std::chrono;
  return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

struct TerminalFrontEnd::State {
  bool Started = false;
  bool Held = false;           // the program has the terminal (not handed over, not shut down)
  bool Closed = false;         // the terminal is gone
  bool BlockingReads = false;  // the input is the output's terminal
  terminal::TerminalModes Modes;
  terminal::TerminalDescription Description;
  terminal::ScreenWriter Writer{terminal::TerminalTraits{}};
  std::string Update;  // what an update writes, kept for its room
  terminal::KeyDecoder Decoder;
  terminal::KeyInput Input;  // key bytes read but not yet decoded
  uint64_t LastByteMs = 0;
  uint64_t StartMs = 0;
  int Lines = 25, Columns = 80;  // the terminal's size

  // The screen the program presented last.
  std::vector<uint8_t> Image = std::vector<uint8_t>(MaxRows * RowBytes, 0);
  ScreenImage Info;
  bool HaveImage = false;
  bool NoticeShown = false;

  // While a child has the terminal and after it, until TakeBack: the rows of the screen
  // already written to the terminal as plain text, and whether keys are read raw.
  std::vector<uint8_t> Plain = std::vector<uint8_t>(MaxRows * ScreenColumns, ' ');
  bool RawWhileHandedOver = false;

  void HandleEvents(bool Woken = false);
  // A hang-up or terminate signal came, or the terminal went away (a hang-up too).
  bool EndRequested() const { return Closed || terminal::EndRequestSignal() != 0; }
  void Draw();
  void ShowNotice();
  void ReadSize();
  void ReadInput(int WaitMs);
  void ReadInputBlocking();
  void TakeRead(const char* Buffer, ssize_t Got, int Error);
  void WritePlainRows();
  void ReadKeysRaw();
  void SetSignalModes(std::string_view LeaveSequence, std::string_view EnterSequence);
};

void TerminalFrontEnd::State::ReadSize() {
  int L = 0, C = 0;
  if (TerminalSize(L, C)) {
    Lines = L;
    Columns = C;
  }
  terminal::TerminalTraits T = Description.Traits;
  T.Lines = Lines;
  Writer.SetTraits(T);
}

// Rows that changed since they were last written go to the terminal as plain lines, so
// what the program writes after a child stands under the child's output.
void TerminalFrontEnd::State::WritePlainRows() {
  std::string Out;
  for (int Row = 0; Row < Info.Rows; ++Row) {
    std::string Codes(ScreenColumns, ' ');
    for (int Column = 0; Column < ScreenColumns; ++Column)
      Codes[size_t(Column)] = char(Image[size_t(Row) * RowBytes + size_t(Column) * 2]);
    uint8_t* Seen = Plain.data() + size_t(Row) * ScreenColumns;
    if (std::memcmp(Seen, Codes.data(), ScreenColumns) == 0) continue;
    std::memcpy(Seen, Codes.data(), ScreenColumns);
    const size_t End = Codes.find_last_not_of(std::string_view("\0 ", 2));
    if (End == std::string::npos) continue;
    Out +=
        Description.Traits.Glyphs->PlainText(std::string_view(Codes).substr(0, End + 1)) + "\r\n";
  }
  WriteAll(Out);
}

void TerminalFrontEnd::State::SetSignalModes(std::string_view LeaveSequence,
                                             std::string_view EnterSequence) {
  sigset_t All, Old;
  sigfillset(&All);
  sigprocmask(SIG_BLOCK, &All, &Old);
  terminal::SetTerminalModes(Modes, LeaveSequence, EnterSequence);
  terminal::SetTerminalState(terminal::TerminalState::Held);
  sigprocmask(SIG_SETMASK, &Old, nullptr);
}

// A key wait after a child, on the normal screen: keys one at a time without echo, and
// the shell's modes put back should a signal end the program meanwhile.
void TerminalFrontEnd::State::ReadKeysRaw() {
  if (RawWhileHandedOver) return;
  RawWhileHandedOver = true;
  SetSignalModes(Description.ResetLooks, std::string_view(""));  // nothing to enter again
  tcsetattr(OutFd, TCSANOW, &Modes.Program);
}

void TerminalFrontEnd::State::ShowNotice() {
  std::string Out = "\x1b[m\x1b[H\x1b[2J";
  const std::vector<std::string> Text = terminal::NoticeLines(Info.Rows, Lines, Columns, Columns);
  const int Top = std::max(0, (Lines - int(Text.size())) / 2);
  for (size_t I = 0; I < Text.size() && Top + int(I) < Lines; ++I) {
    const int Left = std::max(0, (Columns - int(Text[I].size())) / 2);
    Out += "\x1b[" + std::to_string(Top + int(I) + 1) + ";" + std::to_string(Left + 1) + "H";
    Out += Text[I].substr(0, size_t(Columns - Left));
  }
  Out += Description.Traits.CursorInvisible;
  WriteAll(Out);
  NoticeShown = true;
  Writer.Invalidate();
}

void TerminalFrontEnd::State::Draw() {
  if (!Held || !HaveImage || Closed) return;
  if (Columns < ScreenColumns || Lines < Info.Rows) return ShowNotice();
  NoticeShown = false;
  ScreenImage Shown = Info;
  Shown.Cells = Image.data();
  Update.clear();
  Writer.Update(Shown, Update);
  if (!Update.empty()) WriteAll(Update);
}

// Woken: the wake-up pipe is readable and is emptied; else it is read only when a handler
// has set a flag, so a key costs no system call for it.
void TerminalFrontEnd::State::HandleEvents(bool Woken) {
  if (!Woken && !terminal::SignalEventsPending()) return;
  const terminal::SignalEvents E = terminal::TakeSignalEvents();
  if (!Held || (!E.Resized && !E.Resumed)) return;
  ReadSize();  // also forgets what the terminal showed: it is drawn again whole
  Draw();
}

// What a read of the terminal gave: key bytes, or the end of the terminal.
void TerminalFrontEnd::State::TakeRead(const char* Buffer, ssize_t Got, int Error) {
  if (Got > 0) {
    LastByteMs = SteadyMs();
    Input.Append(std::string_view(Buffer, size_t(Got)), NoticeShown, LastByteMs);
  } else if (Got == 0 || (Error != EINTR && Error != EAGAIN)) {
    Closed = true;  // end of file or EIO: the terminal went away
  }
}

// Keys are read before a resize is dealt with: what was typed while the notice showed is
// known as such.
void TerminalFrontEnd::State::ReadInput(int WaitMs) {
  if (WaitMs < 0 && BlockingReads) return ReadInputBlocking();
  pollfd Fds[2] = {{InFd, POLLIN, 0}, {terminal::WakeFd(), POLLIN, 0}};
  const int N = poll(Fds, 2, WaitMs);
  if (N < 0) return;  // a signal: the caller looks again
  if (Fds[0].revents & POLLIN) {
    char Buffer[256];
    const ssize_t Got = read(InFd, Buffer, sizeof Buffer);
    TakeRead(Buffer, Got, errno);
  } else if (Fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    Closed = true;
  }
  if (Fds[1].revents & POLLIN) HandleEvents(true);
}

// With no time limit the wait is the read itself, as cheap as a key can be had.
void TerminalFrontEnd::State::ReadInputBlocking() {
  if (!terminal::BeginKeyRead()) {
    terminal::EndKeyRead();
    return HandleEvents();
  }
  char Buffer[256];
  const ssize_t Got = read(InFd, Buffer, sizeof Buffer);
  const int Error = errno;
  // A read a handler woke may end with nothing, which is no end of the input.
  if (!terminal::EndKeyRead() || Got > 0) TakeRead(Buffer, Got, Error);
  HandleEvents();
}

TerminalFrontEnd::TerminalFrontEnd() : S_(std::make_unique<State>()) {}

TerminalFrontEnd::~TerminalFrontEnd() {
  Shutdown();
}

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::Open(std::string& Error) {
  if (Live != nullptr) {
    Error = "the terminal is already in use";
    return nullptr;
  }
  std::unique_ptr<TerminalFrontEnd> F(new TerminalFrontEnd());
  if (!F->Start(Error)) return nullptr;
  return F;
}

uint8_t TerminalFrontEnd::RowsFor(int Lines) {
  if (Lines >= 50) return 50;
  if (Lines >= 43) return 43;
  return 25;
}

uint8_t TerminalFrontEnd::FittingRows() {
  int Lines = 0, Columns = 0;
  if (!TerminalSize(Lines, Columns)) return 25;
  return RowsFor(Lines);
}

bool TerminalFrontEnd::Start(std::string& Error) {
  State& S = *S_;
  if (!isatty(InFd) || !isatty(OutFd)) {
    Error = "quire needs a terminal on its standard input and output";
    return false;
  }
  if (!terminal::ReadTerminalDescription(OutFd, S.Description, Error)) return false;
  if (tcgetattr(OutFd, &S.Modes.Shell) != 0) {
    Error = "the terminal's modes cannot be read";
    return false;
  }
  S.Modes.Fd = OutFd;
  S.BlockingReads = SameTerminal(InFd, OutFd);
  if (!terminal::InstallSignalHandlers()) {
    Error = "no pipe for the terminal's signals";
    return false;
  }
  S.Started = true;
  Live = this;
  static bool AtExitRegistered = false;
  if (!AtExitRegistered) AtExitRegistered = std::atexit(ShutdownAtExit) == 0;

  // Every key byte as typed: no flow control, no CR/LF translation, no signals; and every
  // byte written as it is (a line feed must not become CR LF).
  termios Raw = S.Modes.Shell;
  Raw.c_iflag &= ~tcflag_t(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  Raw.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG | IEXTEN);
  Raw.c_oflag &= ~tcflag_t(OPOST);
  Raw.c_cc[VMIN] = 1;
  Raw.c_cc[VTIME] = 0;
  tcsetattr(OutFd, TCSANOW, &Raw);
  S.Modes.Program = Raw;

  for (const terminal::KeyLiteral& Key : S.Description.Keys) {
    S.Decoder.AddSequence(Key.Bytes, Key.Key, Key.Mods);
  }
  S.ReadSize();
  terminal::SetTerminalModes(S.Modes, S.Description.Leave, S.Description.Enter);
  terminal::SetTerminalState(terminal::TerminalState::Held);
  S.Held = true;
  S.StartMs = SteadyMs();
  WriteAll(S.Description.Enter);
  return true;
}

void TerminalFrontEnd::Shutdown() {
  State& S = *S_;
  if (!S.Started) return;
  S.Started = false;
  terminal::SetTerminalState(terminal::TerminalState::Released);
  if (S.Held) {
    WriteAll(S.Description.Leave);
    S.Held = false;
  } else {
    // Ended after a child, on the normal screen: whatever the child left, the cursor shows.
    WriteAll(S.Description.ResetLooks);
  }
  tcsetattr(OutFd, TCSANOW, &S.Modes.Shell);
  terminal::RemoveSignalHandlers();
  if (Live == this) Live = nullptr;
}

ScreenImage TerminalFrontEnd::KeptImage() const {
  if (!S_->HaveImage) return {};
  ScreenImage Kept = S_->Info;
  Kept.Cells = S_->Image.data();
  return Kept;
}

void TerminalFrontEnd::Present(const ScreenImage& Image) {
  State& S = *S_;
  const uint8_t Rows = std::clamp<uint8_t>(Image.Rows, 1, MaxRows);
  if (Image.Cells != nullptr) std::memcpy(S.Image.data(), Image.Cells, Rows * RowBytes);
  S.Info = Image;
  S.Info.Rows = Rows;
  S.Info.Cells = nullptr;
  S.HaveImage = true;
  if (!S.Held && S.Started && !S.Closed) return S.WritePlainRows();
  S.HandleEvents();
  S.Draw();
}
KeyResult TerminalFrontEnd::NextKey(int TimeoutMs, uint16_t& KeyWord) {
  State& S = *S_;
  if (!S.Held && S.Started) S.ReadKeysRaw();
  S.HandleEvents();
  const uint64_t Deadline = TimeoutMs < 0 ? UINT64_MAX : SteadyMs() + uint64_t(TimeoutMs);
  bool LookedLast = false;
  for (;;) {
    if (S.EndRequested()) return KeyResult::EndRequested;
    // Decode what has come; an unfinished sequence waits a short while for its rest.
    if (!S.Input.Empty()) {
      const bool More = SteadyMs() < S.LastByteMs + EscDelayMs;
      const terminal::InputKey K = S.Input.Take(S.Decoder, More);
      // A program that crashed before the start left the terminal reporting: it stops,
      // so that selecting with the mouse works again.
      if (S.Input.TakeMouseReport()) WriteAll(S.Description.MouseReportsOff);
      if (K.Step == terminal::DecodeStep::Key) {
        KeyWord = K.Word;
        return K.Pasted ? KeyResult::Pasted : KeyResult::Key;
      }
    }
    const uint64_t Now = SteadyMs();
    if (Now >= Deadline) {
      if (LookedLast) return KeyResult::Timeout;
      LookedLast = true;  // one look without waiting, so a key test sees what has come
      S.ReadInput(0);
      continue;
    }
    uint64_t Wait = Deadline - Now;
    if (S.Input.Unfinished()) {
      Wait = std::min(Wait, std::max<uint64_t>(S.LastByteMs + EscDelayMs - Now, 1));
    }
    S.ReadInput(Wait > uint64_t(INT32_MAX) ? -1 : int(Wait));
  }
}

void TerminalFrontEnd::Pause(uint32_t Ms) {
  State& S = *S_;
  // Keys typed meanwhile stay in the terminal's queue; only resizes and resumptions are
  // dealt with during the pause.
  const uint64_t Deadline = SteadyMs() + Ms;
  for (;;) {
    S.HandleEvents(true);
    const uint64_t Now = SteadyMs();
    if (Now >= Deadline || S.EndRequested()) return;
    pollfd Wake = {terminal::WakeFd(), POLLIN, 0};
    poll(&Wake, 1, int(std::min<uint64_t>(Deadline - Now, INT32_MAX)));
  }
}

uint8_t TerminalFrontEnd::EndRequestCode() const {
  const int Signal = terminal::EndRequestSignal();
  return uint8_t(128 + (Signal != 0 ? Signal : SIGHUP));
}

uint64_t TerminalFrontEnd::NowMs() {
  return SteadyMs() - S_->StartMs;
}

void TerminalFrontEnd::HandOver() {
  State& S = *S_;
  if (!S.Held) return;
  terminal::SetTerminalState(terminal::TerminalState::HandedOver);
  WriteAll(S.Description.Leave);
  tcsetattr(OutFd, TCSANOW, &S.Modes.Shell);
  S.Held = false;
  S.NoticeShown = false;
  S.Plain.assign(S.Plain.size(), ' ');
  S.RawWhileHandedOver = false;
}

void TerminalFrontEnd::ChildReturned() {
  State& S = *S_;
  if (S.Held || !S.Started || S.Closed) return;
  S.ReadKeysRaw();
  WriteAll(S.Description.ResetLooks + S.Description.ModesOn);  // whatever the child left
}

void TerminalFrontEnd::Beep() {
  if (S_->Held) WriteAll(S_->Description.Bell);
}

void TerminalFrontEnd::TakeBack() {
  State& S = *S_;
  if (S.Held || !S.Started) return;
  tcsetattr(OutFd, TCSANOW, &S.Modes.Program);
  S.Held = true;
  S.SetSignalModes(S.Description.Leave, S.Description.Enter);
  S.RawWhileHandedOver = false;
  WriteAll(S.Description.Enter);
  // The child may have changed anything: the screen is drawn again whole.
  S.ReadSize();
  S.Draw();
}

}  // namespace platform
