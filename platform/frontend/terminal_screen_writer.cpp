// The writer tries a few plans for each update (cells only; a scroll of the region whose
// rows moved, before or after the rows outside it, by line feeds or by one sequence) on
// copies of its model and sends the shortest. Looks are packed as the eye sees them:
// reverse video is folded into the colours, and a blank's foreground never matters.
#include "platform/frontend/terminal_screen_writer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>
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
// From the top the erase to the end is the whole screen, a byte shorter than ED 2.
constexpr std::string_view ClearSequence = "\x1b[H\x1b[J";
// The same where margins can be set: setting them homes the cursor too, and leaves the
// region known, so line feeds may move the cursor down the fresh screen.
constexpr std::string_view ClearInRegionSequence = "\x1b[r\x1b[J";
static_assert(ClearSequence.size() == ClearInRegionSequence.size());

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
uint16_t Canonical(uint16_t Code, uint16_t Look) {
  if (Look == UnknownLook || Code != 0x20 || UnderlineOf(Look)) return Look;
  return Pack(AnyColour, BgOf(Look), false, false, false);
}

uint16_t LookOfRendition(const Rendition& R) {
  uint8_t Fg = R.Fg == 16 ? DefaultFg : R.Fg;
  uint8_t Bg = R.Bg == 16 ? DefaultBg : R.Bg;
  if (R.Reverse) std::swap(Fg, Bg);
  return Pack(Fg, Bg, R.Bold, R.Blink, R.Underline);
}

