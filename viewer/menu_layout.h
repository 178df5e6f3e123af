// Where the section menu puts its entries: one column up to 16 entries, two up to 32, three
// up to 56, filled top to bottom in index order; the k-th entry of a column stands on screen
// row RowBase + k. Also the cursor-key moves between entries and the heading bars' shading.
#pragma once

#include <cstdint>
#include <string>

namespace viewer {

struct MenuLayout {
  uint8_t Columns = 1;
  uint8_t FirstColumnX = 0;
  uint8_t MiddleColumnX = 0;  // three columns only
  uint8_t LastColumnX = 0;    // column 2 of two, column 3 of three
  uint8_t RowBase = 0;
  uint8_t FirstColumnEnd = 0;   // two and three columns
  uint8_t SecondColumnEnd = 0;  // three columns
};

// The layout of Count entries of Width characters each, before any cut of the entries.
MenuLayout LayOutMenu(uint8_t Count, uint8_t Width);

// Entries wider than this are cut in the three-column layout.
constexpr uint8_t ThreeColumnEntryWidth = 22;

// Screen column and row of entry Selection (1-based).
uint8_t MenuEntryColumn(const MenuLayout& L, uint8_t Selection);
uint8_t MenuEntryRow(const MenuLayout& L, uint8_t Selection);

// The selection after the extended key ScanCode; keys without a move leave it.
uint8_t MenuKeyMove(const MenuLayout& L, uint8_t Count, uint8_t Selection, uint8_t ScanCode);

// The shade run left of a heading bar (Side 1, 20 characters) or right of it (any other
// Side, 19 characters), graded up to style 10, else one shade growing with the style.
std::string MenuShadeBar(uint8_t MenuStyle, uint8_t Side);

}  // namespace viewer
