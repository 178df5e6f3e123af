// The line editor on a live console: the first-key rule, insert and overwrite,
// the field length, the movement keys, Esc giving back the initial text, and
// the keys that end it. The field starts at column 5 of row 3; the cursor is
// read from the console driver.
#include <gtest/gtest.h>

#include "input_machine.h"
#include "tests/support/screen_snapshot.h"

namespace screen::test {
namespace {

using platform::Column;
using platform::Row;

// Feeds scripted keys to the line editor and checks the text returned, the key that ended the
// edit, the cursor column and the cells left on screen. Typed runs one edit on the machine its
// Editor owns and gathers the results in an Edit. The insert mode lives in the Screen and outlasts
// an edit, so edits on one Editor affect each other. Tests that need a clean start for each case
// build a local Editor instead of using the fixture's.
constexpr uint8_t FieldX = 5, FieldY = 3;

struct Edit {
  std::string Text;
  uint8_t LastKey = 0;
  int Column = 0;  // cursor column when the edit ended
};

// One machine; edits run on it one after the other, as in one run of the
// program.
class Editor {
 public:
  Editor() { I.T.M.Console.TextAttr = 0x1F; }
  Edit Typed(std::string_view Keys, std::string_view Init, int MaxLen = 5) {
    Edit E;
    // When the script runs dry the process ends inside EditLine and Run returns false. The test
    // then reports the keys and goes on with whatever the result holds, normally the defaults of
    // Edit.
    EXPECT_TRUE(I.Run(Keys,
                      [&] {
                        E.Text =
                            EditLine(I.S, Column(FieldX), Row(FieldY), MaxLen, Init, E.LastKey);
                        // Read inside the body, straight after the edit returns, before anything
                        // else can move the cursor.
                        E.Column = I.T.M.Console.WhereX();
                      }))
        << "the keys ran out: " << Keys;
    return E;
  }
  std::string Field(int Cells = 8) { return support::RowText(I.T.M, FieldY, FieldX, Cells); }
  InputMachine I;
};

class LineEditor : public ::testing::Test, public Editor {};

TEST_F(LineEditor, TheFirstKeyDecidesWhetherTheInitialTextStays) {
  struct Case {
    std::string_view Keys;
    std::string_view Expected;
  };
  // The edit starts with the cursor behind the text. A printable first key replaces the whole
  // text; another key keeps it and uses up the chance, even if it does nothing itself. With Del
  // first there is nothing under the cursor to delete, and the x that follows is appended to give
  // abcx.
  const Case Cases[] = {
      {"<Enter>", "abc"},
      {"x<Enter>", "x"},
      {" <Enter>", " "},
      {"<Home>x<Enter>", "xabc"},
      {"<Left>x<Enter>", "abxc"},
      {"<Right>x<Enter>", "abcx"},
      {"<End>x<Enter>", "abcx"},
      {"<Backspace>x<Enter>", "abx"},
      {"<Home><Del>x<Enter>", "xbc"},
      {"<Del>x<Enter>", "abcx"},
      {"<Tab>x<Enter>", "abcx"},  // outside the editable characters: ignored, flag gone
      {"~x<Enter>", "abcx"},
      {"\u00e9x<Enter>", "abcx"},  // 82h
      {"<F1>x<Enter>", "abcx"},
  };
  for (const Case& C : Cases) {
    Editor T;
    Edit E = T.Typed(C.Keys, "abc");
    EXPECT_EQ(E.Text, C.Expected) << C.Keys;
    EXPECT_EQ(E.LastKey, 13) << C.Keys;
  }
}

TEST_F(LineEditor, APrintableFirstKeyClearsTheWholeField) {
  Edit E = Typed("x<Enter>", "abcde", 7);
  EXPECT_EQ(E.Text, "x");
  EXPECT_EQ(Field(9), "x        ");
  EXPECT_EQ(support::AttrAt(I.T.M, FieldX + 6, FieldY), 0x1F);
}

// The fifth character fills the field and the cursor stays on it instead of stepping behind; f and
// g are then refused.
TEST_F(LineEditor, InsertModeStopsAtTheFieldLength) {
  Edit E = Typed("abcdefg<Enter>", "");
  EXPECT_EQ(E.Text, "abcde");
  EXPECT_EQ(E.Column, FieldX + 4) << "on the field's last cell";
  EXPECT_EQ(Field(6), "abcde ");
}

// Ins switches the initial insert mode off. With the cursor held on the fifth cell, e, f and g
// replace one another there, which leaves g.
TEST_F(LineEditor, OverwriteModeReplacesTheLastCharacterOfAFullField) {
  Edit E = Typed("<Ins>abcdefg<Enter>", "");
  EXPECT_EQ(E.Text, "abcdg");
  EXPECT_EQ(E.Column, FieldX + 4);
  EXPECT_EQ(Field(6), "abcdg ");
}

TEST_F(LineEditor, InsertModeMakesRoomAtTheCursor) {
  Edit E = Typed("<Home><Right>xy<Enter>", "abc", 6);
  EXPECT_EQ(E.Text, "axybc");
  EXPECT_EQ(E.Column, FieldX + 3);
  EXPECT_EQ(Field(6), "axybc ");
}

TEST_F(LineEditor, OverwriteModeReplacesUnderTheCursor) {
  Edit E = Typed("<Ins><Home><Right>xy<Enter>", "abcd", 6);
  EXPECT_EQ(E.Text, "axyd");
  EXPECT_EQ(E.Column, FieldX + 3);
}

// Since the cursor sits on the e of the full field, Backspace removes the d to its left and the e
// moves into the gap.
TEST_F(LineEditor, BackspaceOnAFullFieldPullsTheLastCharacterLeft) {
  Edit E = Typed("abcde<Backspace><Enter>", "");
  EXPECT_EQ(E.Text, "abce");
  EXPECT_EQ(E.Column, FieldX + 3) << "on the moved character";
  EXPECT_EQ(Field(6), "abce  ");
}

TEST_F(LineEditor, BackspaceAtTheFirstCellAndDelBehindTheTextDoNothing) {
  Edit E = Typed("<Home><Backspace><End><Del><Enter>", "abc");
  EXPECT_EQ(E.Text, "abc");
  EXPECT_EQ(E.Column, FieldX + 3);
}

TEST_F(LineEditor, DelClosesTheGapAndBlanksTheFreedCell) {
  Edit E = Typed("<Home><Right><Del><Enter>", "abc");
  EXPECT_EQ(E.Text, "ac");
  EXPECT_EQ(E.Column, FieldX + 1);
  EXPECT_EQ(Field(4), "ac  ");
}

TEST_F(LineEditor, TheCursorStaysInsideTheFieldAndTheText) {
  struct Case {
    std::string_view Keys, Init;
    int Column;
  };
  // The right limit is the cell behind the text, but in a full field the movement keys stop on the
  // last character. Just the starting position may lie one behind a full field, at FieldX + 5.
  const Case Cases[] = {
      {"<Home><Right><Right><Right><Right><Enter>", "ab", FieldX + 2},  // behind the text
      {"<Left><Left><Left><Left><Enter>", "ab", FieldX},
      {"<Home><Right><Right><Right><Right><Right><Right><Enter>", "abcde", FieldX + 4},
      {"<Home><End><Enter>", "ab", FieldX + 2},
      {"<Home><End><Enter>", "abcde", FieldX + 4},  // onto the last character
      {"<Enter>", "abcde", FieldX + 5},             // one behind a full field
      {"<Enter>", "", FieldX},
  };
  for (const Case& C : Cases) {
    Editor T;
    Edit E = T.Typed(C.Keys, C.Init);
    EXPECT_EQ(E.Column, C.Column) << C.Keys << " on " << C.Init;
    EXPECT_EQ(E.Text, C.Init);
  }
}

TEST_F(LineEditor, AFullInitialTextTakesNoKeyButAFirstOne) {
  // Tab uses up the first-key chance, so x meets a full field and is refused.
  EXPECT_EQ(Typed("<Tab>x<Enter>", "abcde").Text, "abcde");
  Editor T;
  EXPECT_EQ(T.Typed("x<Enter>", "abcde").Text, "x");
}

TEST_F(LineEditor, EscGivesBackTheInitialTextAndBlanksTheRestOfTheField) {
  // End comes first so that the letters are appended and do not clear the text; defg then fills
  // all seven cells, four of which Esc has to blank again.
  Edit E = Typed("<End>defg<Esc>", "abc", 7);
  EXPECT_EQ(E.Text, "abc");
  EXPECT_EQ(E.LastKey, 27);
  EXPECT_EQ(Field(8), "abc     ");
}

TEST_F(LineEditor, UpAndDownEndTheEditKeepingTheEdits) {
  Edit E = Typed("<End>d<Up>", "abc");
  EXPECT_EQ(E.Text, "abcd");
  // For an extended key LastKey holds the scan code, 72 for Up and 80 for Down. These are also the
  // codes of the letters H and P, so a caller needs ExtendedKey to tell them apart.
  EXPECT_EQ(E.LastKey, 72);
  EXPECT_TRUE(I.S.ExtendedKey);
  Editor T;
  E = T.Typed("x<Down>", "abc");
  EXPECT_EQ(E.Text, "x");
  EXPECT_EQ(E.LastKey, 80);
  EXPECT_TRUE(T.I.S.ExtendedKey);
}

// The three edits share one machine on purpose. The first leaves overwrite mode on, the second
// types xy over ab, and the third switches insert mode back on and pushes abc to the right.
TEST_F(LineEditor, InsTogglesTheModeForEveryLaterEditButNotTheCursorShape) {
  Edit E = Typed("<Ins><Enter>", "abc");
  EXPECT_FALSE(I.S.InsertMode);
  EXPECT_EQ(I.T.M.Video.CursorStart, 6);
  EXPECT_EQ(I.T.M.Video.CursorEnd, 7);
  E = Typed("<Home>xy<Enter>", "abc");
  EXPECT_EQ(E.Text, "xyc");
  E = Typed("<Ins><Home>xy<Enter>", "abc");
  EXPECT_EQ(E.Text, "xyabc");
}

TEST(InputInit, MonochromeAndConsoleRetraceFollowTheDisplay) {
  using P = platform::DisplayProfile;
  struct Case {
    P Profile;
    bool Mono, Retrace;
    uint8_t CursorStart;
  };
  const Case Cases[] = {
      {P::VgaColour, false, false, 6}, {P::EgaColour, false, false, 6}, {P::Cga, false, true, 6},
      {P::Mda, true, false, 12},       {P::VgaMono, true, false, 12},
  };
  for (const Case& C : Cases) {
    platform::MachineProfile Profile;
    Profile.Display = C.Profile;
    InputMachine I(Profile);
    SCOPED_TRACE(int(C.Profile));
    // Both flags are read as start-up left them, before SetInputCursor runs. Of these displays
    // just the CGA needs the retrace wait.
    EXPECT_EQ(I.S.MonoScreen, C.Mono);
    EXPECT_EQ(I.T.M.Console.RetraceWait, C.Retrace);
    SetInputCursor(I.S);
    // The cursor takes two scan lines: 12 and 13 on the monochrome displays, 6 and 7 on the
    // others.
    EXPECT_EQ(I.T.M.Video.CursorStart, C.CursorStart);
    EXPECT_EQ(I.T.M.Video.CursorEnd, C.CursorStart + 1);
  }
}

}  // namespace
}  // namespace screen::test
