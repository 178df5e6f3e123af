// The section menu's geometry. Counts and places are unsigned bytes as on the screen; the
// entry rows never depend on the screen height, so the menu lies within rows 6 to 24.
#include "viewer/menu_layout.h"

#include <algorithm>

#include "screen/keys.h"

namespace viewer {

// The column count depends on Count alone; Width only shifts each column left by half an entry.
// Places are cast to a byte, so in three columns a Width of 34 or more would take the first place
// to 0 or wrap it; LayOut cuts long entries and lays out a second time.
MenuLayout LayOutMenu(uint8_t Count, uint8_t Width) {
  MenuLayout L;
  const int N = Count;
  const int HalfWidth = Width / 2;
  if (N <= 16) {
    L.Columns = 1;
    L.FirstColumnX = uint8_t(41 - HalfWidth);
    // RowBase is the row above the first entry. Six entries give 14 - 3 - 1 = 10, rows 11 to 16;
    // sixteen give 14 - 8 + 1 = 7, rows 8 to 23.
    int Base = 14 - N / 2;
    if (N < 7) --Base;
    if (N == 16) ++Base;
    L.RowBase = uint8_t(Base);
  } else if (N <= 32) {
    L.Columns = 2;
    L.FirstColumnEnd = uint8_t(N - N / 2);
    L.FirstColumnX = uint8_t(21 - HalfWidth);
    L.LastColumnX = uint8_t(61 - HalfWidth);
    L.RowBase = uint8_t(14 - L.FirstColumnEnd / 2 + (N > 30 ? 1 : 0));
  } else {
    L.Columns = 3;
    // Both splits round up, so no column is longer than the one before it: 50 entries end at 17
    // and 34 and leave 16 for the last.
    const int E1 = N / 3 + (N % 3 != 0 ? 1 : 0);
    const int Rest = N - E1;
    L.FirstColumnEnd = uint8_t(E1);
    L.SecondColumnEnd = uint8_t(E1 + Rest / 2 + (Rest % 2 != 0 ? 1 : 0));
    L.FirstColumnX = uint8_t(17 - HalfWidth);
    L.MiddleColumnX = uint8_t(41 - HalfWidth);
    L.LastColumnX = uint8_t(65 - HalfWidth);
    L.RowBase = uint8_t(14 - E1 / 2);
  }
  return L;
}

uint8_t MenuEntryColumn(const MenuLayout& L, uint8_t Selection) {
  switch (L.Columns) {
    case 1:
      return L.FirstColumnX;
    case 2:
      return Selection <= L.FirstColumnEnd ? L.FirstColumnX : L.LastColumnX;
    default:
      if (Selection <= L.FirstColumnEnd) return L.FirstColumnX;
      return Selection <= L.SecondColumnEnd ? L.MiddleColumnX : L.LastColumnX;
  }
}

uint8_t MenuEntryRow(const MenuLayout& L, uint8_t Selection) {
  // K is the place within the column. The later boundary is tested first, because an entry past
  // SecondColumnEnd is past FirstColumnEnd too: of 50 entries, entry 40 is number 40 - 34 = 6.
  uint8_t K = Selection;
  if (L.Columns == 2 && Selection > L.FirstColumnEnd) {
    K = uint8_t(Selection - L.FirstColumnEnd);
  } else if (L.Columns == 3 && Selection > L.SecondColumnEnd) {
    K = uint8_t(Selection - L.SecondColumnEnd);
  } else if (L.Columns == 3 && Selection > L.FirstColumnEnd) {
    K = uint8_t(Selection - L.FirstColumnEnd);
  }
  return uint8_t(L.RowBase + K);
}

namespace {

// Left and Right keep the row and wrap between the first and the last column.
int SidewaysMove(const MenuLayout& L, int N, int S, bool Right) {
  const int E1 = L.FirstColumnEnd;
  const int E2 = L.SecondColumnEnd;
  if (L.Columns == 1) return S;
  // With two columns Left and Right are the same move. The last column may be one shorter, so the
  // target is held to N: of 17 entries, entry 9 goes to 17, not 18.
  if (L.Columns == 2) return S > E1 ? S - E1 : std::min(S + E1, N);
  if (Right) {
    if (S > E2) return S - E2;
    if (S > E1) return std::min(S - E1 + E2, N);
    return S + E1;
  }
  if (S > E2) return S - E2 + E1;
  if (S > E1) return S - E1;
  return std::min(S + E2, N);
}

}  // namespace

uint8_t MenuKeyMove(const MenuLayout& L, uint8_t Count, uint8_t Selection, uint8_t ScanCode) {
  const int N = Count;
  const int S = Selection;
  int Next = S;
  switch (ScanCode) {
    case screen::ScanCode::Up:
      // Up and Down follow the index, so they run from the foot of one column to the head of the
      // next.
      Next = S == 1 ? N : S - 1;
      break;
    case screen::ScanCode::Down:
      Next = S == N ? 1 : S + 1;
      break;
    case screen::ScanCode::Home:
      Next = 1;
      break;
    case screen::ScanCode::End:
      Next = N;
      break;
    case screen::ScanCode::Left:
      Next = SidewaysMove(L, N, S, false);
      break;
    case screen::ScanCode::Right:
      Next = SidewaysMove(L, N, S, true);
      break;
    default:
      break;
  }
  return uint8_t(Next);
}

std::string MenuShadeBar(uint8_t MenuStyle, uint8_t Side) {
  constexpr char Light = char(0xB0), Medium = char(0xB1), Dark = char(0xB2), Full = char(0xDB);
  if (MenuStyle <= 10) {
    if (Side == 1) {
      // The two sides are 20 and 19 long; with the 41 characters DrawFramedScreen puts between
      // them they fill a row of 80.
      return std::string(11, Light) + std::string(5, Medium) + std::string(3, Dark) + Full;
    }
    return Full + std::string(3, Dark) + std::string(5, Medium) + std::string(10, Light);
  }
  char Shade = Light;
  if (MenuStyle > 40) {
    Shade = Full;
  } else if (MenuStyle > 30) {
    Shade = Dark;
  } else if (MenuStyle > 20) {
    Shade = Medium;
  }
  return std::string(Side == 1 ? 20 : 19, Shade);
}

}  // namespace viewer
