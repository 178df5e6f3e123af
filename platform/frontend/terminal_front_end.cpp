// The terminal front end: curses for the screen, the terminal's bytes read directly (poll
// and read) for the keys, so a lone Esc, unknown sequences and a hangup are told apart
// exactly. Screen cell (row, column) is terminal cell (row, column), both from 0.
#define NCURSES_WIDECHAR 1
#include "platform/frontend/terminal_front_end.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <vector>

#include "platform/frontend/terminal_colours.h"
#include "platform/frontend/terminal_keys.h"
#include "platform/frontend/terminal_notice.h"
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

// A terminal capability string without its padding marks ("$<5>").
std::string Capability(const char* Name) {
  const char* Value = tigetstr(Name);
  if (Value == nullptr || Value == reinterpret_cast<char*>(-1)) return {};
  std::string Out;
  for (const char* P = Value; *P != '\0'; ++P) {
    if (P[0] == '$' && P[1] == '<') {
      const char* End = std::strchr(P, '>');
      if (End != nullptr) {
        P = End;
        continue;
      }
    }
    Out.push_back(*P);
  }
  return Out;
}

bool LocaleIsUtf8() {
  const char* Codeset = nl_langinfo(CODESET);
  return Codeset != nullptr &&
         (std::strcmp(Codeset, "UTF-8") == 0 || std::strcmp(Codeset, "utf8") == 0);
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
  SCREEN* Screen = nullptr;
  bool Started = false;
  bool Held = false;    // curses mode is on (not handed over, not shut down)
  bool Closed = false;  // the terminal is gone
  terminal::TerminalModes Modes;
  terminal::KeyDecoder Decoder;
  std::string Input;  // key bytes read but not yet decoded
  uint64_t LastByteMs = 0;
  uint64_t StartMs = 0;

  // The screen the program presented last, and what the terminal shows of it.
  std::vector<uint8_t> Image = std::vector<uint8_t>(MaxRows * RowBytes, 0);
  ScreenImage Info;
  bool HaveImage = false;
  std::vector<uint8_t> Shown = std::vector<uint8_t>(MaxRows * RowBytes, 0);
  ScreenImage ShownInfo;
  bool ShownValid = false;
  bool NoticeShown = false;

  // While a child has the terminal and after it, until TakeBack: the rows of the screen
  // already written to the terminal as plain text, and whether keys are read raw.
  std::vector<uint8_t> Plain = std::vector<uint8_t>(MaxRows * ScreenColumns, ' ');
  bool RawWhileHandedOver = false;
  std::string Leave, Enter, LeaveHandedOver;  // the sequences the signal handlers write

  int Colours = 0;
  std::array<short, 256> Pairs{};  // by host foreground * 16 + background; 0: none yet
  int NextPair = 1;
  std::array<wchar_t, 256> Glyphs{};
  int CursorShown = -1;  // what curs_set was last told

  void HandleEvents();
  void Draw(bool Whole);
  void ShowNotice(int Lines, int Columns);
  void PutCell(int Row, int Column, uint8_t Code, uint8_t Attribute);
  short PairFor(int Fg, int Bg);
  void SetCursor(int Visible);
  void ReadInput(int WaitMs);
  void WritePlainRows();
  void ReadKeysRaw();
  void SetSignalModes(std::string_view LeaveSequence, std::string_view EnterSequence);
};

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
    Out += Cp437ToUtf8(std::string_view(Codes).substr(0, End + 1)) + "\r\n";
  }
  for (size_t Done = 0; Done < Out.size();) {
    const ssize_t N = write(OutFd, Out.data() + Done, Out.size() - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) break;
    Done += size_t(N);
  }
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
  SetSignalModes(LeaveHandedOver, std::string_view(""));  // nothing to enter again
  tcsetattr(OutFd, TCSANOW, &Modes.Program);
}

void TerminalFrontEnd::State::SetCursor(int Visible) {
  if (CursorShown == Visible) return;
  curs_set(Visible);
  CursorShown = Visible;
}

