// The terminal screen writer's update for a reader's text view (bars on the first and last
// rows, text between) on an xterm-like terminal: nothing changed, one line scrolled, one
// page changed; at 25 and 50 rows. Reported per update, with the bytes it writes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/front_end.h"
#include "platform/frontend/terminal_screen_writer.h"

namespace {

using platform::terminal::ScreenWriter;
using platform::terminal::TerminalTraits;

constexpr int Columns = 80;

class TextView {
 public:
  explicit TextView(int Rows) : Rows_(Rows), Cells_(size_t(Rows * Columns * 2)) {
    static const char* const Words[] = {"harbour", "lamp",   "the", "keeper", "signal", "of",
                                        "winter",  "island", "a",   "ledger", "tide",   "\xB3\xC4"};
    std::mt19937 Rng(7);
    for (int I = 0; I < 4000; ++I) {
      std::string S;
      for (int W = int(Rng() % 12); W > 0; --W) {
        if (!S.empty()) S += ' ';
        S += Words[Rng() % 12];
      }
      Lines_.push_back(S);
    }
  }
  // Draws the view with line Top first, from the start again past the end.
  platform::ScreenImage Draw(int Top) {
    Bar(0, "The Lighthouse Keeper");
    for (int R = 1; R < Rows_ - 1; ++R) {
      Text(R, Lines_[size_t(Top + R - 1) % Lines_.size()], 0x07);
    }
    Bar(Rows_ - 1, "Line " + std::to_string(Top + 1) + "      <Q>uit");
    platform::ScreenImage I;
    I.Cells = Cells_.data();
    I.Rows = uint8_t(Rows_);
    return I;
  }
  int TextRows() const { return Rows_ - 2; }

 private:
  void Text(int Row, const std::string& S, uint8_t Attribute) {
    for (int C = 0; C < Columns; ++C) {
      const size_t At = size_t((Row * Columns + C) * 2);
      Cells_[At] = C < int(S.size()) ? uint8_t(S[size_t(C)]) : ' ';
      Cells_[At + 1] = Attribute;
    }
  }
  void Bar(int Row, const std::string& S) { Text(Row, " " + S, 0x70); }

  int Rows_;
  std::vector<uint8_t> Cells_;
  std::vector<std::string> Lines_;
};

TerminalTraits Xterm(int Lines) {
  TerminalTraits T;
  T.Lines = Lines;
  T.Colours = 256;
  T.BackColourErase = true;
  T.ScrollRegion = true;
  T.ScrollMany = true;
  T.CursorInvisible = "\x1b[?25l";
  T.CursorNormal = "\x1b[?25h";
  return T;
}

// Step: how many lines the view moves on between updates (0: nothing changes).
void Update(benchmark::State& State, int Step) {
  const int Rows = int(State.range(0));
  TextView View(Rows);
  ScreenWriter Writer(Xterm(Rows));
  std::string Out;
  int Top = 0;
  // The first screens set up the scroll region and the bar's saved place.
  for (; Top < 3; ++Top) {
    Out.clear();
    Writer.Update(View.Draw(Top), Out);
  }
  Top = 2;  // as last shown
  const int By = Step < 0 ? View.TextRows() : Step;
  int64_t Bytes = 0;
  for (auto _ : State) {
    State.PauseTiming();
    Top += By;
    const platform::ScreenImage Image = View.Draw(Top);
    Out.clear();
    State.ResumeTiming();
    Writer.Update(Image, Out);
    benchmark::DoNotOptimize(Out.data());
    Bytes += int64_t(Out.size());
  }
  State.counters["bytes"] = benchmark::Counter(double(Bytes), benchmark::Counter::kAvgIterations);
}

void BM_ScreenWriterNothingChanged(benchmark::State& State) {
  Update(State, 0);
}
void BM_ScreenWriterOneLineScrolled(benchmark::State& State) {
  Update(State, 1);
}
void BM_ScreenWriterOnePageChanged(benchmark::State& State) {
  Update(State, -1);
}

}  // namespace

BENCHMARK(BM_ScreenWriterNothingChanged)->Arg(25)->Arg(50);
BENCHMARK(BM_ScreenWriterOneLineScrolled)->Arg(25)->Arg(50);
BENCHMARK(BM_ScreenWriterOnePageChanged)->Arg(25)->Arg(50);
