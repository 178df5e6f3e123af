// The colour scheme at start-up: the header's scheme, or the only command-line parameter
// when it is a number 0 to 18; any other single parameter prints "Valid colours 0..18" and
// ends the program with exit code 0 before anything is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reading/colours.h"
#include "tests/support/program_fixture.h"

namespace {

using platform::DisplayProfile;

// The "Scheme book" title doubles as a probe: the refusal test looks for it to prove that nothing
// of the book was drawn.
std::string BookInScheme(int Scheme) {
  return "@phrases off\n@title Scheme book\n@scheme " + std::to_string(Scheme) + "\nText\n";
}

// The row that shows Text from column 1, or 0.
int RowShowing(platform::Pc& M, const std::string& Text) {
  // Rows count from 1, which leaves 0 free to mean that no row matches.
  for (int R = 1; R <= M.Video.Rows; ++R) {
    // Only text that begins in column 1 matches; the same words further right on a row are not
    // found.
    if (support::RowText(M, R, 1, int(Text.size())) == Text) return R;
  }
  return 0;
}

// One whole command line and the scheme it should lead to. Args may be empty or hold several
// entries, since only a single parameter is read as a colour.
struct Accepted {
  std::vector<std::string> Args;
  uint8_t Applied;  // the scheme whose colours are in force
};

class AcceptedParameter : public ::testing::TestWithParam<Accepted> {};

// The book asks for scheme 12, so a parameter that took effect shows as different colours while
// the header still says 12. The prompt colour is tied to that header number, not to the applied
// scheme.
TEST_P(AcceptedParameter, AppliesItsSchemeAndLeavesSchemeNumberAlone) {
  const Accepted& C = GetParam();
  support::ProgramUnderTest T(BookInScheme(12), {.Args = C.Args});
  support::RunOutcome R = T.StartUp();
  ASSERT_FALSE(R.Ended);
  EXPECT_EQ(T.P.Colours.TextColour, reading::SchemeTableRow(C.Applied).Text);
  EXPECT_EQ(T.P.Colours.BarColour, reading::SchemeTableRow(C.Applied).Bar);
  EXPECT_EQ(T.P.Book.Header.SchemeNumber(), 12);
  EXPECT_EQ(T.P.Colours.PromptColour, 0x1F) << "the prompt colour follows SchemeNumber 12";
  // Column 1 of row 2 is the first cell of the text window, so this checks the drawn screen and
  // not just the colour state.
  EXPECT_EQ(support::AttrAt(T.M(), 1, 2), reading::SchemeTableRow(C.Applied).Text);
}

// A dollar sign marks hexadecimal, so "$11" is 17. "05" still gives 5, but the seven characters of
// "0000005" give scheme 0. With no parameter or with two, the header's 12 applies, even when one
// of the two is out of range.
INSTANTIATE_TEST_SUITE_P(Cases, AcceptedParameter,
                         ::testing::Values(Accepted{{"18"}, 18}, Accepted{{"0"}, 0},
                                           Accepted{{"5"}, 5}, Accepted{{"05"}, 5},
                                           Accepted{{"0000005"}, 0}, Accepted{{"$11"}, 17},
                                           Accepted{{}, 12}, Accepted{{"3", "4"}, 12},
                                           Accepted{{"x", "99"}, 12}),
                         [](const ::testing::TestParamInfo<Accepted>& I) {
                           std::string Name = "Args";
                           for (const std::string& A : I.param.Args) {
                             // Test names may hold only letters, digits and underscores, so "$11"
                             // becomes "Args_11_". The cast matters because isalnum is undefined
                             // for a negative char.
                             for (char C : A) Name += std::isalnum(uint8_t(C)) ? C : '_';
                             Name += '_';
                           }
                           return Name;
                         });

// The test parameter is the single command-line argument itself.
class RefusedParameter : public ::testing::TestWithParam<std::string> {};

TEST_P(RefusedParameter, PrintsTheValidRangeAndEndsWithExitCodeZero) {
  support::ProgramUnderTest T(BookInScheme(3), {.Args = {GetParam()}});
  support::RunOutcome R = T.StartUp();
  ASSERT_TRUE(R.Ended);
  EXPECT_EQ(R.ExitCode, 0);
  EXPECT_EQ(R.Reason, platform::EndReason::Normal);
  int Row = RowShowing(T.M(), "Valid colours 0..18");
  // Above 1 rather than above 0, because the next check reads the row before the message.
  ASSERT_GT(Row, 1) << support::Snapshot(T.M());
  EXPECT_EQ(support::RowText(T.M(), Row - 1), std::string(80, ' ')) << "an empty line first";
  // The message is 19 characters long, so columns 20 to 80 are the 61 cells that must stay blank.
  EXPECT_EQ(support::RowText(T.M(), Row, 20, 61), std::string(61, ' '));
  EXPECT_EQ(RowShowing(T.M(), "Scheme book"), 0) << "nothing of the book is drawn";
}

// 256 and 274 would turn into 0 and 18 if the number were cut to a byte before the range check.
// "$13" is 19, one past the end in hexadecimal.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedParameter,
                         ::testing::Values("19", "-1", "274", "256", "5x", "x", "1.5", "$13", "+",
                                           "99999999"),
                         [](const ::testing::TestParamInfo<std::string>& I) {
                           std::string Name = "Param";
                           for (char C : I.param) Name += std::isalnum(uint8_t(C)) ? C : '_';
                           // The index keeps names unique when different parameters reduce to the
                           // same characters, as "-1" and "+1" would.
                           return Name + std::to_string(I.index);
                         });

