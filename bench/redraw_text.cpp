// Drawing the text window: RedrawText of a full 50-row window, and runs of 10,000 one-line
// scrolls (rows moved by the console's delete line, one new row drawn). The book is bound
// once from a generated source that fills all seven banks: prose with phrases, bold and
// italic codes, tabs, wide lines cut at the right edge, and a coloured picture now and then.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "tests/support/program_run.h"
#include "viewer/command_loop.h"
#include "viewer/line_drawing.h"

namespace {

class Random {
 public:
  uint32_t Next(uint32_t Below) {
    State_ = State_ * 1664525u + 1013904223u;
    return (State_ >> 8) % Below;
  }

 private:
  uint32_t State_ = 2024;
};

std::string ProseLine(Random& R) {
  static const char* Words[] = {
      "manuscript",     "the",     "reader",  "a",    "of",  "{b}page{/b}", "light", "window",
      "{i}letters{/i}", "quietly", "section", "book", "and", "{tab}"};
  std::string L;
  const size_t Target = 45 + R.Next(R.Next(8) == 0 ? 150 : 60);
  while (L.size() < Target) {
    L += Words[R.Next(14)];
    L += ' ';
  }
  return L + "\n";
}

std::string PictureRows(Random& R) {
  std::string S = "@legend a 1F\n@legend b 4E\n@legend c 70\n";
  for (int Row = 0; Row < 5; ++Row) {
    std::string Cells, Paint;
    for (int C = 0; C < 80; ++C) {
      Cells += R.Next(3) == 0 ? '#' : ' ';
      Paint += char('a' + R.Next(3));
    }
    S += "@cells |" + Cells + "|\n@paint |" + Paint + "|\n";
  }
  return S;
}

// About 15,750 lines: enough to spread over the seven banks.
std::string SevenBankSource() {
  Random R;
  std::string S = "@title Benchmark book\n@margin 2\n";
  for (int Section = 1; Section <= 50; ++Section) {
    S += "@section Part " + std::to_string(Section) + "\n";
    for (int Line = 0; Line < 310; ++Line) S += ProseLine(R);
    S += PictureRows(R);
  }
  return S;
}

const std::string& Source() {
  static const std::string S = SevenBankSource();
  return S;
}

// A started program on Rows rows, the first screen up.
std::unique_ptr<support::ProgramRun> Started(uint8_t Rows) {
  support::ProgramRunOptions Options;
  Options.Profile.StartRows = Rows;
  auto Run = std::make_unique<support::ProgramRun>(Source(), Options);
  Run->Run("");
  return Run;
}

void MoveTo(viewer::Program& P, uint16_t TopLine) {
  P.Reading.TopLine = TopLine;
  P.Reading.TopIndex = uint16_t(TopLine - 1);
}

// The book's last lines lie in bank 7.
bool UsesSevenBanks(const viewer::Program& P) {
  return P.Book.Header.BankLastLine(6) != 0 && P.Book.Header.BankLastLine(6) < P.Book.LineCount;
}

void BM_RedrawText50Rows(benchmark::State& State) {
  auto Run = Started(50);
  viewer::Program& P = Run->Program();
  if (!UsesSevenBanks(P)) State.SkipWithError("the book does not reach bank 7");
  const uint16_t Last = uint16_t(P.Book.LineCount - 47);
  uint16_t Top = 1;
  for (auto _ : State) {
    MoveTo(P, Top);
    viewer::RedrawText(P);
    Top = uint16_t(Top + 997 > Last ? Top + 997 - Last : Top + 997);  // across the banks
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 48);
  State.SetLabel("rows drawn");
}
BENCHMARK(BM_RedrawText50Rows);

void BM_TenThousandOneLineScrolls(benchmark::State& State) {
  auto Run = Started(uint8_t(State.range(0)));
  viewer::Program& P = Run->Program();
  if (!UsesSevenBanks(P)) State.SkipWithError("the book does not reach bank 7");
  const uint16_t Window = uint16_t(State.range(0) - 2);
  for (auto _ : State) {
    MoveTo(P, 1);
    for (int I = 0; I < 10000; ++I) {
      if (P.Reading.TopIndex + Window >= P.Book.LineCount) MoveTo(P, 1);
      viewer::ScrollDownLine(P);
    }
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 10000);
  State.SetLabel("scrolls");
}
BENCHMARK(BM_TenThousandOneLineScrolls)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
