// The writer tries a few plans for each update (cells only; a scroll of the region whose
// rows moved, before or after the rows outside it, by line feeds or by one sequence) on
// copies of its model and sends the shortest. Looks are packed as the eye sees them:
// reverse video is folded into the colours, and a blank's foreground never matters.
#include "platform/frontend/terminal_screen_writer.h"

#include <algorithm>
#include <vector>

#include "platform/text/cp437.h"

namespace platform::terminal {

namespace {

using Cell = ScreenWriter::Cell;
using Model = ScreenWriter::Model;
using Rendition = ScreenWriter::Rendition;

constexpr int Columns = ScreenWriter::Columns;
// Colour values of a look: 0-15 the terminal's colours, then its default foreground and
// default background colour, and "any" for a blank's foreground.
constexpr uint8_t DefaultFg = 16;
constexpr uint8_t DefaultBg = 17;
constexpr uint8_t AnyColour = 31;
constexpr uint16_t UnknownLook = 0xFFFF;

constexpr uint16_t Pack(uint8_t Fg, uint8_t Bg, bool Bold, bool Blink, bool Underline) {
  return uint16_t(Fg | (Bg << 5) | (Bold ? 1 << 10 : 0) | (Blink ? 1 << 11 : 0) |
                  (Underline ? 1 << 12 : 0));
}
constexpr uint8_t FgOf(uint16_t L) {
  return uint8_t(L & 31);
}
constexpr uint8_t BgOf(uint16_t L) {
  return uint8_t((L >> 5) & 31);
}
constexpr bool BoldOf(uint16_t L) {
  return (L & (1 << 10)) != 0;
}
constexpr bool BlinkOf(uint16_t L) {
  return (L & (1 << 11)) != 0;
}
constexpr bool UnderlineOf(uint16_t L) {
  return (L & (1 << 12)) != 0;
}

// A blank shows only its background (and an underline).
uint16_t Canonical(uint8_t Code, uint16_t Look) {
  if (Look == UnknownLook || Code != 0x20 || UnderlineOf(Look)) return Look;
  return Pack(AnyColour, BgOf(Look), false, false, false);
}

uint16_t LookOfRendition(const Rendition& R) {
  uint8_t Fg = R.Fg == 16 ? DefaultFg : R.Fg;
  uint8_t Bg = R.Bg == 16 ? DefaultBg : R.Bg;
  if (R.Reverse) std::swap(Fg, Bg);
  return Pack(Fg, Bg, R.Bold, R.Blink, R.Underline);
}

struct Glyphs {
  std::array<std::string, 256> Utf8;
  Glyphs() {
    for (int Code = 0; Code < 256; ++Code)
      AppendUtf8(Utf8[size_t(Code)], Cp437Glyph(uint8_t(Code)));
  }
};
const Glyphs& GlyphTable() {
  static const Glyphs Table;
  return Table;
}

void AppendNumber(std::string& Out, int N) {
  char Digits[12];
  int Count = 0;
  do {
    Digits[Count++] = char('0' + N % 10);
    N /= 10;
  } while (N > 0);
  while (Count > 0) Out.push_back(Digits[--Count]);
}

// CSI n X, with n left out when it is 1.
std::string Csi(int N, char Final) {
  std::string S = "\x1b[";
  if (N != 1) AppendNumber(S, N);
  S.push_back(Final);
  return S;
}

// The parameters of one SGR sequence (at most four attributes and two colours).
struct Params {
  std::array<int, 8> Values{};
  size_t Count = 0;
  void push_back(int V) { Values[Count++] = V; }
  bool empty() const { return Count == 0; }
};

void AppendColour(Params& P, uint8_t Colour, int Base, int BrightBase, int Default) {
  if (Colour == 16) {
    P.push_back(Default);
  } else if (Colour < 8) {
    P.push_back(Base + Colour);
  } else {
    P.push_back(BrightBase + Colour - 8);
  }
}

std::string SgrOf(const Params& P) {
  std::string S = "\x1b[";
  for (size_t I = 0; I < P.Count; ++I) {
    if (I > 0) S.push_back(';');
    AppendNumber(S, P.Values[I]);
  }
  S.push_back('m');
  return S;
}

// The shortest sequence from rendition From (if known) to To.
std::string Transition(const Rendition& From, bool Known, const Rendition& To) {
  if (Known && From == To) return {};
  Params Reset;
  if (To.Bold) Reset.push_back(1);
  if (To.Blink) Reset.push_back(5);
  if (To.Underline) Reset.push_back(4);
  if (To.Reverse) Reset.push_back(7);
  if (To.Fg != 16) AppendColour(Reset, To.Fg, 30, 90, 39);
  if (To.Bg != 16) AppendColour(Reset, To.Bg, 40, 100, 49);
  std::string Best = Reset.empty() ? std::string("\x1b[m") : "\x1b[0;" + SgrOf(Reset).substr(2);
  if (!Known) return Best;
  Params Step;
  if (From.Bold && !To.Bold) Step.push_back(22);
  if (From.Blink && !To.Blink) Step.push_back(25);
  if (From.Underline && !To.Underline) Step.push_back(24);
  if (From.Reverse && !To.Reverse) Step.push_back(27);
  if (!From.Bold && To.Bold) Step.push_back(1);
  if (!From.Blink && To.Blink) Step.push_back(5);
  if (!From.Underline && To.Underline) Step.push_back(4);
  if (!From.Reverse && To.Reverse) Step.push_back(7);
  if (From.Fg != To.Fg) AppendColour(Step, To.Fg, 30, 90, 39);
  if (From.Bg != To.Bg) AppendColour(Step, To.Bg, 40, 100, 49);
  std::string Incremental = SgrOf(Step);
  return Incremental.size() < Best.size() ? Incremental : Best;
}

// Renditions that show Look, given the one in force (a blank keeps what it can of it).
int RenditionsFor(uint16_t Look, const Rendition& Now, Rendition Out[2]) {
  const uint8_t Fg = FgOf(Look), Bg = BgOf(Look);
  const bool Any = Fg == AnyColour;
  int N = 0;
  Rendition Base;
  Base.Underline = UnderlineOf(Look);
  Base.Bold = Any ? Now.Bold : BoldOf(Look);
  Base.Blink = Any ? Now.Blink : BlinkOf(Look);
  if ((Fg <= DefaultFg || Any) && (Bg < 16 || Bg == DefaultBg)) {
    Rendition R = Base;
    R.Fg = Any ? Now.Fg : Fg;
    R.Bg = Bg == DefaultBg ? 16 : Bg;
    Out[N++] = R;
  }
  if ((Fg < 16 || Fg == DefaultBg || Any) && (Bg < 16 || Bg == DefaultFg)) {
    Rendition R = Base;
    R.Reverse = true;
    R.Fg = Bg == DefaultFg ? 16 : Bg;
    R.Bg = Any ? Now.Bg : (Fg == DefaultBg ? 16 : Fg);
    Out[N++] = R;
  }
  return N;
}

// The rendition an erase needs to leave blanks of Look: no underline or reverse, and the
// background in force (with back colour erase) or the default one.
bool EraseRendition(uint16_t Look, const Rendition& Now, bool Bce, Rendition& R) {
  if (FgOf(Look) != AnyColour) return false;
  const uint8_t Bg = BgOf(Look);
  if (Bce ? !(Bg < 16 || Bg == DefaultBg) : Bg != DefaultBg) return false;
  R = Now;
  R.Underline = false;
  R.Reverse = false;
  R.Bg = Bg == DefaultBg ? 16 : Bg;
  if (!Bce) R = Rendition{};
  return true;
}

}  // namespace

struct ScreenWriter::Plan {
  bool Clear = false;  // clear the screen first
  bool Scroll = false;
  int Top = 0, Bottom = 0;
  int Shift = 0;  // rows the region's content moves up (negative: down)
  bool OutsideFirst = false;
  bool ByLines = false;  // line feeds or reverse indexes instead of one scroll sequence
};

namespace {

class Emitter {
 public:
  Emitter(const TerminalTraits& T, Model& M,
          const std::array<Cell, ScreenWriter::MaxRows * Columns>& Want, int Rows, std::string& Out)
      : T_(T), M_(M), Want_(Want), Rows_(Rows), Out_(Out) {}