// This plain test can share the name with the parameterised suite, because googletest registers
// that one under the "Cases/" prefix.
TEST(RefusedParameter, TheMessageComesInTheConsoleAttributeAndTheCursorIsShown) {
  support::ProgramUnderTest T(BookInScheme(0), {.Args = {"20"}});
  support::RunOutcome R = T.StartUp();
  ASSERT_TRUE(R.Ended);
  int Row = RowShowing(T.M(), "Valid colours 0..18");
  ASSERT_GT(Row, 0);
  EXPECT_EQ(support::AttrAt(T.M(), 1, Row), 0x07);
  EXPECT_TRUE(T.M().Screen().CursorVisible);
}

// Scheme 5 keeps its ordinary text colour 0x0F here, but the prompt is 0x0F where a colour display
// would have 0x1F for scheme 12.
TEST(ColourParameter, AppliesOnAMonochromeDisplayToo) {
  support::ProgramUnderTest T(BookInScheme(12),
                              {.Profile = support::Display(DisplayProfile::Mda), .Args = {"5"}});
  ASSERT_FALSE(T.StartUp().Ended);
  EXPECT_EQ(T.P.Colours.TextColour, 0x0F);
  EXPECT_EQ(T.P.Book.Header.SchemeNumber(), 12);
  EXPECT_EQ(T.P.Colours.PromptColour, 0x0F) << "monochrome prompts are white on black";
}

// The header's 12 is kept but not applied: italic and underline are both 0x0E, where scheme 0 on a
// colour display has 0x0A and 0x0F.
TEST(ColourParameter, MonochromeWithoutParameterShowsItsSchemeZero) {
  support::ProgramUnderTest T(BookInScheme(12), {.Profile = support::Display(DisplayProfile::Mda)});
  ASSERT_FALSE(T.StartUp().Ended);
  EXPECT_EQ(T.P.Colours.ItalicColour, 0x0E);
  EXPECT_EQ(T.P.Colours.UnderlineColour, 0x0E);
  EXPECT_EQ(T.P.Colours.HitColour, 0x70);
  EXPECT_EQ(T.P.Book.Header.SchemeNumber(), 12);
}

// The step goes from 12 to 13, whose text is 0x1E. Counting from the parameter would have led to
// scheme 6.
TEST(ColourParameter, AltCStepsFromTheHeadersSchemeNotTheParameters) {
  support::ProgramUnderTest T(BookInScheme(12), {.Args = {"5"}});
  ASSERT_FALSE(T.StartUp().Ended);
  reading::AltCCommand(T.P);
  EXPECT_EQ(T.P.Book.Header.SchemeNumber(), 13);
  EXPECT_EQ(T.P.Colours.TextColour, 0x1E);
}

struct MarkCase {
  const char* Custom;  // bar, text, bold, italic, underline
  uint8_t Mark;
};

// The high digit of the text attribute decides. Text 0x70 and 0x7E have background 7, so the mark
// becomes 0x07; text 0x07 and 0xF0 have backgrounds 0 and F, so it stays 0x70. The hit colour is
// 0x30 in all four cases.
TEST(StartUpColours, MarkColourGivesWayToATextColourOnLightGrey) {
  for (MarkCase C : {MarkCase{"70 07 0E 0A 0F", 0x70}, MarkCase{"1F 70 74 71 7F", 0x07},
                     MarkCase{"1F 7E 74 71 7F", 0x07}, MarkCase{"1F F0 74 71 7F", 0x70}}) {
    // Scheme 1 is what brings the custom colours into force.
    support::ProgramUnderTest T(std::string("@phrases off\n@scheme 1\n@custom-colours ") +
                                C.Custom + "\nText\n");
    ASSERT_FALSE(T.StartUp().Ended);
    EXPECT_EQ(T.P.Colours.MarkColour, C.Mark) << C.Custom;
    EXPECT_EQ(T.P.Colours.HitColour, 0x30) << C.Custom;
  }
}

}  // namespace