// Each code as the terminal is sent it: one that shows as a blank is the blank.
struct ShownCodes {
  std::array<uint8_t, 256> Code{};
  ShownCodes() {
    for (int C = 0; C < 256; ++C)
      Code[size_t(C)] = Cp437Glyph(uint8_t(C)) == U' ' ? 0x20 : uint8_t(C);
  }
};
const std::array<uint8_t, 256>& ShownCodeTable() {
  static const ShownCodes Table;
  return Table.Code;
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

// Stable, for the few plans and candidates of an update.
template <typename T, typename Before>
void SortFew(T* First, T* Last, Before Less) {
  for (T* I = First + 1; I < Last; ++I) {
    T Moving = *I;
    T* J = I;
    for (; J > First && Less(Moving, *(J - 1)); --J) *J = *(J - 1);
    *J = Moving;
  }
}

int Digits(int N) {
  int Count = 1;
  while (N >= 10) {
    N /= 10;
    ++Count;
  }
  return Count;
}

// CSI n X, with n left out when it is 1.
size_t CsiSize(int N) {
  return N == 1 ? 3 : 3 + size_t(Digits(N));
}
void AppendCsi(std::string& Out, int N, char Final) {
  Out += "\x1b[";
  if (N != 1) AppendNumber(Out, N);
  Out.push_back(Final);
}

// The parameters of one SGR sequence (at most four attributes and two colours).
struct Params {
  std::array<int, 8> Values{};
  size_t Count = 0;
  void push_back(int V) { Values[Count++] = V; }
  bool empty() const { return Count == 0; }
  // The parameters with their separators.
  size_t Size() const {
    size_t N = Count > 0 ? Count - 1 : 0;
    for (size_t I = 0; I < Count; ++I) N += size_t(Digits(Values[I]));
    return N;
  }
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

// An SGR sequence: CSI, "0;" when it resets first, the parameters, "m"; or nothing.
struct SgrChange {
  Params P;
  bool Reset = false;
  size_t Size = 0;
};

void AppendSgr(std::string& Out, const SgrChange& C) {
  if (C.Size == 0) return;
  Out += C.Reset ? "\x1b[0;" : "\x1b[";
  for (size_t I = 0; I < C.P.Count; ++I) {
    if (I > 0) Out.push_back(';');
    AppendNumber(Out, C.P.Values[I]);
  }
  Out.push_back('m');
}

// The shortest sequence from rendition From (if known) to To.
SgrChange Transition(const Rendition& From, bool Known, const Rendition& To) {
  if (Known && From == To) return {};
  SgrChange Best;
  Params& Reset = Best.P;
  if (To.Bold) Reset.push_back(1);
  if (To.Blink) Reset.push_back(5);
  if (To.Underline) Reset.push_back(4);
  if (To.Reverse) Reset.push_back(7);
  if (To.Fg != 16) AppendColour(Reset, To.Fg, 30, 90, 39);
  if (To.Bg != 16) AppendColour(Reset, To.Bg, 40, 100, 49);
  Best.Reset = !Reset.empty();
  Best.Size = (Best.Reset ? 5 : 3) + Reset.Size();
  if (!Known) return Best;
  SgrChange Incremental;
  Params& Step = Incremental.P;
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
  Incremental.Size = 3 + Step.Size();
  return Incremental.Size < Best.Size ? Incremental : Best;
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

// Cells have no padding, so rows compare as memory.
static_assert(std::has_unique_object_representations_v<Cell>);
bool SameCells(const Cell* A, const Cell* B) {
  return std::memcmp(A, B, Columns * sizeof(Cell)) == 0;
}
uint32_t Bits(const Cell& C) {
  return std::bit_cast<uint32_t>(C);
}

// The rendition a clear of the whole screen is made in: the background most blanks want,
// so fewer cells need writing after.
Rendition ClearRendition(const Cell* const* Want, int Rows, bool Bce) {
  std::array<int, 32> Tally{};
  for (int Row = 0; Row < Rows; ++Row) {
    for (int C = 0; C < Columns; ++C) {
      if (FgOf(Want[Row][C].Look) == AnyColour) ++Tally[BgOf(Want[Row][C].Look)];
    }
  }
  const int Bg = int(std::max_element(Tally.begin(), Tally.end()) - Tally.begin());
  Rendition R;
  if (Bce && Bg < 16) R.Bg = uint8_t(Bg);
  return R;
}

uint16_t BlankLook(const Rendition& R) {
  return Canonical(0x20, LookOfRendition(Rendition{0, R.Bg}));
}

// A digest of Size bytes, a multiple of 16, eight at a time in two lanes so that their
// multiplies overlap.
uint64_t Digest(const uint8_t* Bytes, size_t Size) {
  constexpr uint64_t Prime = 1099511628211ull;
  uint64_t A = 14695981039346656037ull, B = A ^ Prime;
  for (size_t I = 0; I < Size; I += 16) {
    uint64_t First, Second;
    std::memcpy(&First, Bytes + I, 8);
    std::memcpy(&Second, Bytes + I + 8, 8);
    A = (A ^ First) * Prime;
    A ^= A >> 29;
    B = (B ^ Second) * Prime;
    B ^= B >> 29;
  }
  return A ^ (B * 0x9E3779B97F4A7C15ull);
}

uint64_t RowDigest(const Cell* Row) {
  return Digest(reinterpret_cast<const uint8_t*>(Row), Columns * sizeof(Cell));
}

uint64_t RawDigest(const uint8_t* Row) {
  return Digest(Row, Columns * 2);
}

// BlankRowFloor of a row, its cells added in order: the fewest bytes of each glyph, and
// between two of them the blanks at a byte each up to two.
struct BlankFloorCount {
  const std::array<uint8_t, 256>& Least;  // the fewest bytes of each glyph
  int N = 0, Previous = -1;
  void Add(int Column, const Cell& Want) {
    if (Want.Code == 0x20) return;
    if (Previous >= 0) N += std::min(Column - Previous - 1, 2);
    N += Least[Want.Code];
    Previous = Column;
  }
};

// BlankRowFloor of a row wanting Want, over its first End cells, for glyphs of Least bytes.
size_t BlankFloorOf(const Cell* Want, int End, const std::array<uint8_t, 256>& Least) {
  BlankFloorCount Count{Least};
  for (int C = 0; C < End; ++C) Count.Add(C, Want[C]);
  return size_t(Count.N);
}

size_t MarginsSize(int Top, int Bottom, int Lines) {
  if (Top == 0 && Bottom == Lines - 1) return 3;
  return 4 + size_t(Digits(Top + 1) + Digits(Bottom + 1));
}

std::string MarginsSequence(int Top, int Bottom, int Lines) {
  std::string S = "\x1b[";
  if (Top != 0 || Bottom != Lines - 1) {
    AppendNumber(S, Top + 1);
    S.push_back(';');
    AppendNumber(S, Bottom + 1);
  }
  S.push_back('r');
  return S;
}

}  // namespace

namespace {

// One cursor move along a row or a column, weighed before it is written: a carriage
// return first or not, then a CSI sequence, a repeated control, or cells written again.
struct Move {
  enum class Kind : uint8_t { None, Csi, Repeat, Gap, Impossible };
  Kind K = Kind::None;
  bool Cr = false;
  char Final = 0;          // Csi: CSI N Final
  std::string_view Unit;   // Repeat: Unit N times
  int N = 0, GapFrom = 0;  // Gap: cells GapFrom..N-1
  size_t Size = 0;
};

constexpr size_t ImpossibleSize = 64;  // a move no plan should choose

class Emitter {
 public:
  // Trails: per wanted row, where its closing blanks that an erase can give begin.
  Emitter(const TerminalTraits& T, Model& M, ScreenWriter::RowStore& Store, uint8_t Holder,
          const std::array<const Cell*, ScreenWriter::MaxRows>& Want,
          const std::array<int, ScreenWriter::MaxRows>& Trails, int Rows, std::string& Out)
      : T_(T),
        G_(*T.Glyphs),
        M_(M),
        Store_(Store),
        Holder_(Holder),
        Want_(Want),
        Trails_(Trails),
        Rows_(Rows),
        Out_(Out) {}

  void ClearAll();
  void UpdateRow(int Row);
  void ScrollRegion(int Top, int Bottom, int Shift, bool ByLines);
  void PlaceCursor(bool Visible, int Row, int Column);
  // Anything else that writes to the terminal meets its normal character set.
  void LeaveAlternate() {
    if (M_.Alternate == 1) SwitchAlternate(false);
  }

 private:
  const Cell& Want(int Row, int Column) const { return Want_[size_t(Row)][Column]; }
  const Cell& Shown(int Row, int Column) const {
    return Store_.Rows[M_.RowAt[size_t(Row)]][size_t(Column)];
  }
  // Row's cells, to be written: the model's own copy of them.
  Cell* Written(int Row) {
    const uint8_t At = M_.RowAt[size_t(Row)];
    if (Store_.Owner[At] == Holder_) return Store_.Rows[At].data();
    return Copied(Row);
  }
  Cell* Copied(int Row);
  Cell* Replaced(int Row);
  // The look the rendition in force shows, worked out as the rendition is set.
  uint16_t NowLook() const { return Look_; }
  // Most glyphs are a byte.
  [[gnu::flatten]] void Glyph(uint16_t Code) {
    const std::string& Bytes = G_.Bytes[Code];
    if (Bytes.size() == 1) {
      Out_.push_back(Bytes[0]);
    } else {
      Out_ += Bytes;
    }
  }
  void TakeSgr(const Rendition& R) {
    M_.Sgr = R;
    Look_ = LookOfRendition(R);
  }
  int GapBytesIn(int Row, int From, int To, uint16_t Now);
  int GapBytes(int Row, int From, int To, const Rendition& Sgr, bool SgrKnown);
  Move Horizontal(int Row, int FromColumn, bool Known, int To, const Rendition& Sgr, bool SgrKnown);
  Move Vertical(int From, int To) const;
  void Append(const Move& Step, int Row);
  void MoveTo(int Row, int Column, const uint16_t* Look);
  bool StepAlong(int Row, int Column);
  void SetRendition(const Rendition& R);
  void Put(int Row, int Column);
  void SwitchAlternate(bool On);
  int Repeat(int Row, int Column, int Limit);
  int Follow(int Row, int Column, int Until);
  void WroteTo(int End);
  void Erase(int Row, int Column, const Rendition& R);
  void FillBlank(int Row, uint16_t Look);
  uint16_t EraseLook() const;

  const TerminalTraits& T_;
  const GlyphEncoding& G_;
  Model& M_;
  uint16_t Look_ = LookOfRendition(M_.Sgr);
  ScreenWriter::RowStore& Store_;
  uint8_t Holder_;  // the model's number in the store
  const std::array<const Cell*, ScreenWriter::MaxRows>& Want_;
  const std::array<int, ScreenWriter::MaxRows>& Trails_;
  int Rows_;
  std::string& Out_;
};

// Row's cells copied for the model, which held them with another.
Cell* Emitter::Copied(int Row) {
  uint8_t& At = M_.RowAt[size_t(Row)];
  const uint8_t Copy = Store_.Take(Holder_);
  Store_.Rows[Copy] = Store_.Rows[At];
  At = Copy;
  return Store_.Rows[At].data();
}

// Row's cells, to be written whole.
Cell* Emitter::Replaced(int Row) {
  uint8_t& At = M_.RowAt[size_t(Row)];
  if (Store_.Owner[At] != Holder_) At = Store_.Take(Holder_);
  return Store_.Rows[At].data();
}

// The bytes that write cells From..To-1 of Row again as they are with rendition Sgr; -1
// when they cannot be.
int Emitter::GapBytes(int Row, int From, int To, const Rendition& Sgr, bool SgrKnown) {
  if (!SgrKnown || To - From > 8) return -1;
  return GapBytesIn(Row, From, To, LookOfRendition(Sgr));
}

// The same in a rendition that shows look Now.
int Emitter::GapBytesIn(int Row, int From, int To, uint16_t Now) {
  int Bytes = 0;
  for (int C = From; C < To; ++C) {
    const Cell& S = Shown(Row, C);
    if (S != Want(Row, C) || S.Look == UnknownLook) return -1;
    if (Canonical(S.Code, Now) != S.Look) return -1;
    // Written again in the normal set only, and only when that is known to be in force.
    if (G_.UsesAlternate && (M_.Alternate != 0 || G_.Alternate[S.Code])) return -1;
    Bytes += int(G_.Bytes[S.Code].size());
  }
  return Bytes;
}

Move Emitter::Horizontal(int Row, int From, bool Known, int To, const Rendition& Sgr,
                         bool SgrKnown) {
  if (Known && From == To) return {};
  Move Best;
  if (T_.ColumnAddress) {
    Best = {Move::Kind::Csi, false, 'G', {}, To + 1, 0, CsiSize(To + 1)};
  } else {
    Best = {Move::Kind::Impossible, false, 0, {}, 0, 0, ImpossibleSize};
  }
  auto Consider = [&Best](const Move& M) {
    if (M.Size < Best.Size) Best = M;
  };
  if (To == 0) {
    Consider({Move::Kind::None, true, 0, {}, 0, 0, 1});
  } else if (const int Gap = GapBytes(Row, 0, To, Sgr, SgrKnown); Gap >= 0) {
    Consider({Move::Kind::Gap, true, 0, {}, To, 0, 1 + size_t(Gap)});
  } else {
    Consider({Move::Kind::Csi, true, 'C', {}, To, 0, 1 + CsiSize(To)});
  }
  if (!Known) return Best;
  if (To > From) {
    if (const int Gap = GapBytes(Row, From, To, Sgr, SgrKnown); Gap >= 0) {
      Consider({Move::Kind::Gap, false, 0, {}, To, From, size_t(Gap)});
    }
    Consider({Move::Kind::Csi, false, 'C', {}, To - From, 0, CsiSize(To - From)});
  } else {
    if (From - To <= 4) {
      Consider({Move::Kind::Repeat, false, 0, "\b", From - To, 0, size_t(From - To)});
    }
    Consider({Move::Kind::Csi, false, 'D', {}, From - To, 0, CsiSize(From - To)});
  }
  return Best;
}

// Impossible when no relative move is safe and rows cannot be addressed alone.
Move Emitter::Vertical(int From, int To) const {
  if (From == To) return {};
  Move Best;
  if (T_.RowAddress) {
    Best = {Move::Kind::Csi, false, 'd', {}, To + 1, 0, CsiSize(To + 1)};
  } else {
    Best = {Move::Kind::Impossible, false, 0, {}, 0, 0, ImpossibleSize};
  }
  auto Consider = [&Best](const Move& M) {
    if (M.Size < Best.Size) Best = M;
  };
  if (!M_.RegionKnown) return Best;
  if (To > From) {
    const bool CrossesBottom = From <= M_.Bottom && To > M_.Bottom;
    if (!CrossesBottom && To - From <= 4) {
      Consider({Move::Kind::Repeat, false, 0, "\n", To - From, 0, size_t(To - From)});
    }
    if (!CrossesBottom)
      Consider({Move::Kind::Csi, false, 'B', {}, To - From, 0, CsiSize(To - From)});
  } else {
    const bool CrossesTop = From >= M_.Top && To < M_.Top;
    if (!CrossesTop && From - To <= 2) {
      Consider({Move::Kind::Repeat, false, 0, "\x1bM", From - To, 0, size_t(2 * (From - To))});
    }
    if (!CrossesTop) Consider({Move::Kind::Csi, false, 'A', {}, From - To, 0, CsiSize(From - To)});
  }
  return Best;
}

void Emitter::Append(const Move& Step, int Row) {
  if (Step.Cr) Out_.push_back('\r');
  switch (Step.K) {
    case Move::Kind::None:
      break;
    case Move::Kind::Csi:
      AppendCsi(Out_, Step.N, Step.Final);
      break;
    case Move::Kind::Repeat:
      for (int I = 0; I < Step.N; ++I) Out_ += Step.Unit;
      break;
    case Move::Kind::Gap:
      for (int C = Step.GapFrom; C < Step.N; ++C) Glyph(Shown(Row, C).Code);
      break;
    case Move::Kind::Impossible:
      Out_.append(ImpossibleSize, '?');
      break;
  }
}

// Moves to (Row, Column); with Look given, also sets a rendition that shows it, choosing
// the move and the rendition together (a restored cursor brings its own rendition). Each
// way is weighed first and only the shortest written.
void Emitter::MoveTo(int Row, int Column, const uint16_t* Look) {
  // The rendition to take on from Sgr for Look, and the sequence to it (none without one).
  struct Step {
    SgrChange Change;
    Rendition Sgr;
    bool SgrKnown = false;
  };
  auto StepFrom = [Look](const Rendition& Sgr, bool Known) {
    Step S{{}, Sgr, Known};
    if (Look == nullptr) return S;
    // A rendition that shows the look already is the one it would choose.
    if (Known && Canonical(FgOf(*Look) == AnyColour ? 0x20 : 0, LookOfRendition(Sgr)) == *Look) {
      return S;
    }
    Rendition Options[2];
    const int N = RenditionsFor(*Look, Sgr, Options);
    for (int I = 0; I < N; ++I) {
      const SgrChange C = Transition(Sgr, Known, Options[I]);
      if (I == 0 || C.Size < S.Change.Size) {
        S.Change = C;
        S.Sgr = Options[I];
      }
    }
    S.SgrKnown = true;
    return S;
  };
  enum class Start : uint8_t { Here, Cup, Relative, Restore };
  const bool Here = M_.RowKnown && M_.ColumnKnown && M_.Row == Row && M_.Column == Column;
  // The ways from where the cursor is share their rendition step; a later way is taken
  // only when it is shorter.
  Step Chosen = StepFrom(M_.Sgr, M_.SgrKnown);
  Start From = Start::Here;
  Move V, H;
  size_t Size = 0;
  if (!Here) {
    const size_t CupSize = 3 + (Row > 0 || Column > 0 ? size_t(Digits(Row + 1)) : 0) +
                           (Column > 0 ? 1 + size_t(Digits(Column + 1)) : 0);
    From = Start::Cup;
    Size = CupSize;
    if (M_.RowKnown) {
      const Move RV = Vertical(M_.Row, Row);
      const Move RH = Horizontal(Row, M_.Column, M_.ColumnKnown, Column, M_.Sgr, M_.SgrKnown);
      if (RV.Size + RH.Size < CupSize) {
        From = Start::Relative;
        V = RV;
        H = RH;
        Size = RV.Size + RH.Size;
      }
    }
    Size += Chosen.Change.Size;
  }
  // Restoring costs two bytes before its moves.
  if (M_.SavedRow >= 0 && !Here && Size > 2) {
    const Move SV = Vertical(M_.SavedRow, Row);
    const Move SH = Horizontal(Row, M_.SavedColumn, true, Column, M_.SavedSgr, true);
    const size_t Moves = 2 + SV.Size + SH.Size;
    if (Moves < Size) {
      const Step S = StepFrom(M_.SavedSgr, true);
      if (Moves + S.Change.Size < Size) {
        From = Start::Restore;
        V = SV;
        H = SH;
        Chosen = S;
      }
    }
  }
  if (From == Start::Cup) {
    Out_ += "\x1b[";
    if (Row > 0 || Column > 0) AppendNumber(Out_, Row + 1);
    if (Column > 0) {
      Out_.push_back(';');
      AppendNumber(Out_, Column + 1);
    }
    Out_.push_back('H');
  } else if (From != Start::Here) {
    if (From == Start::Restore) {
      Out_ +=
          "\x1b"
          "8";
      M_.Alternate = M_.SavedAlternate;
    }
    Append(V, Row);
    Append(H, Row);
  }
  AppendSgr(Out_, Chosen.Change);
  M_.Row = Row;
  M_.Column = Column;
  M_.RowKnown = M_.ColumnKnown = true;
  TakeSgr(Chosen.Sgr);
  M_.SgrKnown = Chosen.SgrKnown;
}

// A step along the row to a cell a cell or two after the cursor, in a rendition that
// already shows what the cell wants: the cells passed over written again, which no move
// matches. True when it was taken.
bool Emitter::StepAlong(int Row, int Column) {
  if (!M_.RowKnown || !M_.ColumnKnown || !M_.SgrKnown || M_.Row != Row) return false;
  const int Step = Column - M_.Column;
  if (Step < 1 || Step > 2) return false;
  const Cell& W = Want(Row, Column);
  const uint16_t Now = NowLook();
  if (Canonical(W.Code, Now) != W.Look) return false;
  const int Gap = GapBytesIn(Row, M_.Column, Column, Now);
  if (Gap < 0 || Gap > 2) return false;
  for (int C = M_.Column; C < Column; ++C) Glyph(Shown(Row, C).Code);
  M_.Column = Column;
  return true;
}

void Emitter::SetRendition(const Rendition& R) {
  AppendSgr(Out_, Transition(M_.Sgr, M_.SgrKnown, R));
  TakeSgr(R);
  M_.SgrKnown = true;
}

void Emitter::Put(int Row, int Column) {
  const Cell& W = Want(Row, Column);
  // Most cells follow the one written before, in its rendition: nothing to choose then.
  // Next most come a cell or two after it.
  const bool Here = M_.RowKnown && M_.ColumnKnown && M_.Row == Row && M_.Column == Column;
  uint16_t Now = NowLook();
  if (!(Here && M_.SgrKnown && Canonical(W.Code, Now) == W.Look) && !StepAlong(Row, Column)) {
    MoveTo(Row, Column, &W.Look);
    Now = NowLook();
  }
  if (G_.UsesAlternate) SwitchAlternate(G_.Alternate[W.Code]);
  Glyph(W.Code);
  Written(Row)[Column] = Cell{W.Code, Canonical(W.Code, Now)};
  WroteTo(Column + 1);
}

// The cursor after cells written up to End, not End itself.
void Emitter::WroteTo(int End) {
  if (End < Columns) {
    M_.Column = End;
  } else if (T_.WrapGlitch) {
    M_.ColumnKnown = false;  // the wrap is pending: only a move says where the cursor is
  } else {
    M_.RowKnown = M_.ColumnKnown = false;
  }
}

void Emitter::SwitchAlternate(bool On) {
  if (M_.Alternate == int(On)) return;
  Out_ += On ? G_.EnterAlternate : G_.LeaveAlternate;
  M_.Alternate = int(On);
}

void Emitter::FillBlank(int Row, uint16_t Look) {
  std::fill_n(Replaced(Row), Columns, Cell{0x20, Look});
}

// The look an erase leaves, with the rendition in force.
uint16_t Emitter::EraseLook() const {
  return BlankLook(T_.BackColourErase ? M_.Sgr : Rendition{});
}

void Emitter::Erase(int Row, int Column, const Rendition& R) {
  MoveTo(Row, Column, nullptr);
  SetRendition(R);
  Out_ += "\x1b[K";
  std::fill(Written(Row) + Column, Written(Row) + Columns, Cell{0x20, EraseLook()});
}

void Emitter::ClearAll() {
  const Rendition R = ClearRendition(Want_.data(), Rows_, T_.BackColourErase);
  AppendSgr(Out_, Transition(M_.Sgr, M_.SgrKnown, R));
  TakeSgr(R);
  M_.SgrKnown = true;
  if (T_.ScrollRegion) {
    Out_ += ClearInRegionSequence;
    M_.Top = 0;
    M_.Bottom = T_.Lines - 1;
    M_.RegionKnown = true;
  } else {
    Out_ += ClearSequence;
  }
  const uint16_t Look = BlankLook(R);
  for (int Row = 0; Row < Rows_; ++Row) FillBlank(Row, Look);
  M_.Row = M_.Column = 0;
  M_.RowKnown = M_.ColumnKnown = true;
}

void Emitter::UpdateRow(int Row) {
  if (SameCells(&Shown(Row, 0), &Want(Row, 0))) return;
  // The last cell to change, found two cells at a time.
  int Last = Columns - 1;
  {
    uint64_t A, B;
    while (Last > 0) {
      std::memcpy(&A, &Shown(Row, Last - 1), sizeof A);
      std::memcpy(&B, &Want(Row, Last - 1), sizeof B);
      if (A != B) break;
      Last -= 2;
    }
    static_assert(Columns % 2 == 0 && sizeof(Cell) * 2 == sizeof(uint64_t));
    if (Last < 0 || Shown(Row, Last) == Want(Row, Last)) --Last;
  }
  if (Last < 0) return;
  // From TrailFrom on the row wants blanks of one look that an erase can give.
  const uint16_t TrailLook = Want(Row, Columns - 1).Look;
  Rendition EraseWith;
  const int TrailFrom = Trails_[size_t(Row)];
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
      if (!StepAlong(Row, C)) MoveTo(Row, C, &Want(Row, C).Look);
      if (G_.UsesAlternate) SwitchAlternate(false);  // a restore then finds the normal set
      if (M_.SavedRow != Row || M_.SavedColumn != C || M_.SavedSgr != M_.Sgr ||
          M_.SavedAlternate != M_.Alternate) {
        Out_ +=
            "\x1b"
            "7";
        M_.SavedRow = Row;
        M_.SavedColumn = C;
        M_.SavedSgr = M_.Sgr;
        M_.SavedAlternate = M_.Alternate;
      }
    }
    Put(Row, C);
    if (T_.Repeat) {
      // A run of blanks to repeat ends before the bar's last change and any erase.
      int Limit =
          std::min({Bar ? Last : Last + 1, TrailFrom, LastTerminalCell ? Columns - 1 : Columns});
      C = Repeat(Row, C, Limit);
    }
    // The run after it, to just before the trail, the bar's last change or the cell not
    // to be written.
    C = Follow(Row, C,
               std::min({Bar ? Last - 1 : Last, TrailFrom - 1,
                         LastTerminalCell ? Columns - 2 : Columns - 1}));
  }
}

// After the cell just written at Column, the cells up to Until that follow it as Put would
// write them: each showing something else, in the rendition in force and the character
// set in force, and not a blank that REP might repeat. The last cell written.
int Emitter::Follow(int Row, int Column, int Until) {
  if (Column >= Until || !M_.SgrKnown || !M_.RowKnown || !M_.ColumnKnown || M_.Row != Row ||
      M_.Column != Column + 1) {
    return Column;
  }
  const uint16_t Now = NowLook();
  Cell* Cells = Written(Row);
  const Cell* Wants = &Want(Row, 0);
  // The run's bytes go out in one append; a run too long for them ends early, and Put
  // writes the rest.
  char Bytes[4 * Columns];
  size_t Size = 0;
  // A cell Put would write next, as this run writes it.
  auto Takes = [&](int At) {
    const Cell W = Wants[At];
    return Cells[At] != W && Canonical(W.Code, Now) == W.Look && !(T_.Repeat && W.Code == 0x20) &&
           !(G_.UsesAlternate && M_.Alternate != int(G_.Alternate[W.Code]));
  };
  int C = Column + 1;
  for (; C <= Until; ++C) {
    if (!Takes(C)) {
      // A cell or two that show what they want already, before one to write: Put would
      // step along them, writing them again, as this does.
      int Gap = 0;
      while (Gap < 2 && C + Gap <= Until && Cells[C + Gap] == Wants[C + Gap]) ++Gap;
      const int GapSize = Gap > 0 ? GapBytesIn(Row, C, C + Gap, Now) : -1;
      if (GapSize < 0 || GapSize > 2 || C + Gap > Until || Size + 2 + 4 > sizeof Bytes ||
          !Takes(C + Gap)) {
        break;
      }
      for (int I = 0; I < Gap; ++I) {
        const std::string& Sent = G_.Bytes[Cells[C + I].Code];
        for (const char B : Sent) Bytes[Size++] = B;
      }
      C += Gap;
    }
    const Cell W = Wants[C];
    const std::string& Sent = G_.Bytes[W.Code];
    if (Sent.size() == 1 && Size < sizeof Bytes) {
      Bytes[Size++] = Sent[0];
    } else if (Size + Sent.size() <= sizeof Bytes) {
      std::memcpy(Bytes + Size, Sent.data(), Sent.size());
      Size += Sent.size();
    } else {
      break;
    }
    Cells[C] = W;
  }
  Out_.append(Bytes, Size);
  if (C == Column + 1) return Column;
  WroteTo(C);
  return C - 1;
}

// After the blank just written at Column, the cells up to Limit that want the same blank
// and show something else, by REP when that is shorter; the last cell written.
int Emitter::Repeat(int Row, int Column, int Limit) {
  const Cell& W = Want(Row, Column);
  if (W.Code != 0x20) return Column;
  int End = Column + 1;
  while (End < Limit && Want(Row, End) == W && Shown(Row, End) != W) ++End;
  const int N = End - Column - 1;
  if (CsiSize(N) >= size_t(N)) return Column;
  AppendCsi(Out_, N, 'b');
  Cell* Cells = Written(Row);
  std::fill(Cells + Column + 1, Cells + End, Cells[Column]);
  WroteTo(End);
  return End - 1;
}

void Emitter::ScrollRegion(int Top, int Bottom, int Shift, bool ByLines) {
  if (!M_.RegionKnown || M_.Top != Top || M_.Bottom != Bottom) {
    Out_ += MarginsSequence(Top, Bottom, T_.Lines);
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
    AppendCsi(Out_, N, Shift > 0 ? 'S' : 'T');
  }
  // The rows move in the model as references; those that come in blank reuse the rows of
  // this model's own that go out.
  const uint16_t Look = EraseLook();
  const std::array<uint8_t, ScreenWriter::MaxRows> Before = M_.RowAt;
  const int K = std::min(N, Bottom - Top + 1);
  const int FirstIn = Shift > 0 ? Bottom - K + 1 : Top;
  const int FirstOut = Shift > 0 ? Top : Bottom - K + 1;
  const int Stay = Bottom - Top + 1 - K;
  if (Stay > 0) {
    std::memcpy(&M_.RowAt[size_t(Shift > 0 ? Top : Top + K)],
                &Before[size_t(Shift > 0 ? Top + K : Top)], size_t(Stay));
  }
  for (int I = 0; I < K; ++I) {
    uint8_t& At = M_.RowAt[size_t(FirstIn + I)];
    At = Before[size_t(FirstOut + I)];
    if (Store_.Owner[At] != Holder_) At = Store_.Take(Holder_);
    std::fill_n(Store_.Rows[At].data(), Columns, Cell{0x20, Look});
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
  // Rows whose cells are as last time want what they wanted then.
  const bool Fresh = Key != LooksFor_ || Rows_ != ImageRowCount_;
  ImageRowCount_ = Rows_;
  if (Fresh) ClassesKnown_ = false;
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
      BlankLooks_[size_t(A)] = Canonical(0x20, Looks_[size_t(A)]);
      Hidden_[size_t(A)] = L.Hidden;
    }
  }
  constexpr size_t RowBytes = Columns * 2;
  // Each row as it was in the last image, in another row of it (a scroll, a page back),
  // or anew; rows that moved take what they wanted there.
  std::array<int8_t, MaxRows> From{};
  std::array<uint64_t, MaxRows> Raw{};
  Changed_ = Fresh;
  for (int Row = 0; Row < Rows_; ++Row) {
    const uint8_t* Cells = Image.Cells + size_t(Row) * RowBytes;
    From[size_t(Row)] = -1;
    if (Fresh) {
      Raw[size_t(Row)] = RawDigest(Cells);
      continue;
    }
    // Most rows that differ do in their first cells.
    auto Equal = [&](int Other) {
      if (Other < 0 || Other >= Rows_) return false;
      const uint8_t* Was = ImageRows_[Slot_[size_t(Other)]].data();
      uint64_t A, B;
      std::memcpy(&A, Cells, sizeof A);
      std::memcpy(&B, Was, sizeof B);
      return A == B && std::memcmp(Cells + sizeof A, Was + sizeof B, RowBytes - sizeof A) == 0;
    };
    // The likeliest places are compared outright, and a row found there keeps its digest;
    // the others are found by digest.
    int Source = -1;
    if (Equal(Row)) {
      Source = Row;
    } else if (Equal(Row + LastMove_)) {
      Source = Row + LastMove_;
    }
    if (Source >= 0) {
      Raw[size_t(Row)] = RawDigest_[size_t(Source)];
    } else {
      Raw[size_t(Row)] = RawDigest(Cells);
      for (int Other = 0; Other < Rows_ && Source < 0; ++Other) {
        if (Other != Row && RawDigest_[size_t(Other)] == Raw[size_t(Row)] && Equal(Other)) {
          Source = Other;
        }
      }
    }
    From[size_t(Row)] = int8_t(Source);
    if (Source != Row) Changed_ = true;
    if (Source >= 0 && Source != Row) LastMove_ = Source - Row;
  }
  if (!Changed_) return;
  // Rows that moved take the slots they were in, and what was known of them; new rows take
  // slots no row holds now.
  const std::array<uint8_t, MaxRows> OldSlot = Slot_;
  const std::array<uint64_t, MaxRows> OldDigests = WantDigest_, OldRaw = RawDigest_;
  const std::array<int, MaxRows> OldTrails = TrailFrom_;
  const std::array<uint16_t, MaxRows> OldBlankFloors = WantBlankFloor_;
  const std::array<uint8_t, MaxRows> OldOnBlank = WantOnBlank_, OldClass = WantClass_;
  std::array<bool, Slots> Held{};
  for (int Row = 0; Row < Rows_; ++Row) {
    const int Source = From[size_t(Row)];
    if (Source < 0) continue;
    Slot_[size_t(Row)] = OldSlot[size_t(Source)];
    Held[Slot_[size_t(Row)]] = true;
    WantDigest_[size_t(Row)] = OldDigests[size_t(Source)];
    RawDigest_[size_t(Row)] = OldRaw[size_t(Source)];
    TrailFrom_[size_t(Row)] = OldTrails[size_t(Source)];
    WantBlankFloor_[size_t(Row)] = OldBlankFloors[size_t(Source)];
    WantOnBlank_[size_t(Row)] = OldOnBlank[size_t(Source)];
    WantClass_[size_t(Row)] = OldClass[size_t(Source)];
  }
  const std::array<uint16_t, 256>& Looks = Looks_;
  const std::array<uint16_t, 256>& BlankLooks = BlankLooks_;
  const std::array<bool, 256>& Hidden = Hidden_;
  const std::array<uint8_t, 256>& Codes = ShownCodeTable();
  const std::array<uint8_t, 256>& Least = Traits_.Glyphs->Sizes;
  uint8_t Free = 0;
  for (int Row = 0; Row < Rows_; ++Row) {
    if (From[size_t(Row)] < 0) {
      while (Held[Free]) ++Free;
      Slot_[size_t(Row)] = Free++;
    }
    WantRow_[size_t(Row)] = WantRows_[Slot_[size_t(Row)]].data();
    if (From[size_t(Row)] >= 0) continue;
    const uint8_t* Cells = Image.Cells + size_t(Row) * RowBytes;
    std::memcpy(ImageRows_[Slot_[size_t(Row)]].data(), Cells, RowBytes);
    RawDigest_[size_t(Row)] = Raw[size_t(Row)];
    Cell* Want = WantRows_[Slot_[size_t(Row)]].data();
    // The cells in one pass, and with them where the row's closing blanks of one look
    // that an erase can give begin (Columns: none), BlankFloorOf over the row, and the
    // cells that are not the blank of the last cell's look.
    auto Convert = [&](int C) {
      const uint8_t Attribute = Cells[C * 2 + 1];
      const uint8_t Code = Hidden[Attribute] ? uint8_t(0x20) : Codes[Cells[C * 2]];
      return Cell{Code, Code == 0x20 ? BlankLooks[Attribute] : Looks[Attribute]};
    };
    const Cell Last = Convert(Columns - 1);
    const Cell Blank{0x20, Last.Look};
    int OnBlank = 0, LastOff = -1;
    BlankFloorCount Floor{Least};
    for (int C = 0; C < Columns; ++C) {
      const Cell W = Convert(C);
      Want[C] = W;
      if (W != Blank) {
        ++OnBlank;
        LastOff = C;
      }
      Floor.Add(C, W);
    }
    Rendition Unused;
    const bool Erasable = Last.Code == 0x20 &&
                          EraseRendition(Last.Look, Rendition{}, Traits_.BackColourErase, Unused);
    WantDigest_[size_t(Row)] = RowDigest(Want);
    TrailFrom_[size_t(Row)] = Erasable ? LastOff + 1 : Columns;
    WantBlankFloor_[size_t(Row)] = uint16_t(Floor.N);
    WantOnBlank_[size_t(Row)] = uint8_t(OnBlank);
    WantClass_[size_t(Row)] = NewClass;
  }
}

