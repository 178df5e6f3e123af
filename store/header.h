// The book's header record, read in place in simulated memory through named accessors over
// the layout's table. Indexes are 1-based as the book counts them; an index outside its array
// reads as 0 or the empty string and a setter ignores it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/manuscript_layout.h"
#include "platform/core/units.h"

namespace store {

namespace manuscript = platform::manuscript;

// The attribute bytes of the book's own colour scheme, in the header's order.
struct CustomColourSet {
  uint8_t Bar = 0;
  uint8_t Text = 0;
  uint8_t Bold = 0;
  uint8_t Italic = 0;
  uint8_t Underline = 0;
};

// A view of the header. Bytes points into simulated memory at HeaderPtr; OpenManuscript
// makes one after checking that the whole book lies inside the address space.
struct HeaderView {
  uint8_t* Bytes = nullptr;
  platform::FarPtr HeaderPtr;

  uint8_t LeftMargin() const { return Bytes[manuscript::LeftMargin]; }
  uint8_t SchemeNumber() const { return Bytes[manuscript::SchemeNumber]; }
  CustomColourSet CustomColours() const;
  uint8_t MenuColour() const { return Bytes[manuscript::MenuColour]; }
  uint8_t MenuHighlight() const { return Bytes[manuscript::MenuHighlight]; }
  std::string Title() const;
  uint8_t MenuHeadingCount() const { return Bytes[manuscript::MenuHeadingCount]; }
  std::string MenuHeading(unsigned I) const;
  uint8_t MenuStyle() const { return Bytes[manuscript::MenuStyle]; }
  uint8_t MenuEntryCount() const { return Bytes[manuscript::MenuEntryCount]; }
  std::string MenuEntry(unsigned I) const;
  uint16_t BankLastLine(unsigned K) const {
    return K >= 1 && K < manuscript::BankCount ? WordAt(manuscript::BankLastLine(K)) : 0;
  }
  uint16_t StoredLineCount() const { return WordAt(manuscript::StoredLineCount); }
  uint16_t LineCount() const { return WordAt(manuscript::LineCount); }
  // The offset of line L in its bank, counted from 0.
  uint16_t LineOffset(unsigned L) const {
    return L >= 1 && L <= manuscript::MaxLines ? WordAt(manuscript::LineOffset(L)) : 0;
  }
  uint8_t SectionCount() const { return Bytes[manuscript::SectionCount]; }
  uint16_t SectionStart(unsigned I) const {
    return I >= 1 && I <= manuscript::SectionSlots ? WordAt(manuscript::SectionStart(I)) : 0;
  }
  bool PhrasesOn() const { return Bytes[manuscript::PhrasesOn] != 0; }
  uint8_t InfoLineCount() const { return Bytes[manuscript::InfoLineCount]; }
  std::string InfoLine(unsigned I) const;
  uint8_t PageBreakChar() const { return Bytes[manuscript::PageBreakChar]; }
  bool MenuIsScreen() const { return Bytes[manuscript::MenuIsScreen] != 0; }
  uint8_t MenuScreenLines() const { return Bytes[manuscript::MenuScreenLines]; }

  // The only fields that change in memory.
  void SetSchemeNumber(uint8_t V) { Bytes[manuscript::SchemeNumber] = V; }
  void SetMenuStyle(uint8_t V) { Bytes[manuscript::MenuStyle] = V; }
  // Cut to the slot's 40 characters.
  void SetMenuEntry(unsigned I, std::string_view Text);

 private:
  uint16_t WordAt(uint16_t Off) const { return uint16_t(Bytes[Off] | (Bytes[Off + 1] << 8)); }
};

}  // namespace store
