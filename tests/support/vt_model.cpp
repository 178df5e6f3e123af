// xterm's rules as far as the writer may rely on them: the cursor stops at the scroll
// margins for CUU and CUD when it starts inside them, line feed and reverse index scroll
// only at the margins, setting the margins homes the cursor, erased and scrolled-in cells
// take the current background only with back colour erase.
#include "tests/support/vt_model.h"

#include <algorithm>
#include <cstdint>

namespace e2e {

namespace {

// The VT100 line drawing set from 5Fh to 7Eh.
constexpr char32_t LineDrawing[32] = {
    0x00A0, 0x25C6, 0x2592, 0x2409, 0x240C, 0x240D, 0x240A, 0x00B0, 0x00B1, 0x2424, 0x240B,
    0x2518, 0x2510, 0x250C, 0x2514, 0x253C, 0x23BA, 0x23BB, 0x2500, 0x23BC, 0x23BD, 0x251C,
    0x2524, 0x2534, 0x252C, 0x2502, 0x2264, 0x2265, 0x03C0, 0x2260, 0x00A3, 0x00B7};

}  // namespace

// Rows and columns are 0-based inside the model, and both margins are inclusive: with 24 lines the
// scroll region starts as rows 0 to 23, the whole screen.
VtModel::VtModel(int Lines, int Columns, bool BackColourErase, VtCharset Charset)
    : Lines_(Lines),
      Columns_(Columns),
      Bce_(BackColourErase),
      Charset_(Charset),
      Bottom_(Lines - 1) {
  Cells_.assign(size_t(Lines * Columns), VtCell{});
}

// Only the background can differ from a default cell; bold, underline and foreground are never
// carried into erased cells. With back colour erase, Sgr_.Bg 4 gives 4 and the default 16 becomes
// 17, the cell's code for the default background. Under reverse video the result is -1, a value
// Print never stores, so a comparison with a printed colour fails.
VtCell VtModel::Blank() const {
  VtCell C;
  // What reverse video does to an erase differs between terminals: a writer must not rely on it.
  if (Bce_) C.Bg = Sgr_.Reverse ? -1 : Sgr_.Bg == 16 ? 17 : Sgr_.Bg;
  return C;
}

// To is exclusive: EraseCells(Row, 0, Columns_) clears a full row.
void VtModel::EraseCells(int Row, int From, int To) {
  for (int C = From; C < To; ++C) Cells_[size_t(Row * Columns_ + C)] = Blank();
}

void VtModel::ScrollUp(int N) {
  for (int I = 0; I < N; ++I) {
    // Rows are copied from the top down, so each is read before it is overwritten; ScrollDown goes
    // the other way for the same reason.
    for (int R = Top_; R < Bottom_; ++R) {
      std::copy_n(&Cells_[size_t((R + 1) * Columns_)], Columns_, &Cells_[size_t(R * Columns_)]);
    }
    EraseCells(Bottom_, 0, Columns_);
  }
}

void VtModel::ScrollDown(int N) {
  for (int I = 0; I < N; ++I) {
    for (int R = Bottom_; R > Top_; --R) {
      std::copy_n(&Cells_[size_t((R - 1) * Columns_)], Columns_, &Cells_[size_t(R * Columns_)]);
    }
    EraseCells(Top_, 0, Columns_);
  }
}

// The column is kept, as a bare line feed does not return the carriage. Below the bottom margin
// the cursor still moves down, but on the last line it stays and nothing scrolls.
void VtModel::LineFeed() {
  WrapPending_ = false;
  if (Row_ == Bottom_) {
    ScrollUp(1);
  } else if (Row_ < Lines_ - 1) {
    ++Row_;
  }
}

// The mirror of LineFeed: it scrolls only on the top margin, and above that margin it stops at row
// 0.
void VtModel::ReverseIndex() {
  WrapPending_ = false;
  if (Row_ == Top_) {
    ScrollDown(1);
  } else if (Row_ > 0) {
    --Row_;
  }
}

void VtModel::Print(char32_t Ch) {
  // A character in the last column leaves the cursor there, and the wrap waits for the next one.
  // With 80 columns, the 80th character lands in column 79 and the 81st goes to column 0 of the
  // next row, scrolling if the row was the bottom margin. CR LF after a full row therefore moves
  // down one line, not two.
  if (WrapPending_) {
    Column_ = 0;
    LineFeed();
  }
  VtCell& C = Cells_[size_t(Row_ * Columns_ + Column_)];
  C.Ch = Ch;
  int Fg = Sgr_.Fg == 16 ? 16 : Sgr_.Fg;
  // The default background becomes 17 before the swap, so default colours in reverse give Fg 17
  // and Bg 16, distinct from normal text.
  int Bg = Sgr_.Bg == 16 ? 17 : Sgr_.Bg;
  if (Sgr_.Reverse) std::swap(Fg, Bg);
  C.Fg = Fg;
  C.Bg = Bg;
  C.Bold = Sgr_.Bold;
  C.Blink = Sgr_.Blink;
  C.Underline = Sgr_.Underline;
  LastPrinted_ = Ch;
  if (Column_ == Columns_ - 1) {
    WrapPending_ = true;
  } else {
    ++Column_;
  }
}

// Codes apply from left to right, so 0;1;33 resets, then sets bold and foreground 3. An empty list
// arrives as a single 0 and resets. Codes ahead of an unknown one have already taken effect when
// it returns false.
bool VtModel::SetRendition(const std::vector<int>& P) {
  for (size_t I = 0; I < P.size(); ++I) {
    const int V = P[I];
    if (V == 0) {
      Sgr_ = Sgr{};
    } else if (V == 1) {
      Sgr_.Bold = true;
    } else if (V == 4) {
      Sgr_.Underline = true;
    } else if (V == 5) {
      Sgr_.Blink = true;
    } else if (V == 7) {
      Sgr_.Reverse = true;
    } else if (V == 22) {
      Sgr_.Bold = false;
    } else if (V == 24) {
      Sgr_.Underline = false;
    } else if (V == 25) {
      Sgr_.Blink = false;
    } else if (V == 27) {
      Sgr_.Reverse = false;
    } else if (V >= 30 && V <= 37) {
      Sgr_.Fg = V - 30;
    } else if (V == 39) {
      Sgr_.Fg = 16;
    } else if (V >= 40 && V <= 47) {
      Sgr_.Bg = V - 40;
    } else if (V == 49) {
      Sgr_.Bg = 16;
    } else if (V >= 90 && V <= 97) {
      // The bright colours follow the eight normal ones: 90 gives 8 and 97 gives 15.
      Sgr_.Fg = V - 90 + 8;
    } else if (V >= 100 && V <= 107) {
      Sgr_.Bg = V - 100 + 8;
    } else {
      Error = "SGR " + std::to_string(V);
      return false;
    }
  }
  return true;
}

bool VtModel::Csi(std::string_view Params, char Final, bool Private) {
  std::vector<int> P;
  std::vector<bool> Given;
  int Value = 0;
  bool Any = false;
  // Feed passes only digits and semicolons here. Given records which parameters were written: ";5"
  // yields the values 0 and 5 with only the second given, so Arg(0, 1) is 1 and Arg(1, 1) is 5.
  for (char C : Params) {
    if (C == ';') {
      P.push_back(Value);
      Given.push_back(Any);
      Value = 0;
      Any = false;
    } else {
      Value = Value * 10 + (C - '0');
      Any = true;
    }
  }
  // The last parameter has no semicolon after it, so P has at least one entry even for an empty
  // string.
  P.push_back(Value);
  Given.push_back(Any);
  auto Arg = [&](size_t I, int Default) { return I < P.size() && Given[I] ? P[I] : Default; };
  if (Final == 't') return true;       // window operations (a title saved and restored)
  if (Final == 'h' || Final == 'l') {  // modes: only the cursor's matters here
    if (Private && Arg(0, 0) == 25) CursorVisible_ = Final == 'h';
    return true;
  }
  if (Private) {
    Error = "private CSI " + std::string(1, Final);
    return false;
  }
  // A count of 0 acts as 1, as does a missing one.
  const int N = std::max(1, Arg(0, 1));
  // A cursor that starts outside the margins is held by the screen edges instead.
  const bool Inside = Row_ >= Top_ && Row_ <= Bottom_;
  switch (Final) {
    case 'H':
      // Parameters are 1-based and clamped before the 1 is taken off: row 99 on 24 lines gives row
      // 23.
      Row_ = std::clamp(Arg(0, 1), 1, Lines_) - 1;
      Column_ = std::clamp(Arg(1, 1), 1, Columns_) - 1;
      break;
    case 'A':
      Row_ = std::max(Inside ? Top_ : 0, Row_ - N);
      break;
    case 'B':
      Row_ = std::min(Inside ? Bottom_ : Lines_ - 1, Row_ + N);
      break;
    case 'C':
      Column_ = std::min(Columns_ - 1, Column_ + N);
      break;
    case 'D':
      Column_ = std::max(0, Column_ - N);
      break;
    case 'G':
      Column_ = std::clamp(N, 1, Columns_) - 1;
      break;
    case 'd':
      Row_ = std::clamp(N, 1, Lines_) - 1;
      break;
    case 'r':
      Top_ = std::clamp(Arg(0, 1), 1, Lines_) - 1;
      // A missing bottom means the last line, so a sequence without parameters restores the whole
      // screen.
      Bottom_ = std::clamp(Arg(1, Lines_), 1, Lines_) - 1;
      Row_ = Column_ = 0;
      break;
    case 'S':
      ScrollUp(N);
      break;
    case 'T':
      ScrollDown(N);
      break;
    case 'K':
      if (Arg(0, 0) != 0) {
        Error = "EL " + std::to_string(Arg(0, 0));
        return false;
      }
      EraseCells(Row_, Column_, Columns_);
      break;
    case 'J':
      if (Arg(0, 0) == 0) {
        EraseCells(Row_, Column_, Columns_);
        for (int R = Row_ + 1; R < Lines_; ++R) EraseCells(R, 0, Columns_);
      } else if (Arg(0, 0) == 2) {
        for (int R = 0; R < Lines_; ++R) EraseCells(R, 0, Columns_);
      } else {
        Error = "ED " + std::to_string(Arg(0, 0));
        return false;
      }
      break;
    case 'm':
      // Returns ahead of the reset below, so a colour change after a full row leaves the wrap
      // pending.
      return SetRendition(P);
    case 'b':  // REP: only straight after a character, as no terminal agrees on more
      if (!JustPrinted_) {
        Error = "REP after no character";
        return false;
      }
      // Print handles the wrap itself, so this case must not reach the reset below either.
      for (int I = 0; I < N; ++I) Print(LastPrinted_);
      return true;
    default:
      Error = "CSI " + std::string(1, Final);
      return false;
  }
  WrapPending_ = false;
  return true;
}

bool VtModel::Feed(std::string_view Bytes) {
  std::string Data = Pending_ + std::string(Bytes);
  Pending_.clear();
  size_t I = 0;
  while (I < Data.size()) {
    const auto B = uint8_t(Data[I]);
    const bool Printed = JustPrinted_;
    JustPrinted_ = false;
    if (B == 0x1B) {
      if (I + 1 >= Data.size()) break;
      const char Next = Data[I + 1];
      if (Next == '[') {
        size_t J = I + 2;
        const bool Private = J < Data.size() && Data[J] == '?';
        if (Private) ++J;
        while (J < Data.size() && ((Data[J] >= '0' && Data[J] <= '9') || Data[J] == ';')) ++J;
        if (J >= Data.size()) break;
        const size_t ParamStart = I + 2 + (Private ? 1 : 0);
        // The flag was cleared for this item, but Csi needs its earlier value to judge a REP.
        JustPrinted_ = Printed;
        if (!Csi(std::string_view(Data).substr(ParamStart, J - ParamStart), Data[J], Private)) {
          return false;
        }
        // A REP may follow another REP; after other sequences a character has to be printed first.
        JustPrinted_ = Printed && Data[J] == 'b';
        I = J + 1;
      } else if (Next == 'M') {
        ReverseIndex();
        I += 2;
      } else if (Next == '7') {
        SavedRow_ = Row_;
        SavedColumn_ = Column_;
        // The pending wrap is saved as well, so a restore to the last column still wraps at the
        // next character.
        SavedWrap_ = WrapPending_;
        SavedSgr_ = Sgr_;
        SavedSets_ = Sets_;
        I += 2;
      } else if (Next == '8') {
        Row_ = SavedRow_;
        Column_ = SavedColumn_;
        WrapPending_ = SavedWrap_;
        Sgr_ = SavedSgr_;
        Sets_ = SavedSets_;
        I += 2;
      } else if (Next == '=' || Next == '>') {  // keypad modes
        I += 2;
      } else if (Next == '(' || Next == ')') {
        if (I + 2 >= Data.size()) break;
        const char Set = Data[I + 2];
        if (Set != '0' && Set != 'B') {
          Error = std::string("ESC ") + Next + Set;
          return false;
        }
        (Next == '(' ? Sets_.G0Graphics : Sets_.G1Graphics) = Set == '0';
        I += 3;
      } else {
        Error = std::string("ESC ") + Next;
        return false;
      }
    } else if (B == '\r') {
      Column_ = 0;
      WrapPending_ = false;
      ++I;
    } else if (B == '\n') {
      LineFeed();
      ++I;
    } else if (B == '\b') {
      if (Column_ > 0) --Column_;
      WrapPending_ = false;
      ++I;
    } else if (B == 0x0E || B == 0x0F) {
      Sets_.ShiftedOut = B == 0x0E;
      ++I;
    } else if (B < 0x20 || B == 0x7F) {
      Error = "control byte " + std::to_string(B);
      return false;
    } else if (Sets_.Graphics() && B >= 0x5F && B <= 0x7E) {
      // Entries count from 5Fh, so byte 71h picks entry 18. Bytes outside the range are read in
      // the ordinary character set below, even while graphics are on.
      Print(LineDrawing[B - 0x5F]);
      JustPrinted_ = true;
      ++I;
    } else if (Charset_ == VtCharset::Latin1) {
      if (B >= 0x80 && B < 0xA0) {
        Error = "C1 byte " + std::to_string(B);
        return false;
      }
      // In Latin-1 the byte is itself the code point.
      Print(B);
      JustPrinted_ = true;
      ++I;
    } else {
      // The lead byte gives the length, and the mask keeps its payload bits. For E2 94 80 the
      // length is 3 and the mask 0Fh, leaving 2; the next bytes add 14h and 0, making U+2500.
      const int Length = B < 0x80 ? 1 : B < 0xE0 ? 2 : B < 0xF0 ? 3 : 4;
      if (I + size_t(Length) > Data.size()) break;
      char32_t Ch = Length == 1 ? B : B & (0xFF >> (Length + 1));
      for (int K = 1; K < Length; ++K) Ch = (Ch << 6) | (uint8_t(Data[I + size_t(K)]) & 0x3F);
      Print(Ch);
      JustPrinted_ = true;
      I += size_t(Length);
    }
  }
  Pending_ = Data.substr(I);
  return true;
}

}  // namespace e2e