// Gives up, false, once what it has written and the floors of what is still to come reach
// Stop: it cannot beat the best plan so far then. Still to come are the floors of the rows
// not updated yet and a move to each of them that writes but the first of each sweep.
bool ScreenWriter::Run(const Plan& P, const ShapeFloors& Floors, Model& M, uint8_t Holder,
                       std::string& Out, size_t Stop) {
  Emitter E(Traits_, M, Store_, Holder, WantRow_, TrailFrom_, Rows_, Out);
  // The rows to update, in the plan's order: those outside the region first when they go
  // first, in a sweep of their own before the scroll.
  std::array<uint8_t, MaxRows> Order;
  int Count = 0, ScrollAt = 0;
  size_t Remaining = 0, Writing = 0;
  auto Add = [&](int Row) {
    Order[size_t(Count++)] = uint8_t(Row);
    Remaining += Floors.Rows[size_t(Row)];
    Writing += Floors.Rows[size_t(Row)] > 0;
  };
  const bool OutsideFirst = P.Scroll && P.OutsideFirst;
  const uint8_t* ToDo = Floors.ToDo.data();
  if (OutsideFirst) {
    for (int I = 0; I < Floors.ToDoCount; ++I) {
      if (ToDo[I] < P.Top || ToDo[I] > P.Bottom) Add(ToDo[I]);
    }
    ScrollAt = Count;
  }
  for (int I = 0; I < Floors.ToDoCount; ++I) {
    if (!OutsideFirst || (ToDo[I] >= P.Top && ToDo[I] <= P.Bottom)) Add(ToDo[I]);
  }
  const size_t Margins = P.Scroll  ? MarginCost(true, P.Top, P.Bottom)
                         : P.Clear ? ClearedMarginCost()
                                   : MarginCost(Shown_.RegionKnown, Shown_.Top, Shown_.Bottom);
  if (P.Clear) E.ClearAll();
  for (int I = 0; I <= Count; ++I) {
    if (I == ScrollAt && P.Scroll) E.ScrollRegion(P.Top, P.Bottom, P.Shift, P.ByLines);
    if (I == Count) break;
    const int Row = Order[size_t(I)];
    // A row that writes something needs the cursor at its first cell to change: from a row
    // above or elsewhere on it, a byte at least; from below or from nowhere known, two (a
    // reverse index, a restore, an address). Each row after it needs a move to it too, but
    // for the first of a sweep still ahead.
    const bool Writes = Floors.Rows[size_t(Row)] > 0;
    size_t ToRow = 0;
    if (Writes) {
      if (!M.RowKnown || M.Row > Row) {
        ToRow = 2;
      } else if (M.Row < Row) {
        ToRow = 1;
      } else {
        const Cell* Shown = Store_.Rows[M.RowAt[size_t(Row)]].data();
        const Cell* Want = WantRow_[size_t(Row)];
        int First = 0;
        while (First < Columns && Shown[First] == Want[First]) ++First;
        ToRow = M.ColumnKnown && M.Column == First ? 0 : 1;
      }
    }
    const size_t After = Writing - (Writes ? 1 : 0), Free = I < ScrollAt ? 1 : 0;
    const size_t Moves = ToRow + (After > Free ? After - Free : 0);
    if (Out.size() + Remaining + Moves + Margins >= Stop) return false;
    E.UpdateRow(Row);
    Remaining -= Floors.Rows[size_t(Row)];
    Writing -= Writes ? 1 : 0;
  }
  E.PlaceCursor(CursorVisible_, CursorRow_, CursorColumn_);
  E.LeaveAlternate();
  return Out.size() + Margins < Stop;
}