short TerminalFrontEnd::State::PairFor(int Fg, int Bg) {
  // Pair 0 is light grey on black already, and the colours curses returns to after every
  // refresh: text in it needs no colour change after a scroll or a bar update.
  if (Fg == COLOR_WHITE && Bg == COLOR_BLACK) return 0;
  const int Key = (Fg & 15) * 16 + (Bg & 15);
  if (Pairs[Key] != 0) return Pairs[Key];
  if (NextPair >= COLOR_PAIRS || NextPair > 0x7FFF) return 0;  // all taken: the default
  if (init_pair(short(NextPair), short(Fg % std::max(Colours, 1)),
                short(Bg % std::max(Colours, 1))) != OK) {
    return 0;
  }
  Pairs[Key] = short(NextPair++);
  return Pairs[Key];
}

void TerminalFrontEnd::State::PutCell(int Row, int Column, uint8_t Code, uint8_t Attribute) {
  terminal::LookMode Mode;
  Mode.Colours = Colours;
  Mode.BrightBackgrounds = Info.BrightBackgrounds;
  Mode.Monochrome = Info.Monochrome;
  const terminal::CellLook L = terminal::LookOf(Attribute, Mode);
  attr_t Attrs = A_NORMAL;
  if (L.Bold) Attrs |= A_BOLD;
  if (L.Blink) Attrs |= A_BLINK;
  if (L.Underline) Attrs |= A_UNDERLINE;
  if (L.Reverse) Attrs |= A_REVERSE;
  short Pair = 0;
  if (Colours > 0) Pair = L.Coloured ? PairFor(L.Fg, L.Bg) : PairFor(7, 0);
  const wchar_t Text[2] = {L.Hidden ? L' ' : Glyphs[Code], L'\0'};
  cchar_t Cell{};
  setcchar(&Cell, Text, Attrs, Pair, nullptr);
  mvadd_wch(Row, Column, &Cell);  // the bottom right cell reports ERR but is written
}

void TerminalFrontEnd::State::ShowNotice(int Lines, int Columns) {
  attrset(A_NORMAL);
  erase();
  const std::vector<std::string> Text = terminal::NoticeLines(Info.Rows, Lines, Columns, Columns);
  const int Top = std::max(0, (Lines - int(Text.size())) / 2);
  for (size_t I = 0; I < Text.size() && Top + int(I) < Lines; ++I) {
    const int Left = std::max(0, (Columns - int(Text[I].size())) / 2);
    mvaddnstr(Top + int(I), Left, Text[I].c_str(), Columns - Left);
  }
  SetCursor(0);
  refresh();
  NoticeShown = true;
  ShownValid = false;
}

void TerminalFrontEnd::State::Draw(bool Whole) {
  if (!Held || !HaveImage || Closed) return;
  int Lines = 0, Columns = 0;
  getmaxyx(stdscr, Lines, Columns);
  const int Rows = Info.Rows;
  if (Columns < ScreenColumns || Lines < Rows) {
    ShowNotice(Lines, Columns);
    return;
  }
  if (NoticeShown || !ShownValid || ShownInfo.Rows != Info.Rows ||
      ShownInfo.BrightBackgrounds != Info.BrightBackgrounds ||
      ShownInfo.Monochrome != Info.Monochrome) {
    if (!ShownValid || NoticeShown || ShownInfo.Rows > Info.Rows) erase();
    Whole = true;
    NoticeShown = false;
  }
  for (int Row = 0; Row < Rows; ++Row) {
    const size_t Base = size_t(Row) * RowBytes;
    for (int Column = 0; Column < ScreenColumns; ++Column) {
      const size_t At = Base + size_t(Column) * 2;
      if (!Whole && Shown[At] == Image[At] && Shown[At + 1] == Image[At + 1]) continue;
      PutCell(Row, Column, Image[At], Image[At + 1]);
    }
  }
  std::memcpy(Shown.data(), Image.data(), size_t(Rows) * RowBytes);
  ShownInfo = Info;
  ShownValid = true;
  const bool CursorOn =
      Info.CursorVisible && Info.CursorRow < Rows && Info.CursorColumn < ScreenColumns;
  if (CursorOn) move(Info.CursorRow, Info.CursorColumn);
  SetCursor(CursorOn ? 1 : 0);
  refresh();
}

