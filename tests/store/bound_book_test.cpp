// Round trip through the book writer: a source bound into an image and its phrase table,
// loaded into simulated memory and read back through the store, gives back its text, its
// line kinds and its header, across all seven banks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "book/writer/bind.h"
#include "platform/core/memory.h"
#include "store/line_kind.h"
#include "store/line_text.h"
#include "store/manuscript.h"

namespace {

// Lines of made-up words, too varied for the phrase packer to squeeze much, so that the
// book spills into bank 7.
std::string ProseLine(int N, uint32_t& State) {
  // Words of 2 to 7 letters are added until the line has at least 60 characters. State is carried
  // from line to line, so the lines differ from each other but are the same on every run.
  std::string L = "Line " + std::to_string(N) + ":";
  while (L.size() < 60) {
    L += ' ';
    for (int K = 2 + int(State % 6); K > 0; --K) {
      State = State * 1664525u + 1013904223u;
      L += char('a' + (State >> 24) % 26);
    }
  }
  return L;
}

// The count has to suit the banks. At 61 bytes or more a line with its CR, the prose is at least
// 597,800 bytes before packing; packed, the book must exceed the 387,072 bytes of six banks yet
// fit the 451,584 of seven.
constexpr int ProseLines = 9800;

// What one stored line should read back as; entry L - 1 belongs to line L.
struct Expected {
  std::string Plain;  // codes dropped
  std::string Coded;  // codes kept
  bool Colour = false;
  bool Literal = false;
};

// The book, bound once: binding a full book takes a while.
struct RoundTripBook {
  // Builds the source and the expected lines side by side, then binds, loads and opens the book. A
  // failed bind returns early with Opened still false, and SetUp reports the error.
  RoundTripBook() {
    std::string Source =
        "@title Round trip\n"
        "@margin 3\n"
        "@scheme 5\n"
        "@phrases on\n"
        "@page-break ~\n"
        "@info First Info line\n"
        "@legend w 1F\n"
        "@legend r 4E\n"
        "@section Opening\n";
    // The literals are split after \x06 because the b of "bold" is itself a hex digit and would be
    // drawn into the escape.
    Text(Source, "A {b}bold{/b} word, an {i}italic{/i} one and an {u}underlined{/u} one.",
         "A bold word, an italic one and an underlined one.",
         "A \x06"
         "bold\x05 word, an \x10italic\x11 one and an \x03underlined\x04 one.");
    // The tab, page and form feed codes turn into ordinary text, so both readings agree; {page}
    // gives the character set by @page-break.
    Text(Source, "Tab{tab}stop, page{page}break and form{ff}feed.",
         "Tab        stop, page~break and form\x0C"
         "feed.",
         "Tab        stop, page~break and form\x0C"
         "feed.");
    Text(Source, "", "", "");
    Text(Source, "[X:prog.exe -p] Run the program", "[X:prog.exe -p] Run the program",
         "[X:prog.exe -p] Run the program");
    // UTF-8 in the source becomes one code page 437 byte a character: C3 A9 is stored as 82h.
    Source += "@literal Caf\xC3\xA9 na\xC3\xAFve\n";
    Lines.push_back({"Caf\x82 na\x8Bve", "Caf\x82 na\x8Bve", false, true});
    Source += "@cells |AB\xE2\x96\x88 |\n@paint |wwrr|\n";
    Lines.push_back({"AB\xDB ", "AB\xDB ", true, false});
    Source += "@plain |Plain row|\n";
    Lines.push_back({"Plain row", "Plain row", true, false});
    Source += "@section Prose\n";
    uint32_t State = 1;
    for (int N = 1; N <= ProseLines; ++N) {
      std::string L = ProseLine(N, State);
      Text(Source, L, L, L);
    }
    // These two rows are stored but left out of Lines, since LineCount does not include them.
    Source += "@menu-screen\n";
    for (int R = 0; R < 2; ++R)
      Source += "@cells |" + std::string(80, 'M') + "|\n@paint |" + std::string(80, 'w') + "|\n";

    Bound = book::BindBookSource(Source, "round-trip.book");
    if (!Bound.Ok) return;
    Mem.Write(platform::FarPtr(0x1000, 0), Bound.Image.data(), Bound.Image.size());
    Opened = store::OpenManuscript(M, Mem, platform::FarPtr(0x1000, 0), Bound.PhraseTable.data());
  }