bool ScreenWriter::RowsEqual(int WantRow, int ShownRow) const {
  return WantClass_[size_t(WantRow)] == ShownClass_[size_t(ShownRow)];
}

// Numbers the wanted and the shown rows so that equal rows, and only they, share a number:
// all of them anew, or, while the numbers carry over and few wanted rows are new (a line
// scrolled, a bar changed), those alone, each weighed against every other row.
void ScreenWriter::ClassifyRows() {
  constexpr int FewNew = 4;
  int New = 0;
  for (int Row = 0; Row < Rows_; ++Row) New += WantClass_[size_t(Row)] == NewClass;
  if (!ClassesKnown_ || WeighEvery_ || New > FewNew) {
    struct Member {
      uint64_t Digest;
      const Cell* Cells;
    };
    std::array<Member, 2 * MaxRows> Classes;
    std::array<uint8_t, 128> Bucket;  // the latest class of a digest's low bits, then Chain
    std::array<uint8_t, 2 * MaxRows> Chain;
    constexpr uint8_t None = 0xFF;
    Bucket.fill(None);
    int Count = 0;
    auto Classify = [&](uint64_t Digest, const Cell* Cells) {
      uint8_t& Head = Bucket[Digest & 127];
      for (uint8_t C = Head; C != None; C = Chain[C]) {
        if (Classes[C].Digest == Digest && SameCells(Classes[C].Cells, Cells)) return C;
      }
      Classes[size_t(Count)] = {Digest, Cells};
      Chain[size_t(Count)] = Head;
      Head = uint8_t(Count);
      return uint8_t(Count++);
    };
    for (int Row = 0; Row < Rows_; ++Row) {
      WantClass_[size_t(Row)] = Classify(WantDigest_[size_t(Row)], WantRow_[size_t(Row)]);
    }
    for (int Row = 0; Row < Rows_; ++Row) {
      ShownClass_[size_t(Row)] = Classify(ShownDigest_[size_t(Row)], ShownCells(Row));
    }
    ClassesKnown_ = true;
    return;
  }
  for (int Row = 0; Row < Rows_; ++Row) {
    if (WantClass_[size_t(Row)] != NewClass) continue;
    const uint64_t Digest = WantDigest_[size_t(Row)];
    const Cell* Cells = WantRow_[size_t(Row)];
    // The number of an equal row, or else one that no row holds: at most 2 * MaxRows - 1
    // others are held.
    uint8_t Class = NewClass;
    std::array<bool, 2 * MaxRows> Held{};
    for (int Other = 0; Other < Rows_ && Class == NewClass; ++Other) {
      const uint8_t Wants = WantClass_[size_t(Other)], Shows = ShownClass_[size_t(Other)];
      if (Wants != NewClass) {
        Held[Wants] = true;
        if (WantDigest_[size_t(Other)] == Digest && SameCells(WantRow_[size_t(Other)], Cells)) {
          Class = Wants;
        }
      }
      Held[Shows] = true;
      if (Class == NewClass && ShownDigest_[size_t(Other)] == Digest &&
          SameCells(ShownCells(Other), Cells)) {
        Class = Shows;
      }
    }
    if (Class == NewClass) {
      Class = 0;
      while (Held[Class]) ++Class;
    }
    WantClass_[size_t(Row)] = Class;
  }
}

