// Round trip through the book writer: a source bound into an image and its phrase table,
// loaded into simulated memory and read back through the store, gives back its text, its
// line kinds and its header, across all seven banks.
#include "book/bound_book.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/memory.h"
#include "store/line_kind.h"
#include "store/line_text.h"
#include "store/manuscript.h"
#include "tests/store/round_trip_book.h"

namespace {

// The book as the build bound it (tools/bind_round_trip_book.cpp): binding a full book
// takes a while, so it is done once per build, not in every test process.
struct RoundTripBook {
  // Leaves either Error set or an image loaded and opened. Nothing is asserted here; SetUp reports
  // the outcome in each test.
  RoundTripBook() {
    // The expected lines are made anew in this process, while the image comes from the build. They
    // agree because the generator starts from a fixed state.
    Lines = roundtrip::MakeRoundTripBook().Lines;
    std::ifstream In(QUIRE_ROUND_TRIP_IMAGE, std::ios::binary);
    const std::string Raw((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    // Tested before the size, or a short refusal would be reported as a missing book and its
    // message lost.
    if (Raw.starts_with("refused: ")) {
      Error = Raw;
      return;
    }
    // A file that can't be opened leaves Raw empty and ends here too. A size equal to the table's
    // is also refused, as no byte would be left for the image.
    if (Raw.size() <= book::PhraseTableBytes) {
      Error = std::string("no bound book in ") + QUIRE_ROUND_TRIP_IMAGE;
      return;
    }
    // The binder appends the phrase table to the image without a length, so the split is counted
    // back from the end of the file.
    Image.assign(Raw.begin(), Raw.end() - std::ptrdiff_t(book::PhraseTableBytes));
    PhraseTable.assign(Raw.end() - std::ptrdiff_t(book::PhraseTableBytes), Raw.end());
    Mem.Write(platform::FarPtr(platform::Segment(0x1000), platform::Offset(0)), Image.data(),
              Image.size());
    Opened = store::OpenManuscript(M, Mem,
                                   platform::FarPtr(platform::Segment(0x1000), platform::Offset(0)),
                                   PhraseTable.data());
  }

  std::vector<roundtrip::ExpectedLine> Lines;
  std::string Error;
  std::vector<uint8_t> Image;
  std::vector<uint8_t> PhraseTable;
  platform::Memory Mem;
  store::Manuscript M;
  bool Opened = false;
};

// All tests share one loaded book, and with it the current bank and the line flags in M. Each test
// must therefore select or read the line it needs before it looks at them.
class BoundBook : public testing::Test {
 protected:
  static void SetUpTestSuite() { Book = std::make_unique<RoundTripBook>(); }
  static void TearDownTestSuite() { Book.reset(); }
  void SetUp() override {
    ASSERT_EQ(Book->Error, "");
    ASSERT_TRUE(Book->Opened);
  }

  static std::unique_ptr<RoundTripBook> Book;
  // These references bind when the fixture object for a test is built, which is after
  // SetUpTestSuite has filled Book.
  store::Manuscript& M = Book->M;
  const std::vector<roundtrip::ExpectedLine>& Lines = Book->Lines;
};

std::unique_ptr<RoundTripBook> BoundBook::Book;

TEST_F(BoundBook, EveryLineReadsBackAsWritten) {
  ASSERT_EQ(M.LineCount, Lines.size());
  std::string S;
  for (store::LineNumber L = 1; L <= M.LineCount; ++L) {
    const roundtrip::ExpectedLine& E = Lines[L - 1];
    store::GetLineText(M, L, S, false);
    ASSERT_EQ(S, E.Plain) << "line " << L;
    // Reading a line sets these flags in M, so they are checked straight after the read and before
    // the next one.
    ASSERT_EQ(M.LineIsColour, E.Colour) << "line " << L;
    if (!E.Colour) {
      ASSERT_EQ(M.LineIsLiteral, E.Literal) << "line " << L;
    }
    store::GetLineText(M, L, S, true);
    ASSERT_EQ(S, E.Coded) << "line " << L;
  }
}

TEST_F(BoundBook, FillsAllSevenBanks) {
  uint8_t Previous = 0;
  std::vector<uint8_t> Seen;
  // Goes on to the stored count, which takes in the menu screen rows after the last viewable line.
  for (store::LineNumber L = 1; L <= M.Header.StoredLineCount(); ++L) {
    store::SelectTextBank(M, L);
    if (M.CurrentBankNumber != Previous) {
      Seen.push_back(M.CurrentBankNumber);
      Previous = M.CurrentBankNumber;
      EXPECT_EQ(store::LineStart(M, L), store::BankPos(1)) << "first line of bank, line " << L;
    }
  }
  // Only changes are recorded, so a bank skipped, or entered a second time, would alter this list.
  EXPECT_EQ(Seen, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(BoundBook, HeaderCarriesTheSettings) {
  const store::HeaderView& H = M.Header;
  EXPECT_EQ(H.Title(), "Round trip");
  EXPECT_EQ(H.LeftMargin(), 3);
  EXPECT_EQ(H.SchemeNumber(), 5);
  EXPECT_TRUE(H.PhrasesOn());
  EXPECT_EQ(H.PageBreakChar(), '~');
  EXPECT_EQ(H.InfoLineCount(), 1);
  EXPECT_EQ(H.InfoLine(1), "First Info line");
  EXPECT_EQ(H.SectionCount(), 2);
  EXPECT_EQ(H.SectionStart(1), 1);
  EXPECT_EQ(H.SectionStart(2), 8);
  EXPECT_EQ(H.MenuEntryCount(), 2);
  EXPECT_EQ(H.MenuEntry(1), "Opening");
  EXPECT_EQ(H.MenuEntry(2), "Prose");
  EXPECT_TRUE(H.MenuIsScreen());
  EXPECT_EQ(H.MenuScreenLines(), 2);
  // The two extra lines are the rows of the menu screen: 9807 viewable lines, 9809 stored.
  EXPECT_EQ(H.StoredLineCount(), M.LineCount + 2);
}

TEST_F(BoundBook, MenuScreenLiesBeyondLineCount) {
  store::LineNumber Row = store::LineNumber(M.LineCount + 1);
  std::string S;
  // The row is stored, but GetLineText gives nothing for lines above LineCount.
  store::GetLineText(M, Row, S, false);
  EXPECT_EQ(S, "");
  // Its rows are read run by run, as the section menu draws them.
  store::SelectTextBank(M, Row);
  store::BankPos Pos = store::LineStart(M, Row);
  store::ClassifyLine(M, Pos);
  ASSERT_TRUE(M.LineIsEscColour);
  // Steps over the byte that marks the line's kind; the runs begin after it. ClassifyLine needs
  // the position before this step.
  Pos += 1;
  store::ColourRun Run;
  unsigned Columns = 0;
  while (store::ReadColourRun(M, Pos, Run, 0x07)) {
    EXPECT_EQ(Run.Char, 'M');
    EXPECT_EQ(Run.Attr, 0x1F);
    Columns += Run.Count;
  }
  // The sum is checked and not the number of runs, so the row may be split into runs in more than
  // one way.
  EXPECT_EQ(Columns, 80u);
}

}  // namespace