void TerminalFrontEnd::State::HandleEvents() {
  const terminal::SignalEvents E = terminal::TakeSignalEvents();
  if (!Held || (!E.Resized && !E.Resumed)) return;
  int Lines = 0, Columns = 0;
  if (TerminalSize(Lines, Columns)) resize_term(Lines, Columns);
  if (E.Resumed) {
    // The terminal showed the cursor while it was someone else's: curses must send its
    // state again, and only sends a change.
    const int Wanted = CursorShown;
    SetCursor(Wanted == 1 ? 0 : 1);
    if (!HaveImage) SetCursor(Wanted);
  }
  clearok(curscr, TRUE);
  ShownValid = false;
  if (HaveImage) {
    Draw(true);
  } else {
    refresh();
  }
}

void TerminalFrontEnd::State::ReadInput(int WaitMs) {
  pollfd Fds[2] = {{InFd, POLLIN, 0}, {terminal::WakeFd(), POLLIN, 0}};
  const int N = poll(Fds, 2, WaitMs);
  if (N < 0) return;  // a signal: the caller looks again
  if (Fds[1].revents & POLLIN) HandleEvents();
  if (Fds[0].revents & POLLIN) {
    char Buffer[256];
    const ssize_t Got = read(InFd, Buffer, sizeof Buffer);
    if (Got > 0) {
      Input.append(Buffer, size_t(Got));
      LastByteMs = SteadyMs();
    } else if (Got == 0 || (errno != EINTR && errno != EAGAIN)) {
      Closed = true;  // end of file or EIO: the terminal went away
    }
  } else if (Fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    Closed = true;
  }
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
  std::setlocale(LC_ALL, "");
  // The glyphs need UTF-8; today's terminals speak it even where the locale is plain C.
  if (!LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
  if (tcgetattr(OutFd, &S.Modes.Shell) != 0) {
    Error = "the terminal's modes cannot be read";
    return false;
  }
  S.Modes.Fd = OutFd;
  // Handlers first, so curses leaves SIGINT, SIGTSTP and SIGWINCH to them.
  if (!terminal::InstallSignalHandlers()) {
    Error = "no pipe for the terminal's signals";
    return false;
  }
  // The size from the terminal itself, never from stale LINES and COLUMNS.
  use_env(FALSE);
  use_tioctl(TRUE);
  S.Screen = newterm(nullptr, stdout, stdin);
  if (S.Screen == nullptr) {
    terminal::RemoveSignalHandlers();
    const char* Term = std::getenv("TERM");
    Error = std::string("the terminal type \"") + (Term ? Term : "") + "\" is unknown";
    return false;
  }
  set_term(S.Screen);
  S.Started = true;
  Live = this;
  static bool AtExitRegistered = false;
  if (!AtExitRegistered) AtExitRegistered = std::atexit(ShutdownAtExit) == 0;

  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  set_escdelay(int(EscDelayMs));
  // Every key byte as typed: no flow control, no CR/LF translation, no signals.
  termios Raw{};
  tcgetattr(OutFd, &Raw);
  Raw.c_iflag &= ~tcflag_t(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  Raw.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG | IEXTEN);
  Raw.c_cc[VMIN] = 1;
  Raw.c_cc[VTIME] = 0;
  tcsetattr(OutFd, TCSANOW, &Raw);
  def_prog_mode();
  S.Modes.Program = Raw;

  if (has_colors() && start_color() == OK) S.Colours = COLORS;
  for (int Code = 0; Code < 256; ++Code) {
    const auto Glyph = wchar_t(Cp437Glyph(uint8_t(Code)));
    S.Glyphs[Code] = wcwidth(Glyph) == 1 ? Glyph : L'?';
  }
  for (const terminal::KeyCapability& Cap : terminal::KeyCapabilities()) {
    const std::string Bytes = Capability(Cap.Name.c_str());
    if (!Bytes.empty()) S.Decoder.AddSequence(Bytes, Cap.Key, Cap.Mods);
  }
  S.Leave = Capability("sgr0") + Capability("cnorm") + Capability("rmkx") + Capability("rmcup");
  S.Enter = Capability("smcup") + Capability("smkx");
  S.LeaveHandedOver = Capability("sgr0") + Capability("cnorm");
  terminal::SetTerminalModes(S.Modes, S.Leave, S.Enter);
  terminal::SetTerminalState(terminal::TerminalState::Held);
  S.Held = true;
  S.StartMs = SteadyMs();
  erase();
  refresh();
  return true;
}

void TerminalFrontEnd::Shutdown() {
  State& S = *S_;
  if (!S.Started) return;
  S.Started = false;
  terminal::SetTerminalState(terminal::TerminalState::Released);
  if (S.Held) {
    curs_set(1);
    endwin();
    S.Held = false;
  } else if (!S.LeaveHandedOver.empty()) {
    // Ended after a child, on the normal screen: whatever the child left, the cursor shows.
    [[maybe_unused]] const ssize_t N =
        write(OutFd, S.LeaveHandedOver.data(), S.LeaveHandedOver.size());
  }
  tcsetattr(OutFd, TCSANOW, &S.Modes.Shell);
  terminal::RemoveSignalHandlers();
  delscreen(S.Screen);
  S.Screen = nullptr;
  if (Live == this) Live = nullptr;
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
  S.Draw(false);
}

KeyResult TerminalFrontEnd::NextKey(int TimeoutMs, uint16_t& KeyWord) {
  State& S = *S_;
  if (!S.Held && S.Started) S.ReadKeysRaw();
  S.HandleEvents();
  const uint64_t Deadline = TimeoutMs < 0 ? UINT64_MAX : SteadyMs() + uint64_t(TimeoutMs);
  bool LookedLast = false;
  for (;;) {
    // Decode what has come; an unfinished sequence waits a short while for its rest.
    while (!S.Input.empty()) {
      const bool More = !S.Closed && SteadyMs() < S.LastByteMs + EscDelayMs;
      const terminal::DecodeResult R = S.Decoder.Decode(S.Input, More);
      if (R.Step == terminal::DecodeStep::NeedMore) break;
      S.Input.erase(0, std::max<size_t>(R.Used, 1));
      if (R.Step == terminal::DecodeStep::Key) {
        KeyWord = R.Word;
        return KeyResult::Key;
      }
    }
    if (S.Closed) return KeyResult::Closed;
    const uint64_t Now = SteadyMs();
    if (Now >= Deadline) {
      if (LookedLast) return KeyResult::Timeout;
      LookedLast = true;  // one look without waiting, so a key test sees what has come
      S.ReadInput(0);
      continue;
    }
    uint64_t Wait = Deadline - Now;
    if (!S.Input.empty()) {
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
    S.HandleEvents();
    const uint64_t Now = SteadyMs();
    if (Now >= Deadline) return;
    pollfd Wake = {terminal::WakeFd(), POLLIN, 0};
    poll(&Wake, 1, int(std::min<uint64_t>(Deadline - Now, INT32_MAX)));
  }
}

uint64_t TerminalFrontEnd::NowMs() {
  return SteadyMs() - S_->StartMs;
}

void TerminalFrontEnd::HandOver() {
  State& S = *S_;
  if (!S.Held) return;
  terminal::SetTerminalState(terminal::TerminalState::HandedOver);
  def_prog_mode();
  endwin();  // shows the cursor; curses puts its state back on the way in
  S.Held = false;
  S.Plain.assign(S.Plain.size(), ' ');
  S.RawWhileHandedOver = false;
}

void TerminalFrontEnd::Beep() {
  if (S_->Held) beep();
}

void TerminalFrontEnd::TakeBack() {
  State& S = *S_;
  if (S.Held || !S.Started) return;
  reset_prog_mode();
  S.Held = true;
  S.SetSignalModes(S.Leave, S.Enter);
  S.RawWhileHandedOver = false;
  // The child may have shown or hidden the cursor: curses must send its state again.
  const int Wanted = S.CursorShown;
  S.SetCursor(Wanted == 1 ? 0 : 1);
  S.SetCursor(Wanted < 0 ? 0 : Wanted);
  int Lines = 0, Columns = 0;
  if (TerminalSize(Lines, Columns)) resize_term(Lines, Columns);
  clearok(curscr, TRUE);
  S.ShownValid = false;
  S.Draw(true);
  if (!S.HaveImage) refresh();
}

}  // namespace platform
