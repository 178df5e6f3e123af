// The run directive parser over a table of directives: the options in their two places,
// the text before the ":", the command line up to the right "]", the name upper-cased and
// the parameters with their case, their leading blanks gone and their length cut.
#include <gtest/gtest.h>

#include "launcher/run_directives.h"
#include "tests/launcher/launcher_fixture.h"

namespace launcher::testing {
namespace {

// A directive as typed and what parsing it must leave behind: the name in the string that held the
// directive, the parameters in the second string, and the two options in the launcher's state.
struct ParseCase {
  const char* Name;
  std::string Directive;
  std::string ProgName;
  std::string Params;
  bool NoPause;
  bool NoSwap;
};

void PrintTo(const ParseCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class RunDirectiveParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RunDirectiveParse, GivesNameParametersAndOptions) {
  const ParseCase& C = GetParam();
  LaunchedProgram T;
  // Starting from the opposite of the expected value makes a parse that leaves an option untouched
  // fail in both directions, for rows that expect it set and rows that expect it clear.
  T.P.Launcher.NoPauseOption = !C.NoPause;  // the parse clears what was there
  T.P.Launcher.NoSwapOption = !C.NoSwap;
  // The parse takes its input from this string and leaves the program name in it, so it works on a
  // copy of the row's text.
  std::string Line = C.Directive;
  // Rows that expect no parameters pass only if the parse empties this string.
  std::string Params = "stale";
  ParseRunDirective(T.P, Line, Params);
  EXPECT_EQ(Line, C.ProgName);
  EXPECT_EQ(Params, C.Params);
  EXPECT_EQ(T.P.Launcher.NoPauseOption, C.NoPause);
  EXPECT_EQ(T.P.Launcher.NoSwapOption, C.NoSwap);
}

// Ten characters over the limit of 80, so the row that uses it sees a real cut.
const std::string Long(90, 'p');

// Options count only directly after the X, and at most two are read: in "-Q -S" the unknown -Q
// uses up the first place and -S still counts, in "-P -P -S" the third is plain text, and in
// "Title -S" the title has already ended the options.
INSTANTIATE_TEST_SUITE_P(
    Directives, RunDirectiveParse,
    ::testing::Values(
        ParseCase{"Plain", "[X:date]Today", "DATE", "", false, false},
        ParseCase{"NameAndParameters", "[X Run:Prog.Exe One Two]text", "PROG.EXE", "One Two", false,
                  false},
        ParseCase{"BothOptions", "[X -P -S Title:edit]", "EDIT", "", true, true},
        ParseCase{"LowerCaseOptionsAndBlanks", "[X    -s   -p Title:edit]", "EDIT", "", true, true},
        ParseCase{"OptionsWithoutBlanks", "[X-p-s:edit]", "EDIT", "", true, true},
        ParseCase{"SecondPlaceAlone", "[X Title -S:edit]", "EDIT", "", false, false},
        ParseCase{"SecondPlaceAfterAnUnknownOption", "[X -Q -S:edit]", "EDIT", "", false, true},
        ParseCase{"ThirdOptionIsIgnoredText", "[X -P -P -S:edit]", "EDIT", "", true, false},
        ParseCase{"LeadingBlanksOfTheParametersGo", "[X:Cmd     /a /B]", "CMD", "/a /B", false,
                  false},
        ParseCase{"TrailingBlanksStay", "[X:cmd a  ]", "CMD", "a  ", false, false},
        ParseCase{"TwoBlanksAfterTheName", "[X:cmd  ]", "CMD", "", false, false},
        ParseCase{"ABlankFirstGivesNoName", "[X: cmd x]", "", "cmd x", false, false},
        ParseCase{"ParametersCutTo80", "[X:cmd " + Long + "]", "CMD", Long.substr(0, 80), false,
                  false},
        ParseCase{"TheBracketRightAfterTheColonIsText", "[X:]x]", "]X", "", false, false},
        ParseCase{"SecondColonBelongsToTheCommand", "[X a:b:c]", "B:C", "", false, false},
        ParseCase{"NoColonGivesNoName", "[X -P edit]", "", "", true, false},
        ParseCase{"NoClosingBracketTakesTheRest", "[X:edit file", "EDIT", "file", false, false},
        ParseCase{"OnlyTheMark", "[X", "", "", false, false},
        ParseCase{"LettersAboveZKeepTheirCase",
                  "[X:\x84"
                  "dit]",
                  "\x84"
                  "DIT",
                  "", false, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace launcher::testing
