// A global search for a text that occurs nowhere, over a book that fills all seven banks,
// the keyboard tested on every 80th line: a text with a letter the book never holds, and
// one whose letters are all common in it, so that the search's filter reads the stored bytes
// of every line and a few lines are expanded and compared. Reported in bytes of plain line
// text searched per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <string>

#include "output/find.h"
#include "tests/output/find_book_source.h"
#include "tests/support/program_fixture.h"

namespace {

void GlobalSearchNotFound(benchmark::State& State, const char* Text) {
  static const outputtest::GeneratedBook Book = outputtest::SevenBankBook();
  support::ProgramUnderTest T(Book.Source);
  T.OpenBook();
  // Each search ends in its failure pause of virtual time and polls without keys waiting.
  T.Front().DryLimitMs = std::numeric_limits<uint64_t>::max();
  T.Front().BusyPollLimit = std::numeric_limits<uint32_t>::max();
  int64_t PlainBytes = 0;
  for (const std::string& Line : Book.PlainLines) PlainBytes += int64_t(Line.size());

  for (auto _ : State) {
    T.Front().Script(std::string(Text) + "<Enter><Enter>");
    T.Run([](viewer::Program& P) { output::FindCommand(P); });
    if (T.P.Search.LastHitLine != 0) State.SkipWithError("the text was found");
  }
  State.SetBytesProcessed(int64_t(State.iterations()) * PlainBytes);
  State.counters["lines"] = double(T.P.Book.LineCount);
}

}  // namespace

BENCHMARK_CAPTURE(GlobalSearchNotFound, RareLetters, "qzxjv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GlobalSearchNotFound, CommonLetters, "towers of light")
    ->Unit(benchmark::kMillisecond);