// Scrolls worth trying: for each distance, the longest run of rows that the scroll
// would bring to their place, scored by the rows it saves writing.
void ScreenWriter::ScrollPlans(PlanList& Plans) const {
  if (!Traits_.ScrollRegion) return;
  struct Candidate {
    int Top, Bottom, Shift, Score;
  };
  // The four best scored, the first found first among equals.
  std::array<Candidate, 5> Found;
  int FoundCount = 0;
  auto Keep = [&](const Candidate& C) {
    int At = FoundCount;
    while (At > 0 && Found[size_t(At - 1)].Score < C.Score) --At;
    if (At >= 4) return;
    for (int I = std::min(FoundCount, 3); I > At; --I) Found[size_t(I)] = Found[size_t(I - 1)];
    Found[size_t(At)] = C;
    FoundCount = std::min(FoundCount + 1, 4);
  };
  std::array<bool, MaxRows> Differs{};
  std::array<int, MaxRows + 1> ChangedBefore{};  // of the rows before each
  int Changed = 0;
  for (int R = 0; R < Rows_; ++R) {
    Differs[size_t(R)] = !RowsEqual(R, R);
    Changed += Differs[size_t(R)] ? 1 : 0;
    ChangedBefore[size_t(R + 1)] = Changed;
  }
  if (Changed < 2) return;  // a scroll saves nothing on a single row
  // Per distance From - R, the rows R that shown row From would bring to their place, in
  // order: the shown rows of each class, then each wanted row's pairs.
  std::array<uint8_t, 2 * MaxRows> ShownOfClass{};  // first shown row of a class, then Next
  std::array<uint8_t, MaxRows> Next{};
  constexpr uint8_t None = 0xFF;
  ShownOfClass.fill(None);
  for (int From = Rows_ - 1; From >= 0; --From) {
    Next[size_t(From)] = ShownOfClass[ShownClass_[size_t(From)]];
    ShownOfClass[ShownClass_[size_t(From)]] = uint8_t(From);
  }
  // Distances run from 1 - Rows_ to Rows_ - 1.
  const size_t Near = size_t(MaxRows - Rows_ + 1), Far = size_t(MaxRows + Rows_);
  std::array<int, 2 * MaxRows + 1> Count, Begin;
  std::fill(Count.begin() + Near, Count.begin() + Far, 0);
  for (int R = 0; R < Rows_; ++R) {
    for (uint8_t From = ShownOfClass[WantClass_[size_t(R)]]; From != None; From = Next[From]) {
      ++Count[size_t(From - R + MaxRows)];
    }
  }
  Begin[Near] = 0;
  for (size_t D = Near + 1; D < Far; ++D) Begin[D] = Begin[D - 1] + Count[D - 1];
  std::array<uint8_t, MaxRows * MaxRows> Pairs;
  std::array<int, 2 * MaxRows + 1> Filled;
  std::copy(Begin.begin() + Near, Begin.begin() + Far, Filled.begin() + Near);
  for (int R = 0; R < Rows_; ++R) {
    for (uint8_t From = ShownOfClass[WantClass_[size_t(R)]]; From != None; From = Next[From]) {
      Pairs[size_t(Filled[size_t(From - R + MaxRows)]++)] = uint8_t(R);
    }
  }
  for (int D = 1; D < Rows_; ++D) {
    for (int Sign : {1, -1}) {
      const size_t At = size_t(Sign * D + MaxRows);
      if (Count[At] == 0) continue;
      // The runs of consecutive rows that match; the first with the most changed rows.
      int Best = 0, BestStart = 0, BestEnd = 0;
      for (int I = Begin[At]; I < Begin[At] + Count[At];) {
        const int Start = Pairs[size_t(I)];
        int End = Start, Score = 0;
        for (; I < Begin[At] + Count[At] && Pairs[size_t(I)] == End; ++I, ++End) {
          if (Differs[size_t(End)]) ++Score;
        }
        if (Score > Best) {
          Best = Score;
          BestStart = Start;
          BestEnd = End - 1;
        }
      }
      if (Best == 0) continue;
      // Moving up by D: rows BestStart..BestEnd come from D rows lower.
      if (Sign > 0) {
        Keep({BestStart, BestEnd + D, D, Best});
      } else {
        Keep({BestStart - D, BestEnd, -D, Best});
      }
    }
  }
  // Blanking a run of rows that are better written on blanks (a page of new text): the
  // changed rows, less those at either end that are not.
  // Only the rows at the ends of a run are weighed, until one of each end is blankish.
  auto Blankish = [&](int R) {
    const uint32_t* W = reinterpret_cast<const uint32_t*>(WantRow_[size_t(R)]);
    const uint32_t* S = reinterpret_cast<const uint32_t*>(ShownCells(R));
    int OnShown = 0;
    for (int C = 0; C < Columns; ++C) OnShown += W[C] != S[C];
    return WantOnBlank_[size_t(R)] <= OnShown;
  };
  for (int R = 0; R < Rows_;) {
    if (!Differs[size_t(R)]) {
      ++R;
      continue;
    }
    int End = R;
    while (End + 1 < Rows_ && Differs[size_t(End + 1)]) ++End;
    int A = R, B = End;
    while (A <= B && !Blankish(A)) ++A;
    while (B >= A && !Blankish(B)) --B;
    if (B - A + 1 >= 3) Keep({A, B, B - A + 1, B - A + 1});
    R = End + 1;
  }
  if (Shown_.RegionKnown && Shown_.Bottom < Rows_) {
    const int Height = Shown_.Bottom - Shown_.Top + 1;
    Keep({Shown_.Top, Shown_.Bottom, Height, Height});
  }
  if (Rows_ >= 5) Found[size_t(FoundCount++)] = {1, Rows_ - 2, Rows_ - 2, 0};  // all between bars
  for (int F = 0; F < FoundCount; ++F) {
    const Candidate& C = Found[size_t(F)];
    const bool OutsideChanges =
        ChangedBefore[size_t(C.Top)] > 0 || Changed > ChangedBefore[size_t(C.Bottom + 1)];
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
        // The same scroll found twice writes the same bytes: the first is enough.
        if (std::find(Plans.begin(), Plans.begin() + Plans.Count, P) ==
            Plans.begin() + Plans.Count) {
          Plans[size_t(Plans.Count++)] = P;
        }
      }
    }
  }
}

