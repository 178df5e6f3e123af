// Line drawing over a damaged bank, where a line runs for thousands of bytes: the column
// that tabs move on must not wrap round to the row's start, so the line is still cut at the
// right edge and nothing lands on the row above.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/units.h"
#include "reading/line_drawing.h"
#include "tests/support/program_fixture.h"

namespace {

struct DamagedCase {
  const char* Name;
  int Margin;
  std::string Line;      // the bytes written over line 2, from its start
  std::string Expected;  // row 3 as text
};

class DamagedLine : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedLine, StaysOnItsRowAndIsCutAtTheEdge) {
  const DamagedCase& C = GetParam();
  support::ProgramUnderTest T("@phrases off\n@margin " + std::to_string(C.Margin) +
                              "\nfirst\nsecond\n");
  T.OpenBook();
  T.M().Mem.Write(T.P.Book.Banks[0] + T.P.Book.Header.LineOffset(2), C.Line.data(), C.Line.size());
  support::PutText(T.M(), 1, 2, 0x07, std::string(80, 'Z'));

  reading::DrawLine(T.P, 2, platform::Row(3));

  EXPECT_EQ(support::RowText(T.M(), 2), std::string(80, 'Z'));
  EXPECT_EQ(support::RowText(T.M(), 3), C.Expected);
}

// 8,192 tabs move a column that starts at 1 by exactly 65,536; from column 8 (a margin of
// 7), 8,191 of them bring it to 0. Without its CR the second line runs on into the blanks
// that fill the rest of the bank.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedLine,
    ::testing::Values(DamagedCase{"TextAfterTabsIsCut", 0, std::string(8192, '\t') + "X\r",
                                  std::string(79, ' ') + "»"},
                      DamagedCase{"TabsIntoTheBlanksOfTheBank", 7, std::string(8300, '\t'),
                                  std::string(79, ' ') + "»"}),
    [](const ::testing::TestParamInfo<DamagedCase>& I) { return std::string(I.param.Name); });

}  // namespace
