// Sending a whole book that fills all seven banks to a file on the host disk, overwriting
// it each time: every line fetched with its codes, converted, buffered 1,024 bytes at a time
// and written. Reported in bytes of text written per second.
#include "output/send.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>

#include "tests/output/find_book_source.h"
#include "tests/support/program_fixture.h"

namespace {

void SendWholeBook(benchmark::State& State) {
  static const outputtest::GeneratedBook Book = outputtest::SevenBankBook();
  support::ProgramUnderTest T(Book.Source);
  T.OpenBook();
  T.Front().DryLimitMs = std::numeric_limits<uint64_t>::max();
  T.Front().BusyPollLimit = std::numeric_limits<uint32_t>::max();
  T.Machine.Drive.WriteFile("BENCH.TXT", "");

  for (auto _ : State) {
    T.Front().Script("wBENCH.TXT<Enter>o");  // the whole book, overwriting
    T.Run([](viewer::Program& P) { output::SendToFile(P); });
  }
  const int64_t FileBytes = int64_t(T.Machine.Drive.ReadFile("BENCH.TXT").value_or("").size());
  if (FileBytes < int64_t(Book.PlainLines.size())) State.SkipWithError("the file is short");
  State.SetBytesProcessed(int64_t(State.iterations()) * FileBytes);
  State.counters["lines"] = double(T.P.Book.LineCount);
}

}  // namespace

BENCHMARK(SendWholeBook)->Unit(benchmark::kMillisecond);
