// Screen snapshots: rendering rows as text, normalising expectations and a line diff.
#include "tests/support/screen_snapshot.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/text/cp437.h"

namespace support {

namespace {

// Column and Row count from 1. A row is 80 cells of a character byte and an attribute byte, 160
// bytes in all: column 2 of row 3 is at 2 * 160 + 2 = 322. Nothing is range-checked here.
const uint8_t* Cell(const platform::ScreenImage& S, int Column, int Row) {
  return S.Cells + (Row - 1) * 160 + (Column - 1) * 2;
}

// The first entry with the attribute wins; null means the legend does not list it.
const AttrName* Find(const Legend& Names, uint8_t Attr) {
  for (const auto& N : Names) {
    if (N.Attr == Attr) return &N;
  }
  return nullptr;
}

// Counts the bytes that are not UTF-8 continuation bytes, so a three-byte box-drawing character
// counts as one.
size_t CodePoints(std::string_view S) {
  return size_t(std::count_if(S.begin(), S.end(), [](char C) { return (C & 0xC0) != 0x80; }));
}

// One row between its edges; CursorAt receives the code-point position of the cursor cell
// in the rendered line when the cursor stands on this row.
std::string RenderRow(const platform::ScreenImage& S, const Legend& Names, int Row,
                      int CursorColumn, size_t& CursorAt) {
  std::string Out = "|";
  bool InRun = false;
  // No attribute byte equals -1, so the first cell always counts as a change.
  int RunAttr = -1;
  for (int X = 1; X <= 80; ++X) {
    const uint8_t Ch = Cell(S, X, Row)[0];
    const uint8_t Attr = Cell(S, X, Row)[1];
    // With an empty legend no runs are marked and the row is plain text.
    if (!Names.empty() && Attr != RunAttr) {
      if (InRun) Out += '}';
      const AttrName* N = Find(Names, Attr);
      // An attribute listed with an empty name is shown without braces. Any other opens a run,
      // under its name or, when unlisted, its hex value: 1F gives "{1F:".
      InRun = !(N && N->Name.empty());
      if (InRun) {
        char Hex[4];
        std::snprintf(Hex, sizeof Hex, "%02X", Attr);
        Out += '{';
        Out += N ? N->Name : std::string(Hex);
        Out += ':';
      }
      RunAttr = Attr;
    }
    // Taken after a run's opening text, so the caret falls under the cell itself; for an escaped
    // character it falls under the backslash.
    if (X == CursorColumn) CursorAt = CodePoints(Out);
    // Braces and backslashes have a meaning only when runs are marked, so only then are they
    // escaped.
    if (!Names.empty() && (Ch == '{' || Ch == '}' || Ch == '\\')) Out += '\\';
    platform::AppendUtf8(Out, platform::Cp437Glyph(Ch));
  }
  if (InRun) Out += '}';
  Out += '|';
  return Out;
}

std::vector<std::string> SplitLines(std::string_view Text) {
  std::vector<std::string> Lines;
  size_t Start = 0;
  // The <= yields a last empty line when the text ends in a newline: "a\n" gives "a" and "". Empty
  // text gives one empty line.
  while (Start <= Text.size()) {
    size_t End = Text.find('\n', Start);
    if (End == std::string_view::npos) End = Text.size();
    Lines.emplace_back(Text.substr(Start, End - Start));
    Start = End + 1;
  }
  return Lines;
}

bool Blank(const std::string& S) {
  return S.find_first_not_of(" \t\r") == std::string::npos;
}

// Drops blank lines at both ends, the indentation of the first row from every line and
// trailing blanks.
std::string Normalise(std::string_view Text) {
  std::vector<std::string> Lines = SplitLines(Text);
  while (!Lines.empty() && Blank(Lines.front())) Lines.erase(Lines.begin());
  while (!Lines.empty() && Blank(Lines.back())) Lines.pop_back();
  size_t Indent = 0;
  // The first line that opens with an edge bar sets the indentation. Caret lines lose the same
  // amount and so stay under their cells; with no such line nothing is removed.
  for (const auto& L : Lines) {
    size_t Bar = L.find('|');
    if (Bar != std::string::npos && L.find_first_not_of(" \t") == Bar) {
      Indent = Bar;
      break;
    }
  }
  std::string Out;
  for (auto& L : Lines) {
    // Only blanks are dropped, so a line indented less than the first row keeps its text.
    size_t Drop = 0;
    while (Drop < Indent && Drop < L.size() && (L[Drop] == ' ' || L[Drop] == '\t')) ++Drop;
    L.erase(0, Drop);
    // On a blank line the search gives npos, and npos + 1 is 0, so the whole line is erased.
    // Blanks inside a row survive because its closing bar follows them.
    L.erase(L.find_last_not_of(" \t\r") + 1);
    Out += L;
    // Every line ends in a newline, as in Snapshot, so the two texts can be compared directly.
    Out += '\n';
  }
  return Out;
}

// Caret lines start with a blank and are not counted, so the result is the number of screen rows
// expected.
int RowLines(const std::string& Normalised) {
  int N = 0;
  for (const auto& L : SplitLines(Normalised)) {
    if (!L.empty() && L[0] == '|') ++N;
  }
  return N;
}

// A line diff by longest common subsequence; screens are a few dozen lines.
std::string Difference(const std::string& Expected, const std::string& Got) {
  std::vector<std::string> A = SplitLines(Expected), B = SplitLines(Got);
  while (!A.empty() && A.back().empty()) A.pop_back();
  while (!B.empty() && B.back().empty()) B.pop_back();
  const size_t N = A.size(), M = B.size();
  std::vector<std::vector<int>> L(N + 1, std::vector<int>(M + 1, 0));
  for (size_t I = N; I-- > 0;) {
    for (size_t J = M; J-- > 0;) {
      L[I][J] = A[I] == B[J] ? L[I + 1][J + 1] + 1 : std::max(L[I + 1][J], L[I][J + 1]);
    }
  }
  std::string Out;
  size_t I = 0, J = 0;
  // On a tie the expected line goes first, so one changed row prints as its "-" line followed by
  // its "+" line.
  while (I < N || J < M) {
    if (I < N && J < M && A[I] == B[J]) {
      Out += "  " + A[I++] + "\n";
      ++J;
    } else if (I < N && (J == M || L[I + 1][J] >= L[I][J + 1])) {
      Out += "- " + A[I++] + "\n";
    } else {
      Out += "+ " + B[J++] + "\n";
    }
  }
  return Out;
}

// The line break after the opening parenthesis does no harm in a pasted expectation, since
// Normalise drops leading blank lines.
std::string Pasteable(const std::string& Snap) {
  return "R\"(\n" + Snap + ")\"";
}

// Reports at the File and Line handed in, so the failure names the caller's place and not this
// helper.
void Report(const ::testing::AssertionResult& R, const char* File, int Line) {
  if (!R) ADD_FAILURE_AT(File, Line) << R.message();
}

}  // namespace

std::string Snapshot(const platform::ScreenImage& S, const Legend& Names, int FirstRow,
                     int LastRow) {
  // Zero, a negative number or a row past the end all mean the last row of the screen.
  if (LastRow <= 0 || LastRow > S.Rows) LastRow = S.Rows;
  std::string Out;
  for (int Y = std::max(FirstRow, 1); Y <= LastRow; ++Y) {
    // The cursor position counts from 0 and RenderRow's columns from 1, hence the + 1 on both.
    // Passing 0 matches no column.
    const bool CursorHere = S.CursorVisible && S.CursorRow + 1 == Y && S.CursorColumn < 80;
    size_t CursorAt = 0;
    Out += RenderRow(S, Names, Y, CursorHere ? S.CursorColumn + 1 : 0, CursorAt);
    Out += '\n';
    // With no legend and the cursor in the first column, CursorAt is 1: one blank for the edge,
    // then the caret.
    if (CursorHere) Out += std::string(CursorAt, ' ') + "^\n";
  }
  return Out;
}

std::string Snapshot(const platform::Pc& M, const Legend& Names, int FirstRow, int LastRow) {
  return Snapshot(M.Screen(), Names, FirstRow, LastRow);
}

std::string PasteableSnapshot(const platform::Pc& M, const Legend& Names) {
  return Pasteable(Snapshot(M, Names));
}

void PrintScreen(const platform::Pc& M, const Legend& Names) {
  std::fputs((PasteableSnapshot(M, Names) + "\n").c_str(), stdout);
}

::testing::AssertionResult ScreenMatches(const platform::ScreenImage& S, std::string_view Expected,
                                         const Legend& Names, int FirstRow) {
  const std::string Want = Normalise(Expected);
  const int First = FirstRow > 0 ? FirstRow : 1;
  // The expectation's own row count sets the range: three rows from FirstRow 2 end at row 4.
  // Without a FirstRow, 0 makes Snapshot go to the bottom.
  const int Last = FirstRow > 0 ? FirstRow + RowLines(Want) - 1 : 0;
  const std::string Got = Snapshot(S, Names, First, Last);
  if (Got == Want) return ::testing::AssertionSuccess();
  std::ostringstream Msg;
  Msg << "The screen";
  if (FirstRow > 0) Msg << " (rows " << First << " to " << Last << ")";
  Msg << " differs from the expectation.\nGot, ready to paste:\n"
      << Pasteable(Got) << "\nDifference (- expected, + got):\n"
      << Difference(Want, Got);
  return ::testing::AssertionFailure() << Msg.str();
}

void ExpectScreen(const platform::Pc& M, std::string_view Expected, const Legend& Names,
                  const char* File, int Line) {
  Report(ScreenMatches(M.Screen(), Expected, Names), File, Line);
}

void ExpectScreen(const platform::ScreenImage& S, std::string_view Expected, const Legend& Names,
                  const char* File, int Line) {
  Report(ScreenMatches(S, Expected, Names), File, Line);
}

void ExpectRows(const platform::Pc& M, int FirstRow, std::string_view Expected, const Legend& Names,
                const char* File, int Line) {
  Report(ScreenMatches(M.Screen(), Expected, Names, FirstRow), File, Line);
}

uint8_t CharAt(const platform::Pc& M, int Column, int Row) {
  return Cell(M.Screen(), Column, Row)[0];
}

uint8_t AttrAt(const platform::Pc& M, int Column, int Row) {
  return Cell(M.Screen(), Column, Row)[1];
}

// Stops at column 80 even when Count asks for more. Column must be at least 1.
std::string RowText(const platform::Pc& M, int Row, int Column, int Count) {
  const platform::ScreenImage S = M.Screen();
  std::string Out;
  for (int X = Column; X < Column + Count && X <= 80; ++X) {
    platform::AppendUtf8(Out, platform::Cp437Glyph(Cell(S, X, Row)[0]));
  }
  return Out;
}

// Writes the bytes of Text as character codes straight into video memory, with no UTF-8 decoding.
// Nothing is clipped: text running past column 80 goes on in the next row.
void PutText(platform::Pc& M, int Column, int Row, uint8_t Attr, std::string_view Text) {
  uint16_t Offset = uint16_t((Row - 1) * 160 + (Column - 1) * 2);
  for (unsigned char Ch : Text) {
    M.Mem.SetByte(platform::FarPtr(M.VideoSegment(), platform::Offset(Offset)), Ch);
    M.Mem.SetByte(platform::FarPtr(M.VideoSegment(), platform::Offset(uint16_t(Offset + 1))), Attr);
    Offset = uint16_t(Offset + 2);
  }
}

}  // namespace support
