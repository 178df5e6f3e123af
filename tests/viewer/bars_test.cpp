// The title bar and the command bar as the reader sees them, the position display's line
// number and rounded percentage, and the section name in the middle of the title bar.
#include "reading/bars.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/screen_snapshot.h"

namespace {

const support::Legend Bars = {{"bar", 0x70}};

// A book with front matter, three named sections (the second with a long name) and an
// unnamed appendix.
std::string SectionedBook(std::string_view Title) {
  std::string S = "@title " + std::string(Title) + "\nFront matter\n";
  S += "@section Opening\n";
  for (int I = 0; I < 40; ++I) S += "opening text\n";
  S += "@section The second part with a long name\n";
  for (int I = 0; I < 40; ++I) S += "second text\n";
  S += "@section End\n";
  for (int I = 0; I < 40; ++I) S += "closing text\n";
  S += "@section\nappendix\n";
  return S;
}

// The program started and waiting for a key; the bars then drawn again at TopLine.
struct Started {
  explicit Started(std::string_view Source) : Run(Source) { Run.Run(""); }
  viewer::Program& P() { return Run.Program(); }
  void At(uint16_t TopLine, bool Help = false) {
    P().Reading.TopLine = TopLine;
    P().Reading.TopIndex = uint16_t(TopLine - 1);
    P().Reading.HelpAvailable = Help;
    reading::DrawBars(P());
  }
  std::string TitleBar() { return support::RowText(Run.Pc(), 1); }
  support::ProgramRun Run;
};

TEST(Bars, WithoutMenuEntriesOnlyInfoAtTheRight) {
  support::ProgramRun Run(support::NumberedBook(100, "A plain book"));
  Run.Run("");
  support::ExpectRows(Run.Pc(), 1, R"(
    |{bar:A plain book                                                             <I>nfo }|
  )",
                      Bars);
  support::ExpectRows(Run.Pc(), 25, R"(
    |{bar: L:   23  23% ↑/↓, PgUp/Dn,Hm,End, <F>ind, <R>epeat, <P>rint             <Q>uit }|
  )",
                      Bars);
}

TEST(Bars, MenuAndInfoWithAndWithoutAHelpFile) {
  Started S(SectionedBook("Sections"));
  S.At(10);
  support::ExpectRows(S.Run.Pc(), 1, R"(
    |{bar:Sections                         §-Opening                       <M>enu, <I>nfo }|
  )",
                      Bars);
  S.At(10, true);
  support::ExpectRows(S.Run.Pc(), 1, R"(
    |{bar:Sections                      §-Opening                          <M>enu, <I>nfo }|
  )",
                      Bars);
}

TEST(Bars, SectionNamesFollowTheTopLine) {
  Started S(SectionedBook("Sections"));
  struct Case {
    uint16_t TopLine;
    const char* Name;
  };
  // Line 1 is before the first section; 2 to 41, 42 to 81, 82 to 122 (the appendix
  // belongs to the last entry).
  for (const Case& C :
       {Case{1, "§-Opening"}, Case{41, "§-Opening"}, Case{42, "§-The second part with a long name"},
        Case{81, "§-The second part with a long name"}, Case{82, "§-End"}, Case{122, "§-End"}}) {
    S.At(C.TopLine);
    const std::string Bar = S.TitleBar();
    EXPECT_NE(Bar.find(C.Name), std::string::npos) << C.TopLine << ": " << Bar;
  }
  // The short name after the long one leaves nothing of it.
  S.At(42);
  S.At(82);
  support::ExpectRows(S.Run.Pc(), 1, R"(
    |{bar:Sections                           §-End                         <M>enu, <I>nfo }|
  )",
                      Bars);
}

TEST(Bars, OneEntryIsShownWherever) {
  Started S("@title One\n@section Only one\nfirst\nsecond\n");
  S.At(1);
  EXPECT_NE(S.TitleBar().find("§-Only one"), std::string::npos);
  S.At(2);
  EXPECT_NE(S.TitleBar().find("§-Only one"), std::string::npos);
}

// A 40-character name after a 30-character title runs on over the key labels; "+" to a
// short name takes all of it away and the labels stand whole again.
const std::string ThirtyTitle = "A title of thirty characters..";
const std::string LongThenShort = "@title " + ThirtyTitle + "\n@section " + std::string(40, 'N') +
                                  "\nlong\n@section Short\nshort\n";

