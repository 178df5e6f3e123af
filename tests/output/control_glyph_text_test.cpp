// The glyphs of control codes written as text in a book source: bound as their codes, they
// show as those glyphs one column each, a search for them finds and colours them where they
// stand, and a sent file gets the codes as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/find.h"
#include "output/send.h"
#include "tests/output/fixtures/scenario.h"
#include "tests/support/screen_snapshot.h"

namespace {

using outputtest::Viewer;

// Every control glyph a text line takes, behind a two-column margin.
const std::string Glyphs = "☺☻•◘◙♂♫☼↕‼§▬↨↑↓→∟↔▲▼";
const std::string GlyphCodes =
    "\x01\x02\x07\x08\x0A\x0B\x0E\x0F\x12\x13\x15\x16\x17\x18\x19\x1A\x1C\x1D\x1E\x1F";

std::string GlyphBook(const char* Phrases) {
  return std::string("@title Glyphs\n@margin 2\n") + Phrases + "A § here\n" + Glyphs +
         " there\n☺ starts this line\n";
}

std::vector<int> HitCells(Viewer& V, int Row) {
  std::vector<int> Columns;
  for (int C = 1; C <= 80; ++C)
    if (support::AttrAt(V.M(), C, Row) == V.P().Colours.HitColour) Columns.push_back(C);
  return Columns;
}

// A search for Text (as the reader's line editor cannot type it), from the top.
bool SearchFor(Viewer& V, const std::string& Text) {
  viewer::Program& P = V.P();
  P.Search.SearchText = P.Search.SearchTextUpper = Text;
  P.Search.SearchFrom = 1;
  P.Search.SearchTo = V.P().Book.LineCount;
  P.Search.LastHitLine = 0;
  return V.Command("", [](viewer::Program& Q) {
    Q.Search.RepeatSearch = true;
    output::FindCommand(Q);
    Q.Search.RepeatSearch = false;
  });
}

class ControlGlyphText : public ::testing::TestWithParam<const char*> {};

TEST_P(ControlGlyphText, ShowsEachGlyphInOneColumn) {
  Viewer V(GlyphBook(GetParam()));
  EXPECT_EQ(support::RowText(V.M(), 2), "  A § here" + std::string(70, ' '));
  EXPECT_EQ(support::RowText(V.M(), 3), "  " + Glyphs + " there" + std::string(52, ' '));
  EXPECT_EQ(support::RowText(V.M(), 4), "  ☺ starts this line" + std::string(60, ' '));
  EXPECT_EQ(V.Row(3).substr(2, 20), GlyphCodes);
}

TEST_P(ControlGlyphText, ASearchFindsAndColoursThemWhereTheyStand) {
  Viewer V(GlyphBook(GetParam()));
  ASSERT_TRUE(SearchFor(V, "\x15 HERE"));
  EXPECT_EQ(V.P().Search.LastHitLine, 1);
  EXPECT_EQ(HitCells(V, 2), (std::vector<int>{5, 6, 7, 8, 9, 10}));

  ASSERT_TRUE(SearchFor(V, "\x1C\x1D\x1E\x1F THERE"));
  EXPECT_EQ(V.P().Search.LastHitLine, 2);
  EXPECT_EQ(HitCells(V, 3), (std::vector<int>{19, 20, 21, 22, 23, 24, 25, 26, 27, 28}));

  ASSERT_TRUE(SearchFor(V, "\x01 STARTS"));
  EXPECT_EQ(V.P().Search.LastHitLine, 3);
  EXPECT_EQ(HitCells(V, 4), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_P(ControlGlyphText, ASentFileGetsTheCodes) {
  Viewer V(GlyphBook(GetParam()));
  ASSERT_TRUE(V.Command("wOUT.TXT<Enter>", [](viewer::Program& P) { output::SendToFile(P); }));
  EXPECT_EQ(V.T.Machine.Drive.ReadFile("OUT.TXT").value_or("<no file>"),
            "\r\n\r\n  A \x15 here\r\n  " + GlyphCodes + " there\r\n  \x01 starts this line\r\n");
}

INSTANTIATE_TEST_SUITE_P(Phrases, ControlGlyphText,
                         ::testing::Values("@phrases on\n", "@phrases off\n"),
                         [](const ::testing::TestParamInfo<const char*>& I) {
                           return std::string(I.index == 0 ? "On" : "Off");
                         });

}  // namespace