void ScreenWriter::Update(const ScreenImage& Image, std::string& Out) {
  const int Rows = std::clamp<int>(Image.Rows, 1, std::min(MaxRows, Traits_.Lines));
  if (Image.Cells == nullptr) return;
  if (!Valid_ || Rows != Rows_) {
    Rows_ = Rows;
    ResetModel();
  }
  Wanted(Image);
  const bool CursorSame = CursorVisible_ == Image.CursorVisible && CursorRow_ == Image.CursorRow &&
                          CursorColumn_ == Image.CursorColumn;
  // What wrote nothing last time writes nothing again.
  if (Valid_ && Settled_ && !Changed_ && CursorSame && !WeighEvery_) return;
  Settled_ = false;
  CursorVisible_ = Image.CursorVisible;
  CursorRow_ = Image.CursorRow;
  CursorColumn_ = Image.CursorColumn;
  PlanList& Plans = Plans_;
  Plans.Count = 1;
  Plans[0] = Plan{};
  Plans[0].Clear = true;
  int BestSlot = -1;
  size_t BestCost = 0, BestPlan = 0;
  // What another plan must beat: for a large update, the best so far less a thirty-second
  // of it, since weighing plans a few bytes in a thousand apart costs more time than the
  // bytes would.
  auto Enough = [&]() -> size_t {
    return BestCost >= LargeUpdate && !ToTheByte_ ? BestCost - BestCost / 32 : BestCost;
  };
  // Runs plan I on a copy of the shown model; keeps it when it is the best so far (a tie
  // goes to the plan listed first).
  auto Weigh = [&](size_t I) {
    const int Slot = BestSlot == 0 ? 1 : 0;
    Model& M = Trials_[size_t(Slot)];
    std::string& S = TrialBytes_[size_t(Slot)];
    Store_.Release(uint8_t(Slot + 1));
    M = Shown_;
    S.clear();
    // A tie with the best so far wins only for a plan listed before it.
    size_t Stop = SIZE_MAX;
    if (BestSlot >= 0 && !WeighEvery_) Stop = I < BestPlan ? Enough() + 1 : Enough();
    Floor(Plans[I]);  // the floors of all its rows, for Run to give up early
    if (!Run(Plans[I], FloorsOf(Plans[I]), M, uint8_t(Slot + 1), S, Stop)) return;
    const size_t Cost = S.size() + MarginCost(M.RegionKnown, M.Top, M.Bottom);
    if (BestSlot < 0 || Cost < BestCost || (Cost == BestCost && I < BestPlan)) {
      BestSlot = Slot;
      BestCost = Cost;
      BestPlan = I;
    }
  };
  for (int I = 0; I < FloorMemoCount_; ++I) FloorMemo_[FloorMemoSet_[size_t(I)]] = 0;
  FloorMemoCount_ = 0;
  ShapeCount_ = 0;
  if (!ShownDigestsKnown_) {
    for (int Row = 0; Row < Rows_; ++Row) ShownDigest_[size_t(Row)] = RowDigest(ShownCells(Row));
    ShownDigestsKnown_ = true;
  }
  ClassifyRows();
  QuickSums();
  if (Valid_) {
    // The cells alone first when no cell needs writing: if the cursor needs nothing
    // either, nothing else can do better.
    Plans[size_t(Plans.Count++)] = Plan{};
    size_t Unused = 0;
    if (QuickFloor(Plans[1], Unused) == MarginCost(Shown_.RegionKnown, Shown_.Top, Shown_.Bottom)) {
      Weigh(1);
      if (TrialBytes_[size_t(BestSlot)].empty() && !WeighEvery_) {
        KeepModel(Trials_[size_t(BestSlot)]);
        Settled_ = true;
        return;
      }
    }
  }
  if (Valid_) ScrollPlans(Plans);
  Valid_ = true;
  // The rest run cheapest quick floor first; one whose floor cannot beat the best so far
  // is passed over, and once the quick floors pass the best, nothing after can win.
  auto Beaten = [&](size_t PlanFloor, size_t I) {
    return BestSlot >= 0 && !WeighEvery_ &&
           (PlanFloor > Enough() || (PlanFloor == Enough() && I > BestPlan));
  };
  struct Entry {
    size_t Floor, Guess, Plan;
    bool Whole = false;  // Floor is the plan's whole floor, not one that stopped early
  };
  std::array<Entry, MaxPlans> Order;
  size_t Entries = 0;
  for (size_t I = 0; I < size_t(Plans.Count); ++I) {
    if (BestSlot >= 0 && I == BestPlan) continue;
    Entry& E = Order[Entries++];
    E.Plan = I;
    E.Floor = QuickFloor(Plans[I], E.Guess);
    E.Whole = false;
  }
  SortFew(Order.data(), Order.data() + Entries,
          [](const Entry& A, const Entry& B) { return A.Guess < B.Guess; });
  // Floors in full only while they may be the least, likeliest first: the plan with the
  // least floor runs first, and a floor that passes the least so far stays a floor.
  size_t Least = SIZE_MAX;
  for (size_t E = 0; E < Entries; ++E) {
    if (Order[E].Floor > Least) continue;
    Order[E].Floor = Floor(Plans[Order[E].Plan], Least);
    Order[E].Whole = Order[E].Floor <= Least;  // a floor past the limit may have stopped
    Least = std::min(Least, Order[E].Floor);
  }
  SortFew(Order.data(), Order.data() + Entries, [](const Entry& A, const Entry& B) {
    return A.Floor < B.Floor || (A.Floor == B.Floor && A.Plan < B.Plan);
  });
  for (size_t E = 0; E < Entries; ++E) {
    const size_t PlanFloor = Order[E].Floor, I = Order[E].Plan;
    if (Beaten(PlanFloor, I)) {
      if (PlanFloor > Enough()) break;
      continue;
    }
    // A whole floor says what a floor to a limit would: past it, or itself.
    if (!Order[E].Whole && Beaten(Floor(Plans[I], BestSlot >= 0 ? Enough() : SIZE_MAX), I)) {
      continue;
    }
    Weigh(I);
  }
  Out += TrialBytes_[size_t(BestSlot)];
  Settled_ = TrialBytes_[size_t(BestSlot)].empty();
  KeepModel(Trials_[size_t(BestSlot)]);
  // Most rows now show what they want: those the plan brought there and left alone, and
  // most of those it wrote. A row that does not is numbered anew next time.
  const Plan& Chosen = Plans[BestPlan];
  const std::array<uint8_t, MaxRows> WasShown = ShownClass_;
  for (int Row = 0; Row < Rows_; ++Row) {
    const Cell* Shown = ShownCells(Row);
    const int From = SourceRow(Chosen, Row);
    if ((From >= 0 && WantClass_[size_t(Row)] == WasShown[size_t(From)]) ||
        SameCells(Shown, WantRow_[size_t(Row)])) {
      ShownDigest_[size_t(Row)] = WantDigest_[size_t(Row)];
      ShownClass_[size_t(Row)] = WantClass_[size_t(Row)];
    } else {
      ShownDigest_[size_t(Row)] = RowDigest(Shown);
      ClassesKnown_ = false;
    }
  }
}