TEST(Bars, AShortNameAfterOneThatRanOverTheKeysLeavesNothingOfIt) {
  support::ProgramRun Run(LongThenShort);
  Run.Run("<Enter>+");  // the first entry from the section menu, then the next section
  support::ExpectRows(Run.Pc(), 1, R"(
    |{bar:A title of thirty characters..               §-Short             <M>enu, <I>nfo }|
  )",
                      Bars);
}

TEST(Bars, WithAHelpFileTheLabelsComeBackAfterALongName) {
  Started S(LongThenShort);
  S.At(1, true);
  support::ExpectRows(S.Run.Pc(), 1, R"(
    |{bar:A title of thirty characters.. §-NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN<I>nfo }|
  )",
                      Bars);
  S.P().Reading.TopLine = 2;
  S.P().Reading.TopIndex = 1;
  reading::ShowPosition(S.P());
  support::ExpectRows(S.Run.Pc(), 1, R"(
    |{bar:A title of thirty characters..            §-Short                <M>enu, <I>nfo }|
  )",
                      Bars);
}

// With a 30-character title and a help file the span is 33 to 60: a 25-character name is
// centred there; one column longer moves the left bound to 32 and it is centred there.
TEST(Bars, ANameOneColumnTooLongIsStillCentredAfterALongTitle) {
  const std::string Title = "A title of thirty characters..";
  ASSERT_EQ(Title.size(), 30u);
  Started S("@title " + Title + "\n@section " + std::string(25, 'n') + "\nx\n@section " +
            std::string(26, 'n') + "\ny\n");
  S.At(1, true);
  EXPECT_EQ(S.TitleBar().find("§"), 32u) << S.TitleBar();  // column 33
  S.At(2, true);
  EXPECT_EQ(S.TitleBar().find("§"), 31u) << S.TitleBar();  // column 32
}

struct PositionCase {
  uint16_t LineCount;
  uint16_t TopLine;
  uint8_t Rows;
  const char* Display;  // columns 4 to 13 of the command bar
};

class PositionDisplay : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionDisplay, ShowsTheLastLineInTheWindowAndItsShare) {
  const PositionCase& C = GetParam();
  support::ProgramRunOptions Options;
  Options.Profile.StartRows = C.Rows;
  support::ProgramRun Run(support::NumberedBook(200), Options);
  Run.Run("");
  viewer::Program& P = Run.Program();
  P.Book.LineCount = C.LineCount;
  P.Reading.TopLine = C.TopLine;
  P.Reading.TopIndex = uint16_t(C.TopLine - 1);
  reading::ShowPosition(P);
  EXPECT_EQ(support::RowText(Run.Pc(), C.Rows, 4, 10), C.Display);
  EXPECT_EQ(support::AttrAt(Run.Pc(), 4, C.Rows), P.Colours.BarColour);
}

INSTANTIATE_TEST_SUITE_P(
    Rounding, PositionDisplay,
    ::testing::Values(PositionCase{200, 1, 25, "   23  12%"},    // 11.5 goes up
                      PositionCase{200, 178, 25, "  200 100%"},  // the last window
                      PositionCase{200, 177, 25, "  199 100%"},  // 99.5 goes up
                      PositionCase{8, 1, 25, "    8 100%"},      // shorter than the window
                      PositionCase{201, 1, 25, "   23  11%"},    // 11.44
                      PositionCase{400, 1, 25, "   23   6%"},    // 5.75
                      PositionCase{4600, 1, 25, "   23   1%"},   // 0.5 goes up
                      PositionCase{4601, 1, 25, "   23   0%"},   // 0.4999
                      PositionCase{200, 35, 25,
                                   "   57  28%"},  // 28.5 in decimal, just under in binary
                      PositionCase{16800, 12323, 25, "12345  73%"},  // five digits fill the columns
                      PositionCase{1000, 1, 43, "   41   4%"},       // 4.1
                      PositionCase{1000, 1, 50, "   48   5%"}));     // 4.8

TEST(PercentOf, RoundsToTheNearestWithHalvesUp) {
  EXPECT_EQ(reading::PercentOf(1, 2), 50);
  EXPECT_EQ(reading::PercentOf(1, 200), 1);
  EXPECT_EQ(reading::PercentOf(3, 8), 38);
  EXPECT_EQ(reading::PercentOf(1, 3), 33);
  EXPECT_EQ(reading::PercentOf(2, 3), 67);
  EXPECT_EQ(reading::PercentOf(65535, 65535), 100);
}

}  // namespace
