// GetLineText over every line of a full seven-bank book, as a whole-book search runs it.
// Reports lines per second and the plain text produced per second. The book is made here:
// packed prose with phrases, tabs and attribute codes, and a colour screen now and then.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/core/memory.h"
#include "store/line_text.h"
#include "store/manuscript.h"
#include "tests/store/test_image.h"

namespace {

// Linear congruential generator with a fixed seed, so each run makes the same book and timings
// compare.
class Random {
 public:
  uint32_t Next(uint32_t Below) {
    State_ = State_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat soonest, so they are shifted out. Below must not be
    // 0.
    return (State_ >> 8) % Below;
  }

 private:
  uint32_t State_ = 12345;
};

std::string ProseLine(Random& R) {
  static const char* Words[] = {"manuscript", "reader",  "a",       "of",      "page", "light",
                                "window",     "letters", "quietly", "section", "book", "and"};
  std::string L;
  if (R.Next(10) == 0) L += '\t';
  size_t Target = 20 + R.Next(60);
  // Whole pieces are added until Target (20 to 79) is reached, so a line may end a little past it.
  while (L.size() < Target) {
    uint32_t Pick = R.Next(20);
    if (Pick < 12) {
      L += Words[Pick];
    } else if (Pick < 17) {
      // Codes 127 to 254, one for each of the 128 phrase slots.
      L += char(127 + R.Next(128));  // a phrase code
    } else if (Pick == 17) {
      // Split in two because the b of bold would otherwise be read as a further hex digit of the
      // escape.
      L += "\x06"
           "bold\x05";
    } else {
      L += "\t";
    }
    L += ' ';
  }
  return L;
}

std::string ColourLine(Random& R) {
  std::string L = "\x1B";
  for (unsigned Col = 0; Col < 80;) {
    unsigned Count = 1 + R.Next(12);
    // The last run is cut so that the counts add up to exactly 80: at column 75 a run of 9 becomes
    // 5.
    if (Col + Count > 80) Count = 80 - Col;
    L += char(0x10 + R.Next(0x60));
    L += char(R.Next(3) == 0 ? 0xDB : ' ' + R.Next(90));
    L += char(Count);
    Col += Count;
  }
  return L;
}

struct Book {
  storetest::TestImage Image;
  std::array<uint8_t, 128 * 7> Phrases{};
  uint16_t Lines = 0;
};

Book MakeBook() {
  Book B;
  for (unsigned K = 0; K < 128; ++K) {
    // Lengths run from 2 to 6, so a phrase fits the six characters after its length byte.
    unsigned Length = 2 + K % 5;
    B.Phrases[K * 7] = uint8_t(Length);
    for (unsigned C = 0; C < Length; ++C) B.Phrases[K * 7 + 1 + C] = uint8_t('a' + (K + C) % 26);
  }
  Random R;
  unsigned Line = 0;
  while (true) {
    bool Screen = Line % 400 >= 375;  // 25 colour lines in every 400
    std::string Text = Screen ? ColourLine(R) : ProseLine(R);
    // A line never straddles two banks: one that does not fit opens the next bank, and in bank 7
    // it is dropped and ends the book.
    if (B.Image.BankFill() + Text.size() + 1 > storetest::BankSize) {
      if (B.Image.BankInUse() == 7) break;
      B.Image.NextBank();
    }
    B.Image.Line(Text);
    ++Line;
  }
  B.Image.Finish();
  B.Image.SetPhrasesOn(true);
  B.Lines = uint16_t(Line);
  return B;
}

void GetLineTextWholeBook(benchmark::State& State) {
  // Built once and shared by both KeepCodes runs, outside the timed loop.
  static const Book B = MakeBook();
  platform::Memory Mem;
  B.Image.LoadInto(Mem);
  store::Manuscript M;
  if (!store::OpenManuscript(M, Mem,
                             platform::FarPtr(platform::Segment(0x1000), platform::Offset(0)),
                             B.Phrases.data())) {
    State.SkipWithError("book did not open");
    return;
  }
  bool KeepCodes = State.range(0) != 0;
  std::string S;
  int64_t TextBytes = 0;
  for (auto _ : State) {
    for (store::LineNumber L = 1; L <= M.LineCount; ++L) {
      store::GetLineText(M, L, S, KeepCodes);
      TextBytes += int64_t(S.size());
      benchmark::DoNotOptimize(S.data());
    }
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * M.LineCount);
  // TextBytes already sums over all iterations, unlike the line count above, which has to be
  // multiplied.
  State.SetBytesProcessed(TextBytes);
  State.counters["lines"] = M.LineCount;
  State.counters["lines_per_second"] =
      benchmark::Counter(double(State.iterations()) * M.LineCount, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(GetLineTextWholeBook)->ArgName("KeepCodes")->Arg(0)->Arg(1);