uint8_t ScreenWriter::RowStore::Take(uint8_t By) {
  const uint8_t At = Spare[size_t(--SpareCount)];
  Owner[At] = By;
  Taken[By][size_t(TakenCount[By]++)] = At;
  return At;
}

void ScreenWriter::RowStore::Release(uint8_t By) {
  for (int I = 0; I < TakenCount[By]; ++I) {
    const uint8_t At = Taken[By][size_t(I)];
    Owner[At] = Free;
    Spare[size_t(SpareCount++)] = At;
  }
  TakenCount[By] = 0;
}

// A model of a terminal whose cells are not known.
void ScreenWriter::ResetModel() {
  Shown_ = Model{};
  ShownDigestsKnown_ = false;
  ClassesKnown_ = false;
  Store_.Owner.fill(RowStore::Free);
  Store_.TakenCount.fill(0);
  Store_.SpareCount = 0;
  for (int At = StoreRows - 1; At >= 0; --At)
    Store_.Spare[size_t(Store_.SpareCount++)] = uint8_t(At);
  for (int Row = 0; Row < Rows_; ++Row) {
    const uint8_t At = Store_.Take(0);
    Store_.Rows[At].fill(Cell{});
    Shown_.RowAt[size_t(Row)] = At;
  }
}

// M becomes the shown model; rows that no model holds any more are free again.
void ScreenWriter::KeepModel(const Model& M) {
  Shown_ = M;
  std::array<bool, StoreRows> Held{};
  for (int Row = 0; Row < Rows_; ++Row) Held[Shown_.RowAt[size_t(Row)]] = true;
  std::array<uint8_t, StoreRows> Kept;
  int KeptCount = 0;
  for (uint8_t By = 0; By < Store_.Taken.size(); ++By) {
    for (int I = 0; I < Store_.TakenCount[By]; ++I) {
      const uint8_t At = Store_.Taken[By][size_t(I)];
      if (Held[At]) {
        Store_.Owner[At] = 0;
        Kept[size_t(KeptCount++)] = At;
      } else {
        Store_.Owner[At] = RowStore::Free;
        Store_.Spare[size_t(Store_.SpareCount++)] = At;
      }
    }
    Store_.TakenCount[By] = 0;
  }
  std::copy_n(Kept.begin(), KeptCount, Store_.Taken[0].begin());
  Store_.TakenCount[0] = KeptCount;
}

// Text scrolls between the bars: a plan that leaves other margins pays now for the
// margins the next scroll will set.
size_t ScreenWriter::MarginCost(bool Known, int Top, int Bottom) const {
  const bool Window = Known && Top == 1 && Bottom == Rows_ - 2;
  return Traits_.ScrollRegion && Rows_ >= 5 && !Window ? 8 : 0;
}

// The clear sets the margins to the whole terminal where it can.
size_t ScreenWriter::ClearedMarginCost() const {
  return Traits_.ScrollRegion ? MarginCost(true, 0, Traits_.Lines - 1)
                              : MarginCost(Shown_.RegionKnown, Shown_.Top, Shown_.Bottom);
}

