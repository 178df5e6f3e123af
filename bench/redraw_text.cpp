// Drawing the text window: RedrawText of a full 50-row window, and runs of 10,000 one-line
// scrolls (rows moved by the console's delete line, one new row drawn), over the generated
// book that fills all seven banks with every kind of line.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "reading/line_drawing.h"
#include "reading/scrolling.h"
#include "tests/support/big_book.h"
#include "tests/support/program_run.h"

namespace {

const std::string& Source() {
  static const std::string S = support::SevenBankBook();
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
    reading::RedrawText(P);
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
      reading::ScrollDownLine(P);
    }
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 10000);
  State.SetLabel("scrolls");
}
BENCHMARK(BM_TenThousandOneLineScrolls)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