  // Each source line passed here must yield exactly one stored line, or every later expectation
  // shifts.
  void Text(std::string& Source, const std::string& Line, std::string Plain, std::string Coded) {
    Source += Line + "\n";
    Lines.push_back({std::move(Plain), std::move(Coded), false, false});
  }

  std::vector<Expected> Lines;
  book::BindResult Bound;
  platform::Memory Mem;
  store::Manuscript M;
  bool Opened = false;
};

class BoundBook : public testing::Test {
 protected:
  // The tests share one book, so the selected bank and the line flags in M carry over from test to
  // test; each test selects or reads the line it needs.
  static void SetUpTestSuite() { Book = std::make_unique<RoundTripBook>(); }
  static void TearDownTestSuite() { Book.reset(); }
  void SetUp() override {
    ASSERT_TRUE(Book->Bound.Ok) << Book->Bound.Error;
    ASSERT_TRUE(Book->Opened);
  }

  static std::unique_ptr<RoundTripBook> Book;
  store::Manuscript& M = Book->M;
  const std::vector<Expected>& Lines = Book->Lines;
};

std::unique_ptr<RoundTripBook> BoundBook::Book;

TEST_F(BoundBook, EveryLineReadsBackAsWritten) {
  ASSERT_EQ(M.LineCount, Lines.size());
  std::string S;
  for (store::LineNumber L = 1; L <= M.LineCount; ++L) {
    const Expected& E = Lines[L - 1];
    store::GetLineText(M, L, S, false);
    ASSERT_EQ(S, E.Plain) << "line " << L;
    ASSERT_EQ(M.LineIsColour, E.Colour) << "line " << L;
    // Reading a colour line leaves LineIsLiteral as it was, so the flag says nothing there.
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
  for (store::LineNumber L = 1; L <= M.Header.StoredLineCount(); ++L) {
    store::SelectTextBank(M, L);
    if (M.CurrentBankNumber != Previous) {
      Seen.push_back(M.CurrentBankNumber);
      Previous = M.CurrentBankNumber;
      EXPECT_EQ(store::LineStart(M, L), store::BankPos(1)) << "first line of bank, line " << L;
    }
  }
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
  // Seven lines precede the prose: four text lines, one of them empty, then the literal, cells and
  // plain rows.
  EXPECT_EQ(H.SectionStart(2), 8);
  EXPECT_EQ(H.MenuEntryCount(), 2);
  EXPECT_EQ(H.MenuEntry(1), "Opening");
  EXPECT_EQ(H.MenuEntry(2), "Prose");
  EXPECT_TRUE(H.MenuIsScreen());
  EXPECT_EQ(H.MenuScreenLines(), 2);
  EXPECT_EQ(H.StoredLineCount(), M.LineCount + 2);
}

TEST_F(BoundBook, MenuScreenLiesBeyondLineCount) {
  store::LineNumber Row = store::LineNumber(M.LineCount + 1);
  std::string S;
  store::GetLineText(M, Row, S, false);
  EXPECT_EQ(S, "");
  // Its rows are read run by run, as the section menu draws them.
  store::SelectTextBank(M, Row);
  store::BankPos Pos = store::LineStart(M, Row);
  // ReadColourRun relies on the kind found here to know whether a run carries its own attribute.
  store::ClassifyLine(M, Pos);
  ASSERT_TRUE(M.LineIsEscColour);
  // Step over the marker byte to the first run.
  Pos += 1;
  store::ColourRun Run;
  unsigned Columns = 0;
  // A row may be split into several runs, so the counts are summed. The 0x07 passed in differs
  // from the 0x1F expected, which shows that the colour comes from the run.
  while (store::ReadColourRun(M, Pos, Run, 0x07)) {
    EXPECT_EQ(Run.Char, 'M');
    EXPECT_EQ(Run.Attr, 0x1F);
    Columns += Run.Count;
  }
  EXPECT_EQ(Columns, 80u);
}

}  // namespace
