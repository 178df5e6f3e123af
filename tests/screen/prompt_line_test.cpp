// The prompt around the line editor: the prompt in bright white on the caller's
// background, the field in 1Fh (70h on a monochrome screen) while the reader
// types, and prompt and answer left in the caller's attribute afterwards, the
// rest of the field blank.
#include <gtest/gtest.h>

#include "input_machine.h"
#include "tests/support/screen_snapshot.h"

namespace screen::test {
namespace {

using platform::Column;
using platform::Row;

struct PromptCase {
  platform::DisplayProfile Profile;
  uint8_t Field;
};

class PromptLineOn : public ::testing::TestWithParam<PromptCase> {
 protected:
  PromptLineOn() : I(ProfileOf(GetParam().Profile)) {}
  static platform::MachineProfile ProfileOf(platform::DisplayProfile D) {
    platform::MachineProfile P;
    P.Display = D;
    return P;
  }
  InputMachine I;
};

TEST_P(PromptLineOn, LeavesPromptAndAnswerInTheCallersColour) {
  platform::Pc& M = I.T.M;
  M.Console.TextAttr = 0xCE;  // the blink bit goes from the prompt's colour
  std::string Text = "old";
  uint8_t LastKey = 0;
  ASSERT_TRUE(I.Run("new<Enter>",
                    [&] { PromptLine(I.S, Column(1), Row(25), 10, " Find: ", Text, LastKey); }));
  EXPECT_EQ(Text, "new");
  EXPECT_EQ(LastKey, 13);

  // While the reader typed the last key.
  const platform::PresentedScreen& Shown = I.T.Front.LastPresented();
  for (int X = 1; X <= 7; ++X) EXPECT_EQ(Shown.Cells[size_t(24 * 160 + (X - 1) * 2 + 1)], 0x4F);
  for (int X = 8; X <= 17; ++X) {
    EXPECT_EQ(Shown.Cells[size_t(24 * 160 + (X - 1) * 2 + 1)], GetParam().Field) << X;
  }

  // Afterwards.
  EXPECT_EQ(support::RowText(M, 25, 1, 18), " Find: new        ");
  for (int X = 1; X <= 17; ++X) EXPECT_EQ(support::AttrAt(M, X, 25), 0xCE) << X;
  EXPECT_EQ(M.Console.TextAttr, 0xCE);
  EXPECT_EQ(M.Console.WhereX(), 18) << "behind the field";
}

INSTANTIATE_TEST_SUITE_P(Displays, PromptLineOn,
                         ::testing::Values(PromptCase{platform::DisplayProfile::VgaColour, 0x1F},
                                           PromptCase{platform::DisplayProfile::Mda, 0x70}),
                         [](const auto& Info) {
                           return Info.param.Field == 0x70 ? std::string("Mono")
                                                           : std::string("Colour");
                         });

TEST(PromptLine, EscLeavesTheInitialTextOnTheRow) {
  InputMachine I;
  I.T.M.Console.TextAttr = 0x07;
  std::string Text = "abc";
  uint8_t LastKey = 0;
  ASSERT_TRUE(
      I.Run("xyz<Esc>", [&] { PromptLine(I.S, Column(1), Row(25), 8, "Q: ", Text, LastKey); }));
  EXPECT_EQ(Text, "abc");
  EXPECT_EQ(LastKey, 27);
  EXPECT_EQ(support::RowText(I.T.M, 25, 1, 12), "Q: abc      ");
}

}  // namespace
}  // namespace screen::test
