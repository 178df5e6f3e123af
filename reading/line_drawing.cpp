// Drawing reads the line's bytes in place in its bank and writes each element into video
// memory as it meets it: a stretch of plain characters straight from the bank, blanks and
// repeated run characters from a small block on the stack. Nothing is allocated and no line
// is decoded ahead.
#include "reading/line_drawing.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "reading/session.h"
#include "store/line_kind.h"
#include "store/phrase.h"

namespace reading {

namespace {

constexpr uint16_t LastColumn = 80;
constexpr uint16_t PastEdge = 81;
constexpr uint16_t TabWidth = 8;

// The state of one DrawLine call, which SkipToColumnOffset works on too.
struct LineCursor {
  store::BankPos Pos;  // next byte of the line
  uint16_t Col = 1;    // screen column of the next cell; may run past 80
  uint16_t Width = 0;  // width stepped over while skipping to ColumnOffset
  bool InMark = false;
  bool Colour = false;   // a colour line
  bool Phrases = false;  // phrase codes stand for phrases in this line
  uint8_t PageBreak = 0;
};

// Count copies of Ch from column Col of Row, cut at column 80.
void FillCells(Session& P, uint16_t Col, platform::Row Row, uint8_t Attr, uint8_t Ch,
               uint16_t Count) {
  if (Col > LastColumn || Count == 0) return;
  Count = std::min<uint16_t>(Count, uint16_t(PastEdge - Col));
  std::array<char, LastColumn> Cells;
  std::fill_n(Cells.begin(), Count, char(Ch));
  screen::WriteAttrStr(P.Screen, platform::Column(Col), Row, Attr,
                       std::string_view(Cells.data(), Count));
}

uint8_t ColourAfterCode(const ColourState& C, uint8_t Code) {
  switch (Code) {
    case store::BoldOn:
      return C.BoldColour;
    case store::ItalicOn:
      return C.ItalicColour;
    case store::UnderlineOn:
      return C.UnderlineColour;
    default:  // every code that switches an attribute off
      return C.TextColour;
  }
}

// Tabs and phrases move the column on without a cut. Beyond column 80 only "past the edge"
// matters, so the column stops at 81 there: a damaged line of thousands of them without
// its CR cannot wrap the 16-bit column back to the row's start.
void StepPastCells(LineCursor& L, size_t Width) {
  L.Col = uint16_t(std::min<size_t>(L.Col + Width, PastEdge));
}

// A byte the drawing writes as its glyph, one column wide.
bool IsPlainByte(const LineCursor& L, uint8_t B) {
  return B != store::CarriageReturn && !store::IsAttributeCode(B) && B != store::TabByte &&
         !(L.Phrases && store::IsPhraseCode(B)) && B != L.PageBreak && B != store::FormFeed;
}

// Steps over the elements of the line until their width passes ColumnOffset. Attribute
// codes passed over here leave DrawColour alone; a colour line's runs leave the straddling
// run in ColourRunAttr and ColourRunChar.
void SkipToColumnOffset(Session& P, LineCursor& L) {
  store::Manuscript& M = P.Book;
  DrawState& D = P.Draw;
  const uint16_t Offset = P.Reading.ColumnOffset;
  if (L.Colour) {
    store::ColourRun Run;
    while (store::ByteAt(M, L.Pos) != store::CarriageReturn && L.Width <= Offset) {
      if (!store::ReadColourRun(M, L.Pos, Run, P.Colours.TextColour)) break;
      L.Width = uint16_t(L.Width + Run.Count);
      D.ColourRunAttr = uint8_t(Run.Attr);
      D.ColourRunChar = Run.Char;
    }
    return;
  }
  for (uint8_t B = store::ByteAt(M, L.Pos); B != store::CarriageReturn && L.Width <= Offset;
       B = store::ByteAt(M, L.Pos)) {
    if (B == store::TabByte) {
      L.Width = uint16_t(L.Width + TabWidth);
    } else if (L.Phrases && store::IsPhraseCode(B)) {
      L.Width = uint16_t(L.Width + store::PhraseText(M, B).size());
    } else if (!store::IsAttributeCode(B) && B != L.PageBreak) {
      L.Width = uint16_t(L.Width + 1);
    }
    L.Pos += 1;
  }
}

// Moves Pos past a line mark at the start of a text line: "-C-", or a run directive
// through its first "]" (to the CR when it has none).
void SkipLineMark(const store::Manuscript& M, store::BankPos& Pos) {
  auto At = [&](uint16_t I) { return store::ByteAt(M, Pos + I); };
  if (At(0) == '-' && At(1) == 'C' && At(2) == '-') {
    Pos += 3;
    return;
  }
  if (At(0) != '[' || At(1) != 'X') return;
  store::BankPos P = Pos + 2;
  for (uint8_t B = store::ByteAt(M, P); B != store::CarriageReturn; B = store::ByteAt(M, P)) {
    P += 1;
    if (B == ']') break;
  }
  Pos = P;
}

// The runs of a colour line from L.Pos, clipped at column 80; never a cut.
void DrawColourRuns(Session& P, LineCursor& L, platform::Row Row) {
  store::ColourRun Run;
  while (store::ReadColourRun(P.Book, L.Pos, Run, P.Colours.TextColour)) {
    P.Draw.ColourRunAttr = uint8_t(Run.Attr);
    P.Draw.ColourRunChar = Run.Char;
    if (L.Col > LastColumn) continue;
    uint16_t N = std::min<uint16_t>(Run.Count, uint16_t(PastEdge - L.Col));
    FillCells(P, L.Col, Row, L.InMark ? P.Colours.MarkColour : uint8_t(Run.Attr), Run.Char, N);
    L.Col = uint16_t(L.Col + N);
  }
}

// The elements of a text line from L.Pos to its CR. True when the line was cut at the
// right edge and the cut earns the "»" sign.
bool DrawTextElements(Session& P, LineCursor& L, platform::Row Row) {
  store::Manuscript& M = P.Book;
  DrawState& D = P.Draw;
  for (;;) {
    uint8_t B = store::ByteAt(M, L.Pos);
    if (B == store::CarriageReturn) return false;
    if (store::IsAttributeCode(B)) {
      if (!L.InMark) D.DrawColour = ColourAfterCode(P.Colours, B);
      L.Pos += 1;
    } else if (B == store::TabByte) {
      FillCells(P, L.Col, Row, D.DrawColour, ' ', TabWidth);
      StepPastCells(L, TabWidth);
      L.Pos += 1;
    } else if (L.Phrases && store::IsPhraseCode(B)) {
      std::string_view Text = store::PhraseText(M, B);
      if (L.Col <= LastColumn) {
        size_t N = std::min<size_t>(Text.size(), PastEdge - L.Col);
        screen::WriteAttrStr(P.Screen, platform::Column(L.Col), Row, D.DrawColour,
                             Text.substr(0, N));
      }
      StepPastCells(L, Text.size());
      L.Pos += 1;
    } else if (B == L.PageBreak) {
      if (L.Col > LastColumn) return store::ByteAt(M, L.Pos + 1) != store::CarriageReturn;
      L.Pos += 1;
    } else if (L.Col > LastColumn) {
      return true;
    } else if (B == store::FormFeed) {
      FillCells(P, L.Col, Row, D.DrawColour, ' ', 1);
      L.Col = uint16_t(L.Col + 1);
      L.Pos += 1;
    } else {
      // A stretch of plain characters, as far as the row reaches, in one write.
      std::span<const uint8_t> Tail = store::BankTail(M, L.Pos);
      size_t Limit = std::min<size_t>(Tail.size(), PastEdge - L.Col);
      size_t N = 1;
      while (N < Limit && IsPlainByte(L, Tail[N])) ++N;
      screen::WriteAttrStr(P.Screen, platform::Column(L.Col), Row, D.DrawColour,
                           std::string_view(reinterpret_cast<const char*>(Tail.data()), N));
      L.Col = uint16_t(L.Col + N);
      L.Pos += uint16_t(N);
    }
  }
}

}  // namespace

void DrawLine(Session& P, uint16_t Line, platform::Row Row) {
  store::Manuscript& M = P.Book;
  DrawState& D = P.Draw;
  const ColourState& C = P.Colours;
  const uint16_t Offset = P.Reading.ColumnOffset;

  LineCursor L;
  L.InMark = P.Mark.Marking && P.Mark.MarkFrom <= Line && Line <= P.Mark.MarkTo;
  D.DrawColour = L.InMark ? C.MarkColour : C.TextColour;
  D.ColourRunAttr = D.DrawColour;
  D.ColourRunChar = ' ';

  if (Line > M.LineCount && !D.DrawBeyondEnd) {
    FillCells(P, 1, Row, D.DrawColour, ' ', LastColumn);
    return;
  }

  store::SelectTextBank(M, Line);
  L.Pos = store::LineStart(M, Line);
  M.LineIsLiteral = M.Header.PhrasesOn() && store::ByteAt(M, L.Pos) == store::LiteralMarker;
  if (M.LineIsLiteral) L.Pos += 1;
  store::ClassifyLine(M, L.Pos);
  L.Colour = M.LineIsColour;
  L.Phrases = M.Header.PhrasesOn() && !M.LineIsLiteral;
  L.PageBreak = M.Header.PageBreakChar();
  const uint8_t Margin = M.Header.LeftMargin();

  if (L.Colour) {
    L.Pos += 1;
    L.Width = 0;
  } else {
    SkipLineMark(M, L.Pos);
    L.Width = Margin;
  }

  bool WholeLineLeft = false;
  if (Offset > 0) {
    SkipToColumnOffset(P, L);
    if (store::ByteAt(M, L.Pos) == store::CarriageReturn && L.Width <= Offset) {
      WholeLineLeft = true;
      L.Col = 1;
    } else {
      L.Col = uint16_t(L.Width - Offset + 1);
      FillCells(P, 1, Row, L.InMark ? C.MarkColour : D.ColourRunAttr, D.ColourRunChar,
                uint16_t(L.Col - 1));
    }
  } else {
    L.Col = L.Colour ? 1 : uint16_t(Margin + 1);
  }

  bool Cut = false;
  if (!WholeLineLeft) {
    if (L.Colour) {
      DrawColourRuns(P, L, Row);
    } else {
      screen::WriteAttrStr(P.Screen, platform::Column(1), Row, D.DrawColour, P.Reading.MarginText);
      Cut = DrawTextElements(P, L, Row);
    }
  }

  if (Cut) {
    const char Sign = char(RightScrollSign);
    screen::WriteAttrStr(P.Screen, platform::Column(LastColumn), Row, D.DrawColour,
                         std::string_view(&Sign, 1));
  }
  L.Col = std::min(L.Col, PastEdge);
  FillCells(P, L.Col, Row, D.DrawColour, ' ', uint16_t(PastEdge - L.Col));
  if (Offset > 0) {
    const char Sign = char(LeftScrollSign);
    screen::WriteAttrStr(P.Screen, platform::Column(1), Row, D.DrawColour,
                         std::string_view(&Sign, 1));
  }
}

void RedrawText(Session& P) {
  const int LastTextRow = P.Reading.ScreenRows - 1;
  for (int R = 2; R <= LastTextRow; ++R) {
    DrawLine(P, uint16_t(P.Reading.TopIndex + R - 1), platform::Row(R));
  }
}

}  // namespace reading