  void ClearAll();
  void UpdateRow(int Row);
  void ScrollRegion(int Top, int Bottom, int Shift, bool ByLines);
  void PlaceCursor(bool Visible, int Row, int Column);

 private:
  const Cell& Want(int Row, int Column) const { return Want_[size_t(Row * Columns + Column)]; }
  Cell& Shown(int Row, int Column) { return M_.Cells[size_t(Row * Columns + Column)]; }
  bool GapRewritable(int Row, int From, int To, const Rendition& Sgr, bool SgrKnown,
                     std::string& Text);
  std::string Horizontal(int Row, int FromColumn, bool Known, int To, const Rendition& Sgr,
                         bool SgrKnown);
  std::string Vertical(int From, int To) const;
  void MoveTo(int Row, int Column, const uint16_t* Look);
  void SetRendition(const Rendition& R);
  void Put(int Row, int Column);
  void Erase(int Row, int Column, const Rendition& R);
  void FillBlank(int Row, uint16_t Look);
  uint16_t EraseLook() const;

  const TerminalTraits& T_;
  Model& M_;
  const std::array<Cell, ScreenWriter::MaxRows * Columns>& Want_;
  int Rows_;
  std::string& Out_;
};

// Cells From..To-1 of Row can be written again as they are with rendition Sgr.
bool Emitter::GapRewritable(int Row, int From, int To, const Rendition& Sgr, bool SgrKnown,
                            std::string& Text) {
  if (!SgrKnown || To - From > 8) return false;
  const uint16_t Now = LookOfRendition(Sgr);
  for (int C = From; C < To; ++C) {
    const Cell& S = Shown(Row, C);
    if (S != Want(Row, C) || S.Look == UnknownLook) return false;
    if (Canonical(S.Code, Now) != S.Look) return false;
    Text += GlyphTable().Utf8[S.Code];
  }
  return true;
}

std::string Emitter::Horizontal(int Row, int From, bool Known, int To, const Rendition& Sgr,
                                bool SgrKnown) {
  if (Known && From == To) return {};
  std::string Best = T_.ColumnAddress ? Csi(To + 1, 'G') : std::string(64, '?');
  auto Consider = [&Best](std::string S) {
    if (S.size() < Best.size()) Best = std::move(S);
  };
  std::string Gap;
  if (To == 0)
    Consider("\r");
  else if (GapRewritable(Row, 0, To, Sgr, SgrKnown, Gap))
    Consider("\r" + Gap);
  else
    Consider("\r" + Csi(To, 'C'));
  if (!Known) return Best;
  if (To > From) {
    Gap.clear();
    if (GapRewritable(Row, From, To, Sgr, SgrKnown, Gap)) Consider(Gap);
    Consider(Csi(To - From, 'C'));
  } else {
    if (From - To <= 4) Consider(std::string(size_t(From - To), '\b'));
    Consider(Csi(From - To, 'D'));
  }
  return Best;
}

// A long string when no relative move is safe and rows cannot be addressed alone.
std::string Emitter::Vertical(int From, int To) const {
  if (From == To) return {};
  std::string Best = T_.RowAddress ? Csi(To + 1, 'd') : std::string(64, '?');
  auto Consider = [&Best](std::string S) {
    if (S.size() < Best.size()) Best = std::move(S);
  };
  if (!M_.RegionKnown) return Best;
  if (To > From) {
    const bool CrossesBottom = From <= M_.Bottom && To > M_.Bottom;
    if (!CrossesBottom && To - From <= 4) Consider(std::string(size_t(To - From), '\n'));
    if (!CrossesBottom) Consider(Csi(To - From, 'B'));
  } else {
    const bool CrossesTop = From >= M_.Top && To < M_.Top;
    if (!CrossesTop && From - To <= 2) {
      std::string Ri;
      for (int I = 0; I < From - To; ++I) Ri += "\x1bM";
      Consider(Ri);
    }
    if (!CrossesTop) Consider(Csi(From - To, 'A'));
  }
  return Best;
}

// Moves to (Row, Column); with Look given, also sets a rendition that shows it, choosing
// the move and the rendition together (a restored cursor brings its own rendition).
void Emitter::MoveTo(int Row, int Column, const uint16_t* Look) {
  struct Way {
    std::string Bytes;
    Rendition Sgr;
    bool SgrKnown = false;
  };
  std::array<Way, 3> Ways;
  size_t WayCount = 0;
  auto Finish = [&](std::string Move, const Rendition& Sgr, bool Known) {
    Way W{std::move(Move), Sgr, Known};
    if (Look != nullptr) {
      Rendition Options[2];
      const int N = RenditionsFor(*Look, Sgr, Options);
      std::string Best;
      Rendition Chosen;
      for (int I = 0; I < N; ++I) {
        std::string S = Transition(Sgr, Known, Options[I]);
        if (I == 0 || S.size() < Best.size()) {
          Best = std::move(S);
          Chosen = Options[I];
        }
      }
      W.Bytes += Best;
      W.Sgr = Chosen;
      W.SgrKnown = true;
    }
    Ways[WayCount++] = std::move(W);
  };
  const bool Here = M_.RowKnown && M_.ColumnKnown && M_.Row == Row && M_.Column == Column;
  std::string Cup = "\x1b[";
  if (Row > 0 || Column > 0) AppendNumber(Cup, Row + 1);
  if (Column > 0) {
    Cup.push_back(';');
    AppendNumber(Cup, Column + 1);
  }
  Cup.push_back('H');
  if (Here) {
    Finish("", M_.Sgr, M_.SgrKnown);
  } else {
    Finish(Cup, M_.Sgr, M_.SgrKnown);
    if (M_.RowKnown) {
      Finish(Vertical(M_.Row, Row) +
                 Horizontal(Row, M_.Column, M_.ColumnKnown, Column, M_.Sgr, M_.SgrKnown),
             M_.Sgr, M_.SgrKnown);
    }
  }
  if (M_.SavedRow >= 0 && !Here) {
    std::string Restore =
        "\x1b"
        "8";
    if (M_.SavedRow == Row) {
      Restore += Horizontal(Row, M_.SavedColumn, true, Column, M_.SavedSgr, true);
    } else {
      Restore += Vertical(M_.SavedRow, Row) +
                 Horizontal(Row, M_.SavedColumn, true, Column, M_.SavedSgr, true);
    }
    Finish(Restore, M_.SavedSgr, true);
  }
  size_t Best = 0;
  for (size_t I = 1; I < WayCount; ++I) {
    if (Ways[I].Bytes.size() < Ways[Best].Bytes.size()) Best = I;
  }
  Out_ += Ways[Best].Bytes;
  M_.Row = Row;
  M_.Column = Column;
  M_.RowKnown = M_.ColumnKnown = true;
  M_.Sgr = Ways[Best].Sgr;
  M_.SgrKnown = Ways[Best].SgrKnown;
}

void Emitter::SetRendition(const Rendition& R) {
  Out_ += Transition(M_.Sgr, M_.SgrKnown, R);
  M_.Sgr = R;
  M_.SgrKnown = true;
}

void Emitter::Put(int Row, int Column) {
  const Cell& W = Want(Row, Column);
  // Most cells follow the one written before, in its rendition: nothing to choose then.
  const bool Here = M_.RowKnown && M_.ColumnKnown && M_.Row == Row && M_.Column == Column;
  if (!Here || !M_.SgrKnown || Canonical(W.Code, LookOfRendition(M_.Sgr)) != W.Look) {
    MoveTo(Row, Column, &W.Look);
  }
  Out_ += GlyphTable().Utf8[W.Code];
  Shown(Row, Column) = Cell{W.Code, Canonical(W.Code, LookOfRendition(M_.Sgr))};
  if (Column + 1 < Columns) {
    M_.Column = Column + 1;
  } else if (T_.WrapGlitch) {
    M_.ColumnKnown = false;  // the wrap is pending: only a move says where the cursor is
  } else {
    M_.RowKnown = M_.ColumnKnown = false;
  }
}

void Emitter::FillBlank(int Row, uint16_t Look) {
  for (int C = 0; C < Columns; ++C) Shown(Row, C) = Cell{0x20, Look};
}

// The look an erase leaves, with the rendition in force.
uint16_t Emitter::EraseLook() const {
  const Rendition R = T_.BackColourErase ? M_.Sgr : Rendition{};
  return Canonical(0x20, LookOfRendition(Rendition{0, R.Bg}));
}

void Emitter::Erase(int Row, int Column, const Rendition& R) {
  MoveTo(Row, Column, nullptr);
  SetRendition(R);
  Out_ += "\x1b[K";
  const uint16_t Look = EraseLook();
  for (int C = Column; C < Columns; ++C) Shown(Row, C) = Cell{0x20, Look};
}

void Emitter::ClearAll() {
  // Erase to the background most blanks want, so fewer cells need writing after.
  std::array<int, 32> Count{};
  for (int I = 0; I < Rows_ * Columns; ++I) {
    if (FgOf(Want_[size_t(I)].Look) == AnyColour) ++Count[BgOf(Want_[size_t(I)].Look)];
  }
  const int Bg = int(std::max_element(Count.begin(), Count.end()) - Count.begin());
  Rendition R;
  if (T_.BackColourErase && Bg < 16) R.Bg = uint8_t(Bg);
  Out_ += Transition(M_.Sgr, M_.SgrKnown, R);
  M_.Sgr = R;
  M_.SgrKnown = true;
  Out_ += "\x1b[H\x1b[2J";
  const uint16_t Look = Canonical(0x20, LookOfRendition(Rendition{0, R.Bg}));
  for (int Row = 0; Row < Rows_; ++Row) FillBlank(Row, Look);
  M_.Row = M_.Column = 0;
  M_.RowKnown = M_.ColumnKnown = true;
}

void Emitter::UpdateRow(int Row) {
  int Last = -1;
  for (int C = Columns - 1; C >= 0; --C) {
    if (Shown(Row, C) != Want(Row, C)) {
      Last = C;
      break;
    }
  }
  if (Last < 0) return;
  // From TrailFrom on the row wants blanks of one look that an erase can give.
  const uint16_t TrailLook = Want(Row, Columns - 1).Look;
  Rendition EraseWith;
  int TrailFrom = Columns;
  if (Want(Row, Columns - 1).Code == 0x20 &&
      EraseRendition(TrailLook, M_.Sgr, T_.BackColourErase, EraseWith)) {
    while (TrailFrom > 0 && Want(Row, TrailFrom - 1) == Cell{0x20, TrailLook}) --TrailFrom;
  }
  // A bar on the screen's first or last row, outside the scrolling text.
  const bool Bar =
      (Row == 0 || Row == Rows_ - 1) && (!M_.RegionKnown || Row < M_.Top || Row > M_.Bottom);
  const bool LastTerminalCell = !T_.WrapGlitch && Row == T_.Lines - 1;
  for (int C = 0; C <= Last; ++C) {
    if (Shown(Row, C) == Want(Row, C)) continue;
    if (C >= TrailFrom && Last - C + 1 > 3) {
      EraseRendition(TrailLook, M_.Sgr, T_.BackColourErase, EraseWith);
      Erase(Row, C, EraseWith);
      return;
    }
    if (LastTerminalCell && C == Columns - 1) return;  // writing it would scroll the screen
    if (Bar && C == Last) {
      // A bar's last change is where the next one most likely is: keep the way back.
      MoveTo(Row, C, &Want(Row, C).Look);
      if (M_.SavedRow != Row || M_.SavedColumn != C || M_.SavedSgr != M_.Sgr) {
        Out_ +=
            "\x1b"
            "7";
        M_.SavedRow = Row;
        M_.SavedColumn = C;
        M_.SavedSgr = M_.Sgr;
      }
    }
    Put(Row, C);
  }
}

void Emitter::ScrollRegion(int Top, int Bottom, int Shift, bool ByLines) {
  if (!M_.RegionKnown || M_.Top != Top || M_.Bottom != Bottom) {
    std::string S = "\x1b[";
    if (Top != 0 || Bottom != T_.Lines - 1) {
      AppendNumber(S, Top + 1);
      S.push_back(';');
      AppendNumber(S, Bottom + 1);
    }
    S.push_back('r');
    Out_ += S;
    M_.Top = Top;
    M_.Bottom = Bottom;
    M_.RegionKnown = true;
    M_.Row = M_.Column = 0;  // setting the margins homes the cursor
    M_.RowKnown = M_.ColumnKnown = true;
  }
  // The rows that come in blank take the background the first of them wants.
  const int FirstNew = Shift > 0 ? Bottom - Shift + 1 : Top;
  Rendition R;
  if (EraseRendition(Want(FirstNew, Columns - 1).Look, M_.Sgr, T_.BackColourErase, R)) {
    SetRendition(R);
  } else if (!M_.SgrKnown || M_.Sgr.Underline || M_.Sgr.Reverse ||
             (!T_.BackColourErase && !(M_.Sgr == Rendition{}))) {
    SetRendition(T_.BackColourErase ? Rendition{M_.Sgr.Fg, M_.Sgr.Bg} : Rendition{});
  }
  const int N = std::abs(Shift);
  if (ByLines) {
    const int Row = Shift > 0 ? Bottom : Top;
    MoveTo(Row, M_.ColumnKnown && M_.RowKnown ? M_.Column : 0, nullptr);
    for (int I = 0; I < N; ++I) Out_ += Shift > 0 ? "\n" : "\x1bM";
  } else {
    Out_ += Csi(N, Shift > 0 ? 'S' : 'T');
  }
  const uint16_t Look = EraseLook();
  if (Shift > 0) {
    for (int Row = Top; Row <= Bottom - N; ++Row) {
      std::copy_n(&Shown(Row + N, 0), Columns, &Shown(Row, 0));
    }
    for (int Row = std::max(Top, Bottom - N + 1); Row <= Bottom; ++Row) FillBlank(Row, Look);
  } else {
    for (int Row = Bottom; Row >= Top + N; --Row) {
      std::copy_n(&Shown(Row - N, 0), Columns, &Shown(Row, 0));
    }
    for (int Row = Top; Row < std::min(Bottom + 1, Top + N); ++Row) FillBlank(Row, Look);
  }
}

void Emitter::PlaceCursor(bool Visible, int Row, int Column) {
  Visible = Visible && Row < Rows_ && Column < Columns && !T_.CursorNormal.empty();
  if (Visible) {
    MoveTo(Row, Column, nullptr);
    if (M_.CursorShown != 1) Out_ += T_.CursorNormal;
    M_.CursorShown = 1;
  } else if (M_.CursorShown != 0 && !T_.CursorInvisible.empty()) {
    Out_ += T_.CursorInvisible;
    M_.CursorShown = 0;
  }
}

}  // namespace

void ScreenWriter::Wanted(const ScreenImage& Image) {
  LookMode Mode;
  Mode.Colours = Traits_.Colours;
  Mode.BrightBackgrounds = Image.BrightBackgrounds;
  Mode.Monochrome = Image.Monochrome;
  const int Key = Mode.Colours * 4 + (Mode.BrightBackgrounds ? 2 : 0) + (Mode.Monochrome ? 1 : 0);
  if (Key != LooksFor_) {
    LooksFor_ = Key;
    for (int A = 0; A < 256; ++A) {
      const CellLook L = LookOf(uint8_t(A), Mode);
      uint8_t Fg = L.Coloured ? L.Fg : DefaultFg;
      uint8_t Bg = L.Coloured ? L.Bg : DefaultBg;
      if (L.Reverse) std::swap(Fg, Bg);
      // The PC's normal and inverse text in the terminal's own colours.
      if (Fg == 7 && Bg == 0) {
        Fg = DefaultFg;
        Bg = DefaultBg;
      } else if (Fg == 0 && Bg == 7) {
        Fg = DefaultBg;
        Bg = DefaultFg;
      }
      Looks_[size_t(A)] = Pack(Fg, Bg, L.Bold, L.Blink, L.Underline);
      Hidden_[size_t(A)] = L.Hidden;
    }
  }
  const std::array<uint16_t, 256>& Looks = Looks_;
  const std::array<bool, 256>& Hidden = Hidden_;
  for (int I = 0; I < Rows_ * Columns; ++I) {
    uint8_t Code = Image.Cells[I * 2];
    const uint8_t Attribute = Image.Cells[I * 2 + 1];
    if (Hidden[Attribute] || Cp437Glyph(Code) == U' ') Code = 0x20;
    Want_[size_t(I)] = Cell{Code, Canonical(Code, Looks[Attribute])};
  }
}

void ScreenWriter::Run(const Plan& P, Model& M, std::string& Out) const {
  Emitter E(Traits_, M, Want_, Rows_, Out);
  if (P.Clear) E.ClearAll();
  if (P.Scroll && P.OutsideFirst) {
    for (int Row = 0; Row < Rows_; ++Row) {
      if (Row < P.Top || Row > P.Bottom) E.UpdateRow(Row);
    }
  }
  if (P.Scroll) E.ScrollRegion(P.Top, P.Bottom, P.Shift, P.ByLines);
  for (int Row = 0; Row < Rows_; ++Row) {
    if (!P.Scroll || !P.OutsideFirst || (Row >= P.Top && Row <= P.Bottom)) E.UpdateRow(Row);
  }
  E.PlaceCursor(CursorVisible_, CursorRow_, CursorColumn_);
}

bool ScreenWriter::RowsEqual(int WantRow, int ShownRow) const {
  return std::equal(&Want_[size_t(WantRow * Columns)], &Want_[size_t(WantRow * Columns + Columns)],
                    &Shown_.Cells[size_t(ShownRow * Columns)]);
}

// Scrolls worth trying: for each distance, the longest run of rows that the scroll
// would bring to their place, scored by the rows it saves writing.
void ScreenWriter::ScrollPlans(std::vector<Plan>& Plans) const {
  if (!Traits_.ScrollRegion) return;
  struct Candidate {
    int Top, Bottom, Shift, Score;
  };
  std::vector<Candidate> Found;
  std::vector<bool> Differs(static_cast<size_t>(Rows_));
  int Changed = 0;
  for (int R = 0; R < Rows_; ++R) {
    Differs[size_t(R)] = !RowsEqual(R, R);
    Changed += Differs[size_t(R)] ? 1 : 0;
  }
  if (Changed < 2) return;  // a scroll saves nothing on a single row
  for (int D = 1; D < Rows_; ++D) {
    for (int Sign : {1, -1}) {
      int Best = 0, BestStart = 0, BestEnd = 0;
      int Start = -1, Score = 0;
      for (int R = 0; R <= Rows_; ++R) {
        const int From = R + Sign * D;
        const bool Match = R < Rows_ && From >= 0 && From < Rows_ && RowsEqual(R, From);
        if (Match) {
          if (Start < 0) {
            Start = R;
            Score = 0;
          }
          if (Differs[size_t(R)]) ++Score;
        } else if (Start >= 0) {
          if (Score > Best) {
            Best = Score;
            BestStart = Start;
            BestEnd = R - 1;
          }
          Start = -1;
        }
      }
      if (Best == 0) continue;
      // Moving up by D: rows BestStart..BestEnd come from D rows lower.
      if (Sign > 0) {
        Found.push_back({BestStart, BestEnd + D, D, Best});
      } else {
        Found.push_back({BestStart - D, BestEnd, -D, Best});
      }
    }
  }
  // Blanking a run of rows that are better written on blanks (a page of new text): the
  // changed rows, less those at either end that are not.
  std::vector<bool> Blankish(static_cast<size_t>(Rows_));
  for (int R = 0; R < Rows_; ++R) {
    if (!Differs[size_t(R)]) continue;
    const Cell Blank{0x20, Want_[size_t(R * Columns + Columns - 1)].Look};
    int OnShown = 0, OnBlank = 0;
    for (int C = 0; C < Columns; ++C) {
      const Cell& W = Want_[size_t(R * Columns + C)];
      OnShown += W != Shown_.Cells[size_t(R * Columns + C)];
      OnBlank += W != Blank;
    }
    Blankish[size_t(R)] = OnBlank <= OnShown;
  }
  for (int R = 0; R < Rows_;) {
    if (!Differs[size_t(R)]) {
      ++R;
      continue;
    }
    int End = R;
    while (End + 1 < Rows_ && Differs[size_t(End + 1)]) ++End;
    int A = R, B = End;
    while (A <= B && !Blankish[size_t(A)]) ++A;
    while (B >= A && !Blankish[size_t(B)]) --B;
    if (B - A + 1 >= 3) Found.push_back({A, B, B - A + 1, B - A + 1});
    R = End + 1;
  }
  if (Shown_.RegionKnown && Shown_.Bottom < Rows_) {
    const int Height = Shown_.Bottom - Shown_.Top + 1;
    Found.push_back({Shown_.Top, Shown_.Bottom, Height, Height});
  }
  std::stable_sort(Found.begin(), Found.end(),
                   [](const Candidate& A, const Candidate& B) { return A.Score > B.Score; });
  if (Found.size() > 4) Found.resize(4);
  if (Rows_ >= 5) Found.push_back({1, Rows_ - 2, Rows_ - 2, 0});  // all between the bars
  for (const Candidate& C : Found) {
    bool OutsideChanges = false;
    for (int R = 0; R < Rows_; ++R) {
      if ((R < C.Top || R > C.Bottom) && Differs[size_t(R)]) OutsideChanges = true;
    }
    for (bool OutsideFirst : {false, true}) {
      if (OutsideFirst && !OutsideChanges) continue;
      for (bool ByLines : {false, true}) {
        if (!ByLines && !Traits_.ScrollMany) continue;
        if (ByLines && std::abs(C.Shift) > (Traits_.ScrollMany ? 1 : 4)) continue;
        Plan P;
        P.Scroll = true;
        P.Top = C.Top;
        P.Bottom = C.Bottom;
        P.Shift = C.Shift;
        P.OutsideFirst = OutsideFirst;
        P.ByLines = ByLines;
        Plans.push_back(P);
      }
    }
  }
}

void ScreenWriter::Update(const ScreenImage& Image, std::string& Out) {
  const int Rows = std::clamp<int>(Image.Rows, 1, std::min(MaxRows, Traits_.Lines));
  if (Image.Cells == nullptr) return;
  if (!Valid_ || Rows != Rows_) {
    Shown_ = Model{};
    Rows_ = Rows;
  }
  Wanted(Image);
  CursorVisible_ = Image.CursorVisible;
  CursorRow_ = Image.CursorRow;
  CursorColumn_ = Image.CursorColumn;
  std::vector<Plan> Plans;
  Plan Whole;
  Whole.Clear = true;
  Plans.push_back(Whole);
  if (Valid_) {
    Plans.push_back(Plan{});
    ScrollPlans(Plans);
  }
  Valid_ = true;
  std::string Best;
  Model BestModel;
  size_t BestCost = 0;
  for (size_t I = 0; I < Plans.size(); ++I) {
    Model M = Shown_;
    std::string S;
    Run(Plans[I], M, S);
    // Text scrolls between the bars: a plan that leaves other margins pays now for the
    // margins the next scroll will set.
    const bool Window = M.RegionKnown && M.Top == 1 && M.Bottom == Rows_ - 2;
    const size_t Cost = S.size() + (Traits_.ScrollRegion && Rows_ >= 5 && !Window ? 8 : 0);
    if (I == 0 || Cost < BestCost) {
      Best = std::move(S);
      BestModel = M;
      BestCost = Cost;
    }
  }
  Out += Best;
  Shown_ = BestModel;
}

}  // namespace platform::terminal
