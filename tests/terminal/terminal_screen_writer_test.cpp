// What the terminal front end writes, read back through a model terminal: after every
// update the terminal shows exactly the screen image, over long random runs of the changes
// a reader makes (scrolls, pages, bar updates, cursor, colour modes) and for terminals with
// and without back colour erase and scroll regions; and the common steps stay cheap.
#include "platform/frontend/terminal_screen_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/frontend/terminal_colours.h"
#include "platform/text/cp437.h"
#include "tests/support/vt_model.h"
#include "tests/terminal/charsets.h"

namespace {

using platform::ScreenImage;
using platform::terminal::ScreenWriter;
using platform::terminal::TerminalTraits;

constexpr int Columns = 80;

struct Screen {
  int Rows = 25;
  std::vector<uint8_t> Cells = std::vector<uint8_t>(50 * Columns * 2, 0);
  bool CursorVisible = false;
  int CursorRow = 0, CursorColumn = 0;
  bool Bright = false, Mono = false;

  void Put(int Row, int Column, uint8_t Code, uint8_t Attribute) {
    Cells[size_t((Row * Columns + Column) * 2)] = Code;
    Cells[size_t((Row * Columns + Column) * 2 + 1)] = Attribute;
  }
  void Text(int Row, int Column, const std::string& S, uint8_t Attribute) {
    for (size_t I = 0; I < S.size() && Column + int(I) < Columns; ++I) {
      Put(Row, Column + int(I), uint8_t(S[I]), Attribute);
    }
  }
  void Fill(int Row, uint8_t Attribute) {
    for (int C = 0; C < Columns; ++C) Put(Row, C, ' ', Attribute);
  }
  ScreenImage Image() const {
    ScreenImage I;
    I.Cells = Cells.data();
    I.Rows = uint8_t(Rows);
    I.CursorVisible = CursorVisible;
    I.CursorRow = uint8_t(CursorRow);
    I.CursorColumn = uint8_t(CursorColumn);
    I.BrightBackgrounds = Bright;
    I.Monochrome = Mono;
    return I;
  }
};

using GlyphsShown = std::array<char32_t, 256>;

// What each code shows on a UTF-8 terminal.
GlyphsShown Cp437Shown() {
  GlyphsShown G{};
  for (int C = 0; C < 256; ++C) G[size_t(C)] = platform::Cp437Glyph(uint8_t(C));
  return G;
}

// The cell the terminal should show for a code and attribute.
e2e::VtCell Expected(uint8_t Code, uint8_t Attribute, const Screen& S, int Colours,
                     const GlyphsShown& Glyphs) {
  platform::terminal::LookMode Mode;
  Mode.Colours = Colours;
  Mode.BrightBackgrounds = S.Bright;
  Mode.Monochrome = S.Mono;
  const platform::terminal::CellLook L = platform::terminal::LookOf(Attribute, Mode);
  e2e::VtCell C;
  C.Ch = L.Hidden || platform::Cp437Glyph(Code) == U' ' ? U' ' : Glyphs[Code];
  int Fg = L.Coloured ? L.Fg : 16, Bg = L.Coloured ? L.Bg : 17;
  if (L.Reverse) std::swap(Fg, Bg);
  if (Fg == 7 && Bg == 0) Fg = 16, Bg = 17;  // normal text in the terminal's own colours
  if (Fg == 0 && Bg == 7) Fg = 17, Bg = 16;
  C.Fg = Fg;
  C.Bg = Bg;
  C.Bold = L.Bold;
  C.Blink = L.Blink;
  C.Underline = L.Underline;
  return C;
}

::testing::AssertionResult Shows(const e2e::VtModel& Vt, const Screen& S, const TerminalTraits& T,
                                 const GlyphsShown& Glyphs = Cp437Shown()) {
  for (int R = 0; R < S.Rows; ++R) {
    for (int C = 0; C < Columns; ++C) {
      if (!T.WrapGlitch && R == T.Lines - 1 && C == Columns - 1) continue;
      const size_t At = size_t((R * Columns + C) * 2);
      e2e::VtCell Want = Expected(S.Cells[At], S.Cells[At + 1], S, T.Colours, Glyphs);
      e2e::VtCell Got = Vt.At(R, C);
      if (Want.Ch == U' ' && !Want.Underline) {  // a blank shows only its background
        Want.Fg = Got.Fg;
        Want.Bold = Got.Bold;
        Want.Blink = Got.Blink;
      }
      if (!(Got == Want)) {
        return ::testing::AssertionFailure()
               << "cell " << R << "," << C << ": shows U+" << std::hex << uint32_t(Got.Ch)
               << std::dec << " fg " << Got.Fg << " bg " << Got.Bg << " bold " << Got.Bold
               << " blink " << Got.Blink << " ul " << Got.Underline << "; wanted U+" << std::hex
               << uint32_t(Want.Ch) << std::dec << " fg " << Want.Fg << " bg " << Want.Bg
               << " bold " << Want.Bold << " blink " << Want.Blink << " ul " << Want.Underline;
      }
    }
  }
  if (S.CursorVisible) {
    if (!Vt.CursorVisible() || Vt.Row() != S.CursorRow || Vt.Column() != S.CursorColumn) {
      return ::testing::AssertionFailure() << "cursor at " << Vt.Row() << "," << Vt.Column()
                                           << (Vt.CursorVisible() ? " shown" : " hidden");
    }
  } else if (Vt.CursorVisible()) {
    return ::testing::AssertionFailure() << "cursor shown";
  }
  return ::testing::AssertionSuccess();
}

TerminalTraits Xterm(int Lines = 25) {
  TerminalTraits T;
  T.Lines = Lines;
  T.Colours = 256;
  T.BackColourErase = true;
  T.ScrollRegion = true;
  T.ScrollMany = true;
  T.Repeat = true;
  T.CursorInvisible = "\x1b[?25l";
  T.CursorNormal = "\x1b[?25h";
  return T;
}

const char* const Words[] = {"harbour", "lamp",   "the", "keeper", "signal",   "of",
                             "winter",  "island", "a",   "ledger", "\xB3\xC4", "tide"};

std::string RandomLine(std::mt19937& Rng) {
  std::string S;
  const int Count = int(Rng() % 12);
  for (int I = 0; I < Count; ++I) {
    if (!S.empty()) S += ' ';
    S += Words[Rng() % (sizeof Words / sizeof *Words)];
  }
  return S;
}

uint8_t RandomAttribute(std::mt19937& Rng) {
  static const uint8_t Palette[] = {0x07, 0x07, 0x07, 0x0F, 0x1E, 0x70, 0x8E, 0x00,
                                    0x01, 0x09, 0x4F, 0x87, 0x3B, 0x77, 0xF0, 0x08};
  return Palette[Rng() % sizeof Palette];
}

void RandomTextRow(Screen& S, int Row, std::mt19937& Rng) {
  const uint8_t Attribute = Rng() % 4 == 0 ? RandomAttribute(Rng) : 0x07;
  S.Fill(Row, Attribute);
  S.Text(Row, int(Rng() % 3), RandomLine(Rng), Attribute);
  if (Rng() % 5 == 0) S.Put(Row, int(Rng() % Columns), uint8_t(Rng() % 256), RandomAttribute(Rng));
}

// One random step of the kind a reader causes.
void Step(Screen& S, std::mt19937& Rng, int& LineNumber) {
  const int Top = 1, Bottom = S.Rows - 2;
  switch (Rng() % 9) {
    case 0:
    case 1: {  // lines down or up
      const int N = 1 + int(Rng() % 3);
      const bool Down = Rng() % 2 == 0;
      for (int I = 0; I < N; ++I) {
        if (Down) {
          for (int R = Top; R < Bottom; ++R) {
            std::copy_n(&S.Cells[size_t((R + 1) * Columns * 2)], Columns * 2,
                        &S.Cells[size_t(R * Columns * 2)]);
          }
          RandomTextRow(S, Bottom, Rng);
        } else {
          for (int R = Bottom; R > Top; --R) {
            std::copy_n(&S.Cells[size_t((R - 1) * Columns * 2)], Columns * 2,
                        &S.Cells[size_t(R * Columns * 2)]);
          }
          RandomTextRow(S, Top, Rng);
        }
      }
      LineNumber += Down ? N : -N;
      break;
    }
    case 2:  // a page
      for (int R = Top; R <= Bottom; ++R) RandomTextRow(S, R, Rng);
      LineNumber += Bottom - Top + 1;
      break;
    case 3:  // a few cells anywhere
      for (int I = int(Rng() % 6); I >= 0; --I) {
        S.Put(int(Rng() % unsigned(S.Rows)), int(Rng() % Columns), uint8_t(Rng() % 256),
              RandomAttribute(Rng));
      }
      break;
    case 4:  // a window over the text
    {
      const int R0 = 3 + int(Rng() % 5), C0 = int(Rng() % 40);
      for (int R = R0; R < R0 + 6 && R < Bottom; ++R) {
        S.Fill(R, 0x07);
        for (int C = C0; C < C0 + 30; ++C) S.Put(R, C, C == C0 ? 0xB3 : ' ', 0x1F);
      }
      break;
    }
    case 5:
      S.CursorVisible = !S.CursorVisible;
      S.CursorRow = int(Rng() % unsigned(S.Rows));
      S.CursorColumn = int(Rng() % Columns);
      break;
    case 6:
      if (Rng() % 4 == 0) S.Bright = !S.Bright;
      if (Rng() % 6 == 0) S.Mono = !S.Mono;
      break;
    case 7:  // the whole screen anew
      for (int R = 0; R < S.Rows; ++R) RandomTextRow(S, R, Rng);
      break;
    default:
      break;
  }
  S.Fill(S.Rows - 1, 0x70);
  S.Text(S.Rows - 1, 1, "Line " + std::to_string(LineNumber), 0x70);
  S.Text(S.Rows - 1, 60, "<Q>uit", 0x70);
}

struct TraitsCase {
  const char* Name;
  TerminalTraits Traits;
  e2e::VtCharset Charset = e2e::VtCharset::Utf8;
  std::string Enter = {};     // what the front end sends first (enacs)
  std::string LeftOver = {};  // what the terminal was left in before (by a child, say)
};

using e2e::Latin1;
using e2e::XtermAcsc;

// Terminals in locales that are not UTF-8: Latin-1 with xterm's line drawing by ESC ( 0,
// ASCII with line drawing shifted out to G1 as tmux and the Linux console do it (the
// 0 of acsc, the full block, is not VT100's and shows as itself), and ASCII alone.
void AddCharsetCases(std::vector<TraitsCase>& Cases) {
  TerminalTraits L = Xterm();
  L.Glyphs = std::make_shared<const platform::terminal::GlyphEncoding>(
      platform::terminal::CharsetGlyphs(Latin1, XtermAcsc, "\x1b(0", "\x1b(B"));
  Cases.push_back({"latin-1, xterm line drawing", L, e2e::VtCharset::Latin1});
  TerminalTraits LNoBce = L;
  LNoBce.BackColourErase = false;
  LNoBce.ColumnAddress = LNoBce.RowAddress = LNoBce.ScrollMany = false;
  Cases.push_back(
      {"latin-1, vt100, left in line drawing", LNoBce, e2e::VtCharset::Latin1, "", "\x1b(0"});
  TerminalTraits A = Xterm();
  A.Glyphs =
      std::make_shared<const platform::terminal::GlyphEncoding>(platform::terminal::CharsetGlyphs(
          nullptr, "``aaffggjjkkllmmnnqqttuuvvwwxx~~", "\x0e", "\x0f"));
  Cases.push_back({"ascii, line drawing shifted out", A, e2e::VtCharset::Utf8, "\x1b(B\x1b)0"});
  TerminalTraits Plain = Xterm();
  Plain.Glyphs = std::make_shared<const platform::terminal::GlyphEncoding>(
      platform::terminal::CharsetGlyphs(nullptr, "", "", ""));
  Cases.push_back({"ascii alone", Plain});
}

// What each code shows on the case's terminal: the writer's bytes for it, fed alone.
GlyphsShown ShownOn(const TraitsCase& Case) {
  const platform::terminal::GlyphEncoding& G = *Case.Traits.Glyphs;
  GlyphsShown Shown{};
  for (int C = 0; C < 256; ++C) {
    e2e::VtModel Vt(1, 2, false, Case.Charset);
    std::string Bytes = Case.Enter;
    if (G.Alternate[size_t(C)]) Bytes += G.EnterAlternate;
    Bytes += G.Bytes[size_t(C)];
    EXPECT_TRUE(Vt.Feed(Bytes)) << Case.Name << " code " << C << ": " << Vt.Error;
    EXPECT_EQ(Vt.Column(), 1) << Case.Name << " code " << C << " takes one column";
    Shown[size_t(C)] = Vt.At(0, 0).Ch;
  }
  return Shown;
}

std::vector<TraitsCase> TraitsCases() {
  std::vector<TraitsCase> Cases;
  Cases.push_back({"xterm", Xterm()});
  TerminalTraits NoBce = Xterm();
  NoBce.BackColourErase = false;
  Cases.push_back({"no back colour erase", NoBce});
  TerminalTraits NoRepeat = Xterm();
  NoRepeat.Repeat = false;
  Cases.push_back({"no repeat", NoRepeat});
  TerminalTraits Few = Xterm();
  Few.ScrollMany = false;
  Cases.push_back({"index only", Few});
  TerminalTraits None = Xterm();
  None.ScrollRegion = None.ScrollMany = false;
  Cases.push_back({"no scroll region", None});
  TerminalTraits Eight = Xterm();
  Eight.Colours = 8;
  Cases.push_back({"eight colours", Eight});
  TerminalTraits Plain = NoBce;
  Plain.Colours = 0;
  Cases.push_back({"no colours", Plain});
  Cases.push_back({"taller terminal", Xterm(30)});
  TerminalTraits Vt100 = NoBce;
  Vt100.ColumnAddress = Vt100.RowAddress = Vt100.ScrollMany = false;
  Cases.push_back({"no row or column addressing", Vt100});
  TerminalTraits NoGlitch = Xterm();
  NoGlitch.WrapGlitch = false;
  Cases.push_back({"no wrap glitch", NoGlitch});
  AddCharsetCases(Cases);
  return Cases;
}

// One test per screen height, two seeds each, so that the long runs go side by side.
class ScreenWriterRuns : public testing::TestWithParam<int> {};

TEST_P(ScreenWriterRuns, TheTerminalShowsEveryImageOverRandomRuns) {
  constexpr int ScreenRows[] = {25, 43, 50};
  for (const TraitsCase& Case : TraitsCases()) {
    const GlyphsShown Glyphs = ShownOn(Case);
    for (unsigned Seed = 1; Seed <= 6; ++Seed) {
      if (ScreenRows[Seed % 3] != GetParam()) continue;
      std::mt19937 Rng(Seed);
      Screen S;
      S.Rows = GetParam();
      // A terminal as tall as the screen, or taller by as much as the case's own is.
      TerminalTraits Traits = Case.Traits;
      Traits.Lines = S.Rows + Case.Traits.Lines - 25;
      e2e::VtModel Vt(Traits.Lines, Columns, Traits.BackColourErase, Case.Charset);
      ASSERT_TRUE(Vt.Feed(Case.LeftOver + Case.Enter));
      ScreenWriter Writer(Traits);
      int LineNumber = 1;
      for (int I = 0; I < 250; ++I) {
        Step(S, Rng, LineNumber);
        if (I % 97 == 50) Writer.Invalidate();
        std::string Out;
        Writer.Update(S.Image(), Out);
        ASSERT_TRUE(Vt.Feed(Out)) << Case.Name << ", " << S.Rows << " rows, seed " << Seed
                                  << " step " << I << ": " << Vt.Error;
        ASSERT_TRUE(Shows(Vt, S, Traits, Glyphs))
            << Case.Name << ", " << S.Rows << " rows, seed " << Seed << " step " << I;
      }
    }
  }
}

// The same 200 random steps through two writers on one terminal kind: each step's two
// outputs, side by side.
std::vector<std::pair<std::string, std::string>> SideBySide(const TraitsCase& Case, unsigned Seed,
                                                            unsigned RngSeed, ScreenWriter& A,
                                                            ScreenWriter& B) {
  std::mt19937 Rng(RngSeed);
  Screen S;
  S.Rows = Seed % 2 == 0 && Case.Traits.Lines >= 50 ? 50 : 25;
  std::vector<std::pair<std::string, std::string>> Steps(200);
  int LineNumber = 1;
  for (auto& [OutA, OutB] : Steps) {
    Step(S, Rng, LineNumber);
    A.Update(S.Image(), OutA);
    B.Update(S.Image(), OutB);
  }
  return Steps;
}

// Plans passed over for their floors never change what is written: a writer that weighs
// every plan in full writes the same bytes, step for step.
TEST(ScreenWriter, PassingOverPlansWritesTheSameBytes) {
  for (const TraitsCase& Case : TraitsCases()) {
    for (unsigned Seed = 1; Seed <= 4; ++Seed) {
      ScreenWriter Pruned(Case.Traits), Full(Case.Traits);
      Pruned.WeighToTheByte(true);
      Full.WeighEveryPlan(true);
      const auto Steps = SideBySide(Case, Seed, Seed + 100, Pruned, Full);
      for (size_t I = 0; I < Steps.size(); ++I) {
        ASSERT_EQ(Steps[I].first, Steps[I].second)
            << Case.Name << " seed " << Seed << " step " << I;
      }
    }
  }
}

// A large update stops weighing once no plan left can save a thirty-second of the best
// so far: what that costs in bytes stays within it, over a long run of changes.
TEST(ScreenWriter, NearTheBestCostsAtMostAThirtySecond) {
  for (const TraitsCase& Case : TraitsCases()) {
    for (unsigned Seed = 1; Seed <= 4; ++Seed) {
      ScreenWriter Near(Case.Traits), Exact(Case.Traits);
      Exact.WeighToTheByte(true);
      size_t NearBytes = 0, ExactBytes = 0;
      for (const auto& [A, B] : SideBySide(Case, Seed, Seed + 200, Near, Exact)) {
        NearBytes += A.size();
        ExactBytes += B.size();
      }
      EXPECT_LE(NearBytes, ExactBytes + ExactBytes / 32) << Case.Name << " seed " << Seed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ScreenWriterRuns, testing::Values(25, 43, 50));

// A reader's text view: bars on the first and last rows, 23 text rows between.
struct TextView {
  Screen S;
  std::vector<std::string> Lines;
  int Top = 0;  // index of the first line shown

  explicit TextView(int Count) {
    std::mt19937 Rng(7);
    for (int I = 0; I < Count; ++I) Lines.push_back(RandomLine(Rng));
  }
  void Draw() {
    S.Fill(0, 0x70);
    S.Text(0, 1, "The Lighthouse Keeper", 0x70);
    for (int R = 1; R <= 23; ++R) {
      S.Fill(R, 0x07);
      S.Text(R, 0, Lines[size_t(Top + R - 1)], 0x07);
    }
    S.Fill(24, 0x70);
    S.Text(24, 1, "Line " + std::to_string(Top + 1), 0x70);
    S.Text(24, 60, "<Q>uit", 0x70);
  }
};

// Rows that moved up and rows that moved down in one image (two halves of the text
// changing places, and back): each row keeps what it wanted where it was.
TEST(ScreenWriter, RowsMovingBothWaysAtOnceAreShown) {
  for (const TraitsCase& Case : TraitsCases()) {
    TextView V(100);
    V.Draw();
    ScreenWriter Pruned(Case.Traits), Full(Case.Traits);
    Full.WeighEveryPlan(true);
    e2e::VtModel Vt(Case.Traits.Lines, Columns, Case.Traits.BackColourErase, Case.Charset);
    ASSERT_TRUE(Vt.Feed(Case.LeftOver + Case.Enter));
    const GlyphsShown Glyphs = ShownOn(Case);
    for (int Step = 0; Step < 4; ++Step) {
      if (Step > 0) {
        std::vector<uint8_t> Before = V.S.Cells;
        constexpr size_t Row = Columns * 2;
        for (int R = 1; R <= 11; ++R) {
          std::copy_n(&Before[size_t(R + 11) * Row], Row, &V.S.Cells[size_t(R) * Row]);
          std::copy_n(&Before[size_t(R) * Row], Row, &V.S.Cells[size_t(R + 11) * Row]);
        }
        V.S.Text(23, 0, "Step " + std::to_string(Step), 0x07);
      }
      std::string A, B;
      Pruned.Update(V.S.Image(), A);
      Full.Update(V.S.Image(), B);
      ASSERT_EQ(A, B) << Case.Name << " step " << Step;
      ASSERT_TRUE(Vt.Feed(A)) << Case.Name << " step " << Step << ": " << Vt.Error;
      ASSERT_TRUE(Shows(Vt, V.S, Case.Traits, Glyphs)) << Case.Name << " step " << Step;
    }
  }
}

TEST(ScreenWriter, AnUnchangedScreenCostsNothing) {
  TextView V(100);
  V.Draw();
  ScreenWriter Writer(Xterm());
  std::string Out;
  Writer.Update(V.S.Image(), Out);
  EXPECT_FALSE(Out.empty());
  Out.clear();
  Writer.Update(V.S.Image(), Out);
  EXPECT_EQ(Out, "");
}

TEST(ScreenWriter, OneLineDownIsAScrollAndTheNewLine) {
  TextView V(200);
  V.Draw();
  const TerminalTraits T = Xterm();
  ScreenWriter Writer(T);
  e2e::VtModel Vt(25, Columns, true);
  std::string Out;
  Writer.Update(V.S.Image(), Out);
  ASSERT_TRUE(Vt.Feed(Out)) << Vt.Error;
  for (int Step = 0; Step < 30; ++Step) {
    ++V.Top;
    V.Draw();
    Out.clear();
    Writer.Update(V.S.Image(), Out);
    ASSERT_TRUE(Vt.Feed(Out)) << Vt.Error;
    ASSERT_TRUE(Shows(Vt, V.S, T)) << "step " << Step;
    if (Step < 2) continue;  // the scroll region and the bar's place are set up first
    const size_t Text = platform::Cp437ToUtf8(V.Lines[size_t(V.Top + 22)]).size();
    // The line's own bytes, the changed digits of the line number and a few moves.
    EXPECT_LE(Out.size(), Text + 12) << "step " << Step << ": " << testing::PrintToString(Out);
    EXPECT_TRUE(Out.find('\n') != std::string::npos || Out.find("\x1b[S") != std::string::npos)
        << "no scroll: " << testing::PrintToString(Out);
  }
}

TEST(ScreenWriter, OneLineUpIsAScrollToo) {
  TextView V(200);
  V.Top = 100;
  V.Draw();
  ScreenWriter Writer(Xterm());
  std::string Out;
  Writer.Update(V.S.Image(), Out);
  for (int Step = 0; Step < 8; ++Step) {
    --V.Top;
    V.Draw();
    Out.clear();
    Writer.Update(V.S.Image(), Out);
    if (Step < 2) continue;
    EXPECT_LE(Out.size(), platform::Cp437ToUtf8(V.Lines[size_t(V.Top)]).size() + 16)
        << testing::PrintToString(Out);
  }
}

TEST(ScreenWriter, APageCostsLittleMoreThanItsText) {
  TextView V(200);
  V.Draw();
  ScreenWriter Writer(Xterm());
  std::string Out;
  Writer.Update(V.S.Image(), Out);
  for (int Page = 0; Page < 3; ++Page) {
    V.Top += 23;
    V.Draw();
    size_t Text = 0;
    for (int R = 0; R < 23; ++R) Text += platform::Cp437ToUtf8(V.Lines[size_t(V.Top + R)]).size();
    Out.clear();
    Writer.Update(V.S.Image(), Out);
    // About a row change per line, as a pager's line ends cost; the writer may take a plan
    // within a thirty-second of the best.
    const size_t Best = Text + 2 * 23 + 24;
    EXPECT_LE(Out.size(), Best + Best / 32) << testing::PrintToString(Out);
  }
}

}  // namespace

namespace {

// The bars' runs of blanks in reverse video cannot be erased to; REP writes them.
TEST(ScreenWriter, RunsOfBlanksAreRepeatedWhereTheTerminalCan) {
  TextView V(100);
  V.Draw();
  std::string With, Without;
  TerminalTraits T = Xterm();
  ScreenWriter(T).Update(V.S.Image(), With);
  T.Repeat = false;
  ScreenWriter(T).Update(V.S.Image(), Without);
  bool Rep = false;  // CSI digits b
  for (size_t At = With.find("\x1b["); At != std::string::npos; At = With.find("\x1b[", At + 1)) {
    size_t End = At + 2;
    while (End < With.size() && With[End] >= '0' && With[End] <= '9') ++End;
    Rep = Rep || (End < With.size() && With[End] == 'b');
  }
  EXPECT_TRUE(Rep) << testing::PrintToString(With);
  EXPECT_LT(With.size() + 60, Without.size());
  e2e::VtModel Vt(25, Columns, true);
  ASSERT_TRUE(Vt.Feed(With)) << Vt.Error;
  EXPECT_TRUE(Shows(Vt, V.S, Xterm()));
}

}  // namespace