// The least a row's UpdateRow can write over Shown, leaving out the move that brings the
// cursor to the row: UpdateRow's own choice of the cells it writes and where it erases,
// the fewest bytes of its glyph for every cell written, three for an erase, and for each
// run of cells passed over between two writes, a byte per cell up to two (no move along
// the row is shorter).
size_t ScreenWriter::RowFloor(int Row, const Cell* Shown) const {
  const Cell* Want = WantRow_[size_t(Row)];
  if (SameCells(Want, Shown)) return 0;
  const std::array<uint8_t, 256>& Least = Traits_.Glyphs->Sizes;
  int Last = Columns - 1;
  while (Last >= 0 && Bits(Want[Last]) == Bits(Shown[Last])) --Last;
  const int Trail = TrailFrom_[size_t(Row)];
  // Without the wrap glitch the terminal's last cell is never written: it would scroll.
  const int End = Row == OddRow() ? Columns - 1 : Columns;
  size_t F = 0;
  int Previous = -1;  // the cell written last
  // With REP a run of blanks after the first costs no more than a sequence of three bytes.
  size_t Run = 0;
  for (int C = 0; C <= std::min(Last, End - 1); ++C) {
    if (Bits(Want[C]) == Bits(Shown[C])) continue;
    if (Traits_.Repeat && Previous == C - 1 && C < Trail && Want[C].Code == 0x20 &&
        Bits(Want[C]) == Bits(Want[Previous])) {
      ++Run;
      Previous = C;
      continue;
    }
    F += std::min<size_t>(Run, 3);
    Run = 0;
    if (Previous >= 0) F += size_t(std::min(C - Previous - 1, 2));
    if (C >= Trail && Last - C + 1 > 3) return F + 3;
    F += Least[Want[C].Code];
    Previous = C;
  }
  return F + std::min<size_t>(Run, 3);
}

// RowFloor over shown row From, each pair weighed once an update.
size_t ScreenWriter::ShownRowFloor(int Row, int From) {
  if (RowsEqual(Row, From)) return 0;
  const size_t At = size_t(Row * Rows_ + From);
  uint16_t& Memo = FloorMemo_[At];
  if (Memo == 0) {
    Memo = uint16_t(RowFloor(Row, ShownCells(From)) + 1);
    FloorMemoSet_[size_t(FloorMemoCount_++)] = uint16_t(At);
  }
  return size_t(Memo - 1);
}

// The same over a blank row of a look not known yet: only the characters must be
// written, and between two of them the blanks cost a byte each up to two, written or
// passed over.
size_t ScreenWriter::BlankRowFloor(int Row) const {
  const Cell* Want = WantRow_[size_t(Row)];
  if (Row == OddRow()) return BlankFloorOf(Want, Columns - 1, Traits_.Glyphs->Sizes);
  return WantBlankFloor_[size_t(Row)];
}

// No plan writes fewer bytes than its floor: what its fixed steps cost, and the floors of
// its rows over what they show when they are updated.
// What a plan writes whatever its rows: the clear, the margins and the scroll, and the
// margins the next scroll will set.
size_t ScreenWriter::FixedCost(const Plan& P) const {
  if (P.Clear) {
    return ClearSequence.size() + ClearedMarginCost();
  }
  if (!P.Scroll) return MarginCost(Shown_.RegionKnown, Shown_.Top, Shown_.Bottom);
  size_t F = MarginCost(true, P.Top, P.Bottom);
  if (!Shown_.RegionKnown || Shown_.Top != P.Top || Shown_.Bottom != P.Bottom) {
    F += MarginsSize(P.Top, P.Bottom, Traits_.Lines);
  }
  const int N = std::abs(P.Shift);
  return F + (P.ByLines ? size_t(N * (P.Shift > 0 ? 1 : 2)) : CsiSize(N));
}

// The shown row that row Row shows when plan P updates it; -1 for a blank row.
int ScreenWriter::SourceRow(const Plan& P, int Row) const {
  if (P.Clear) return -1;
  if (!P.Scroll || Row < P.Top || Row > P.Bottom) return Row;
  const int From = Row + P.Shift;
  return From >= P.Top && From <= P.Bottom ? From : -1;
}

ScreenWriter::ShapeFloors& ScreenWriter::FloorsOf(const Plan& P) {
  const Shape Of{P.Clear, P.Scroll, P.Top, P.Bottom, P.Shift};
  for (int I = 0; I < ShapeCount_; ++I) {
    if (Shapes_[size_t(I)].Of == Of) return Shapes_[size_t(I)];
  }
  ShapeFloors& S = Shapes_[size_t(ShapeCount_++)];
  S.Of = Of;
  S.QuickKnown = false;
  S.Known = 0;
  S.Sum = S.Writing = 0;
  S.ToDoCount = 0;
  return S;
}

size_t ScreenWriter::Floor(const Plan& P, size_t Limit) {
  ShapeFloors& S = FloorsOf(P);
  size_t F = FixedCost(P), Rows = 0;
  // Every row written costs a move to it too, but for the first of each sweep, where the
  // cursor may be already.
  if (S.Known == Rows_ && F + S.Sum <= Limit) {
    return F + S.Sum + (S.Writing > 2 ? S.Writing - 2 : 0);
  }
  for (int Row = 0; Row < Rows_; ++Row) {
    if (Row == S.Known) {
      const int From = SourceRow(P, Row);
      const size_t Bytes = From < 0 ? BlankRowFloor(Row) : ShownRowFloor(Row, From);
      S.Rows[size_t(Row)] = uint16_t(Bytes);
      // Over a shown row, a floor of nothing means that the row shows what it wants already.
      S.Done[size_t(Row)] = From >= 0 && Bytes == 0;
      if (!S.Done[size_t(Row)]) S.ToDo[size_t(S.ToDoCount++)] = uint8_t(Row);
      S.Sum += Bytes;
      S.Writing += Bytes > 0;
      ++S.Known;
    }
    const size_t Bytes = S.Rows[size_t(Row)];
    F += Bytes;
    Rows += Bytes > 0;
    if (F > Limit) return F;
  }
  return F + (Rows > 2 ? Rows - 2 : 0);
}

// A floor that weighs no row: a byte for each that does not show what it wants. Guess, not
// a floor, adds what those rows would cost on blanks, to choose the plans to weigh first.
size_t ScreenWriter::QuickFloor(const Plan& P, size_t& Guess) {
  ShapeFloors& S = FloorsOf(P);
  if (!S.QuickKnown) {
    size_t F = 0, G = 0, Rows = 0;
    const int Odd = OddRow();
    const auto& Sums = QuickSums_;
    // Rows From to To - 1 that stay where they are, and those that come in blank.
    auto Staying = [&](int From, int To) {
      if (From >= To) return;
      F += size_t(Sums[size_t(To)].Same - Sums[size_t(From)].Same);
      G += size_t(Sums[size_t(To)].SameExtra - Sums[size_t(From)].SameExtra);
      Rows += size_t(Sums[size_t(To)].Same - Sums[size_t(From)].Same);
      if (Odd >= From && Odd < To) {
        const size_t Bytes = ShownRowFloor(Odd, Odd);
        F += Bytes;
        Rows += Bytes > 0;
      }
    };
    auto Blank = [&](int From, int To) {
      if (From >= To) return;
      F += size_t(Sums[size_t(To)].Blank - Sums[size_t(From)].Blank);
      Rows += size_t(Sums[size_t(To)].BlankRows - Sums[size_t(From)].BlankRows);
    };
    if (P.Clear) {
      Blank(0, Rows_);
    } else if (!P.Scroll) {
      Staying(0, Rows_);
    } else {
      Staying(0, P.Top);
      Staying(P.Bottom + 1, Rows_);
      // Inside the region, the rows that move and, after or before them, those that come
      // in blank.
      const int Height = P.Bottom - P.Top + 1, Moved = std::max(0, Height - std::abs(P.Shift));
      const int First = P.Shift > 0 ? P.Top : P.Bottom - Moved + 1;
      for (int Row = First; Row < First + Moved; ++Row) {
        const int From = Row + P.Shift;
        size_t Bytes = 0;
        if (Row == Odd) {
          Bytes = ShownRowFloor(Row, From);
        } else if (WantClass_[size_t(Row)] != ShownClass_[size_t(From)]) {
          Bytes = 1;
          G += QuickExtra(Row);
        }
        F += Bytes;
        Rows += Bytes > 0;
      }
      if (P.Shift > 0) {
        Blank(P.Top + Moved, P.Bottom + 1);
      } else {
        Blank(P.Top, P.Bottom - Moved + 1);
      }
    }
    S.Quick = F;
    S.QuickExtra = G;
    S.QuickRows = Rows;
    S.QuickKnown = true;
  }
  const size_t F = FixedCost(P) + S.Quick;
  const size_t Moves = S.QuickRows > 2 ? S.QuickRows - 2 : 0;
  Guess = F + S.QuickExtra + Moves;
  return F + Moves;
}

void ScreenWriter::QuickSums() {
  const int Odd = OddRow();
  for (int Row = 0; Row < Rows_; ++Row) {
    QuickSum Next = QuickSums_[size_t(Row)];
    if (Row != Odd && WantClass_[size_t(Row)] != ShownClass_[size_t(Row)]) {
      Next.Same = uint16_t(Next.Same + 1);
      Next.SameExtra = uint16_t(Next.SameExtra + QuickExtra(Row));
    }
    const size_t Bytes = BlankRowFloor(Row);
    Next.Blank = uint16_t(Next.Blank + Bytes);
    Next.BlankRows = uint16_t(Next.BlankRows + (Bytes > 0));
    QuickSums_[size_t(Row + 1)] = Next;
  }
}

}  // namespace platform::terminal
