// The section menu command and its key loop. Everything is drawn straight into video
// memory in the menu colour (MenuBg * 16 + MenuFg); book lines, the menu screen's, reach
// the screen only through DrawLine. Screen positions are 1-based columns and rows.
#include "viewer/section_menu.h"

#include <algorithm>
#include <string>

#include "platform/text/ascii.h"
#include "platform/text/trailing_blanks.h"
#include "reading/bars.h"
#include "reading/line_drawing.h"
#include "reading/sections.h"
#include "screen/screen.h"
#include "viewer/command_loop.h"
#include "viewer/program.h"
#include "viewer/resume.h"
#include "viewer/startup.h"

namespace viewer {

namespace {

constexpr uint8_t Yellow = 14;
constexpr std::string_view MenuHelpLine =
    " Select with arrow keys, Enter to accept, <C>ancel, Escape or \"Q\" to quit ";

// Both are attribute bytes with the background in the high four bits and the foreground in the low
// four. 0x4F, for instance, is foreground 15 on background 4.
struct MenuColours {
  uint8_t Menu;
  uint8_t Selection;
};

// Colour variants 1 to 10; variant 1 is the book's own pair.
MenuColours VariantColours(const store::HeaderView& H, uint8_t Variant) {
  switch (Variant) {
    case 1:
      return {H.MenuColour(), H.MenuHighlight()};
    case 2:
      return {0x07, 0x30};
    case 3:
      return {0x07, 0x40};
    case 4:
      return {0x4F, 0x30};
    case 5:
      return {0x2F, 0x02};
    case 6:
      return {0x02, 0x70};
    case 7:
      return {0x02, 0x20};
    case 8:
      return {0x6F, 0xE0};
    case 9:
      return {0x9F, 0x0F};
    // Only variant 10 lands here, because SectionMenu never passes anything outside 1 to 10.
    default:
      return {0x9F, 0xF0};
  }
}

uint8_t MenuAttr(const MenuState& M) {
  return screen::MakeAttr(M.MenuFg, M.MenuBg);
}

uint8_t EntryCount(const Program& P) {
  return P.Book.Header.MenuEntryCount();
}

// The place and the text both follow MenuSelection, so a caller must set it to the entry it wants
// drawn.
void WriteEntry(Program& P, uint8_t Attr) {
  const MenuState& M = P.Menu;
  screen::WriteAttrStr(P.Screen, platform::Column(MenuEntryColumn(M.Layout, M.MenuSelection)),
                       platform::Row(MenuEntryRow(M.Layout, M.MenuSelection)), Attr,
                       P.Book.Header.MenuEntry(M.MenuSelection));
}

// Step 3 of the menu: the layout, with the cut to 22 characters in three columns.
void LayOut(Program& P) {
  MenuState& M = P.Menu;
  store::HeaderView& H = P.Book.Header;
  const uint8_t N = EntryCount(P);
  M.Layout = LayOutMenu(N, M.MenuEntryWidth);
  if (M.Layout.Columns != 3) return;
  bool Cut = false;
  for (unsigned I = 1; I <= N; ++I) {
    std::string Entry = H.MenuEntry(I);
    if (Entry.size() > ThreeColumnEntryWidth) {
      // The shortened text replaces the entry in the header itself, so it stays cut for later
      // openings of the menu.
      H.SetMenuEntry(I, std::string_view(Entry).substr(0, ThreeColumnEntryWidth));
      Cut = true;
    }
  }
  if (Cut) {
    M.MenuEntryWidth = ThreeColumnEntryWidth;
    // The first layout was worked out for the wider entries, so the positions are computed again
    // from the new width.
    M.Layout = LayOutMenu(N, M.MenuEntryWidth);
  }
}

void DrawMenuScreen(Program& P) {
  ReadingState& R = P.Reading;
  const uint8_t SavedOffset = R.ColumnOffset;
  R.ColumnOffset = 0;
  P.Draw.DrawBeyondEnd = true;
  const unsigned Lines = P.Book.Header.MenuScreenLines();
  for (unsigned K = 1; K <= Lines && K <= R.ScreenRows; ++K) {
    DrawLine(P, uint16_t(P.Book.LineCount + K), platform::Row(K));
  }
  P.Draw.DrawBeyondEnd = false;
  R.ColumnOffset = SavedOffset;
}

void DrawFramedScreen(Program& P) {
  const MenuState& M = P.Menu;
  const store::HeaderView& H = P.Book.Header;
  const uint8_t Attr = MenuAttr(M);
  screen::DrawFrame(P.Screen, platform::Column(1), platform::Row(1), platform::Column(80),
                    platform::Row(P.Reading.ScreenRows), M.MenuFg, M.MenuBg, screen::SingleFrame);
  const unsigned Headings =
      std::min<unsigned>(H.MenuHeadingCount(), platform::manuscript::MenuHeadingSlots);
  if (Headings == 0) return;
  const uint8_t Style = H.MenuStyle();
  // Each bar is painted over the frame drawn above, and a heading's bar must come before its text
  // or it would blank it. Three headings take rows 1 to 5: a half-block edge, three text rows and
  // the closing edge.
  auto Bar = [&](uint8_t Row, char Middle) {
    screen::WriteAttrStr(P.Screen, platform::Column(1), platform::Row(Row), Attr,
                         MenuShadeBar(Style, 1) + std::string(41, Middle) + MenuShadeBar(Style, 2));
  };
  Bar(1, char(0xDF));
  for (unsigned I = 1; I <= Headings; ++I) {
    Bar(uint8_t(I + 1), ' ');
    screen::WriteCentred(P.Screen, platform::Column(1), platform::Column(80), platform::Row(I + 1),
                         Yellow, M.MenuBg, H.MenuHeading(I));
  }
  Bar(uint8_t(Headings + 2), char(0xDC));
}

void DrawMenu(Program& P) {
  MenuState& M = P.Menu;
  LayOut(P);
  if (P.Book.Header.MenuIsScreen()) {
    DrawMenuScreen(P);
  } else {
    DrawFramedScreen(P);
  }
  // DrawMenuEntry draws whatever MenuSelection names, so the loop borrows that field to walk the
  // entries. The reader's own choice is saved here and restored before it is highlighted.
  const uint8_t Selected = M.MenuSelection;
  for (unsigned K = 1; K <= EntryCount(P); ++K) {
    M.MenuSelection = uint8_t(K);
    DrawMenuEntry(P);
  }
  M.MenuSelection = Selected;
  DrawSelectedEntry(P);
  P.Pc.Console.TextAttr = MenuAttr(M);
  if (!P.Book.Header.MenuIsScreen()) {
    screen::WriteCentredAttr(P.Screen, platform::Column(1), platform::Column(80),
                             platform::Row(P.Reading.ScreenRows), MenuAttr(M), MenuHelpLine);
  }
}

// The record is written before the screen is given back and the process halted, as in
// EndOnHostRequest, and its exit kind tells the next run that the reader left from the menu.
[[noreturn]] void QuitFromMenu(Program& P) {
  SaveResume(P, ExitFromMenu);
  RestoreDosScreen(P);
  P.Pc.Rt.Halt(0);
}

// The quit box; returns when the reader goes back to the menu.
void QuitBox(Program& P) {
  const MenuState& M = P.Menu;
  const uint8_t HalfRows = uint8_t(P.Reading.ScreenRows / 2);
  // The box sits one row higher when there are fewer than three headings. On 25 rows HalfRows is
  // 12, so B is 11 and the box covers rows 10 to 16 with the question on row 13; otherwise
  // everything is one row lower.
  const uint8_t B = P.Book.Header.MenuHeadingCount() < 3 ? uint8_t(HalfRows - 1) : HalfRows;
  const platform::Row Top(B - 1), Bottom(B + 5);
  screen::FillRect(P.Screen, platform::Column(21), Top, platform::Column(61), Bottom, M.MenuFg,
                   M.MenuBg, ' ');
  screen::DrawFrame(P.Screen, platform::Column(21), Top, platform::Column(61), Bottom, M.MenuFg,
                    M.MenuBg, screen::DoubleFrame);
  screen::WriteAttrStr(P.Screen, platform::Column(35), platform::Row(B + 2), MenuAttr(M),
                       "Quit ? (Y/N)");
  for (;;) {
    const uint8_t Key = platform::UpperAscii(screen::AwaitKey(P.Screen));
    P.Questions.DialogKey = Key;
    // An extended key's code can equal a letter's: Page Down has scan code 81, which is also 'Q'.
    // Without this test it would end the program.
    if (P.Screen.ExtendedKey) continue;
    if (Key == 'Y' || Key == 'Q') QuitFromMenu(P);
    if (Key == screen::EscKey || Key == 'N') break;
  }
  // Blanks the whole box, border included; RunMenu then calls DrawMenu to bring back the entries
  // it covered.
  screen::FillRect(P.Screen, platform::Column(21), Top, platform::Column(61), Bottom, M.MenuFg,
                   M.MenuBg, ' ');
}

}  // namespace

// Besides measuring, this writes the trimmed entries back to the header, so a call after
// PadMenuEntries takes the padding off again.
uint8_t LongestMenuEntry(Program& P) {
  store::HeaderView& H = P.Book.Header;
  uint8_t Longest = 0;
  for (unsigned I = 1; I <= H.MenuEntryCount(); ++I) {
    std::string Entry = H.MenuEntry(I);
    platform::StripTrailingBlanks(Entry);
    H.SetMenuEntry(I, Entry);
    Longest = std::max(Longest, uint8_t(Entry.size()));
  }
  return Longest;
}

// Equal lengths give the selection bar the same width on every entry: "One" beside "Three" becomes
// "One" and two blanks. LayOut depends on the width stored here, so this must run before the menu
// is first opened.
void PadMenuEntries(Program& P) {
  store::HeaderView& H = P.Book.Header;
  const uint8_t Width = LongestMenuEntry(P);
  P.Menu.MenuEntryWidth = Width;
  for (unsigned I = 1; I <= H.MenuEntryCount(); ++I) {
    std::string Entry = H.MenuEntry(I);
    if (Entry.size() < Width) Entry.append(Width - Entry.size(), ' ');
    H.SetMenuEntry(I, Entry);
  }
}

void DrawMenuEntry(Program& P) {
  WriteEntry(P, MenuAttr(P.Menu));
}

void DrawSelectedEntry(Program& P) {
  WriteEntry(P, P.Menu.SelectionColour);
}

void SectionMenu(Program& P) {
  MenuState& M = P.Menu;
  store::HeaderView& H = P.Book.Header;
  ReadingState& R = P.Reading;
  screen::SetBrightBackground(P.Screen, R.AdapterKind);
  // These two attributes serve displays without colour: bright white on black, and reverse video
  // for the selection.
  uint8_t Colour = 0x0F;
  M.SelectionColour = 0x70;
  if (screen::IsColourDisplay(P.Screen)) {
    M.SelectionColour = 0x30;
    // The replacement is stored in the header, so the shade bars drawn later use style 1 as well.
    if (H.MenuStyle() > 50) H.SetMenuStyle(1);
    // The last digit of the style picks the variant: 23 gives 3, and 20 gives 0, which becomes 10.
    uint8_t Variant = uint8_t(H.MenuStyle() % 10);
    if (Variant == 0) Variant = 10;
    const MenuColours C = VariantColours(H, Variant);
    Colour = C.Menu;
    M.SelectionColour = C.Selection;
  }
  M.MenuFg = Colour & 0x0F;
  M.MenuBg = uint8_t(Colour >> 4);
  screen::FillRect(P.Screen, platform::Column(1), platform::Row(1), platform::Column(80),
                   platform::Row(R.ScreenRows), M.MenuFg, M.MenuBg, ' ');
  RunMenu(P);
  if (P.Questions.PromptKey != screen::EscKey) {
    const uint16_t Start = H.SectionStart(M.MenuSelection);
    // A sound book has a start for every entry; anything else leaves the window alone.
    if (Start >= 1 && Start <= P.Book.LineCount) {
      R.TopLine = Start;
      R.TopIndex = uint16_t(Start - 1);
    }
  }
  // The text view is drawn again after a cancel too, since the menu has overwritten it. The marked
  // block is updated once TopLine is final and before the text is redrawn.
  DrawBars(P);
  UpdateMarkedBlock(P);
  RedrawText(P);
}

void RunMenu(Program& P) {
  MenuState& M = P.Menu;
  StopAutoScroll(P);
  P.Auto.AutoScrollDown = true;
  DrawMenu(P);
  // EndOnHostRequest reads this flag to choose the exit kind. It stays set while the quit box is
  // up, so a host request there still counts as leaving from the menu.
  M.MenuOpen = true;
  for (;;) {
    const uint8_t Key = platform::UpperAscii(screen::AwaitKey(P.Screen));
    P.Questions.DialogKey = Key;
    // The old entry must go back to the menu colour before MenuSelection moves, or its highlight
    // would stay on the screen.
    DrawMenuEntry(P);
    if (P.Screen.ExtendedKey) {
      M.MenuSelection = MenuKeyMove(M.Layout, EntryCount(P), M.MenuSelection, Key);
      DrawSelectedEntry(P);
      continue;
    }
    DrawSelectedEntry(P);
    if (Key == screen::EnterKey || Key == 'C') {
      // PromptKey carries the outcome to SectionMenu, not the key pressed: 'C' is reported as
      // EscKey, while Escape itself opens the quit box below and does not leave the menu by
      // itself.
      P.Questions.PromptKey = Key == screen::EnterKey ? 0 : screen::EscKey;
      screen::HideCursor(P.Screen);
      M.MenuOpen = false;
      return;
    }
    // 'Q' ends the program at once, without the question that Escape brings up.
    if (Key == 'Q') QuitFromMenu(P);
    if (Key == screen::EscKey) {
      QuitBox(P);
      DrawMenu(P);
    }
  }
}

}  // namespace viewer
