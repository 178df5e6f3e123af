// A global search and its repeats over a book that fills all seven banks find every
// occurrence that a plain scan of the book's generated text finds, in the same order, each
// line and position once; the scan crosses every bank boundary.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "output/find.h"
#include "platform/text/ascii.h"
#include "tests/output/find_book_source.h"
#include "tests/output/fixtures/scenario.h"

namespace {

using Hit = std::pair<uint16_t, uint16_t>;  // line, 1-based position

// Every start of Word in the lines, a to z in either case, overlaps included.
std::vector<Hit> ScanOfTheSource(const std::vector<std::string>& Lines, std::string_view Word) {
  std::vector<Hit> Hits;
  for (size_t L = 0; L < Lines.size(); ++L) {
    const std::string& T = Lines[L];
    for (size_t At = 0; At + Word.size() <= T.size(); ++At) {
      bool Same = true;
      for (size_t K = 0; K < Word.size() && Same; ++K)
        Same = platform::UpperAscii(T[At + K]) == platform::UpperAscii(Word[K]);
      if (Same) Hits.emplace_back(uint16_t(L + 1), uint16_t(At + 1));
    }
  }
  return Hits;
}

TEST(FindSevenBanks, FindsWhatAScanOfTheSourceFinds) {
  const outputtest::GeneratedBook Book = outputtest::SevenBankBook("needle");
  outputtest::Viewer V(Book.Source);
  viewer::Program& P = V.P();
  ASSERT_EQ(P.Book.LineCount, Book.PlainLines.size());
  ASSERT_GT(P.Book.Header.BankLastLine(6), 0);
  ASSERT_LT(P.Book.Header.BankLastLine(6), P.Book.LineCount);  // bank 7 holds lines

  const std::vector<Hit> Expected = ScanOfTheSource(Book.PlainLines, "needle");
  ASSERT_GT(Expected.size(), 50u);

  std::vector<Hit> Found;
  ASSERT_TRUE(
      V.Command("NeEdLe<Enter><Enter>", [](viewer::Program& Q) { output::FindCommand(Q); }));
  while (P.Search.LastHitLine != 0 && Found.size() <= Expected.size()) {
    const Hit Now{P.Search.LastHitLine, P.Search.LastHitPos};
    if (!Found.empty() && Found.back() == Now) break;  // the repeat found nothing more
    Found.push_back(Now);
    ASSERT_TRUE(V.Command("", [](viewer::Program& Q) {
      Q.Search.RepeatSearch = true;
      output::FindCommand(Q);
      Q.Search.RepeatSearch = false;
    }));
  }
  EXPECT_EQ(Found, Expected);
}

}  // namespace
