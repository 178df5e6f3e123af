// The book's header record, read in place in simulated memory through named accessors.
// Offsets count from the start of the header; words are little-endian; strings are a length
// byte and a fixed slot. Indexes are 1-based as the book counts them; an index outside its
// array reads as 0 or the empty string and a setter ignores it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/units.h"

namespace store {

constexpr uint16_t HeaderBytes = 0x9060;
constexpr uint16_t MaxLines = 16800;  // capacity of the line offset table
constexpr uint8_t BankCount = 7;
constexpr uint8_t TitleCapacity = 30;
constexpr uint8_t MenuHeadingSlots = 3;
constexpr uint8_t MenuHeadingCapacity = 40;
constexpr uint8_t MenuEntrySlots = 56;
constexpr uint8_t MenuEntryCapacity = 40;
constexpr uint8_t SectionSlots = 140;
constexpr uint8_t InfoLineSlots = 10;
constexpr uint8_t InfoLineCapacity = 58;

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

  uint8_t LeftMargin() const { return Bytes[0x0001]; }
  uint8_t SchemeNumber() const { return Bytes[0x0002]; }
  CustomColourSet CustomColours() const;
  uint8_t MenuColour() const { return Bytes[0x0008]; }
  uint8_t MenuHighlight() const { return Bytes[0x0009]; }
  std::string Title() const;
  uint8_t MenuHeadingCount() const { return Bytes[0x0029]; }
  std::string MenuHeading(unsigned I) const;
  uint8_t MenuStyle() const { return Bytes[0x00A5]; }
  uint8_t MenuEntryCount() const { return Bytes[0x00A6]; }
  std::string MenuEntry(unsigned I) const;
  uint16_t BankLastLine(unsigned K) const {
    return K >= 1 && K <= 6 ? WordAt(uint16_t(0x099D + 2 * K)) : 0;
  }
  uint16_t StoredLineCount() const { return WordAt(0x09AB); }
  uint16_t LineCount() const { return WordAt(0x09AD); }
  // The offset of line L in its bank, counted from 0; the word in front of entry 1 is
  // LineCount, so there is no entry 0.
  uint16_t LineOffset(unsigned L) const {
    return L >= 1 && L <= MaxLines ? WordAt(uint16_t(0x09AD + 2 * L)) : 0;
  }
  uint8_t SectionCount() const { return Bytes[0x8CEF]; }
  uint16_t SectionStart(unsigned I) const {
    return I >= 1 && I <= SectionSlots ? WordAt(uint16_t(0x8CEE + 2 * I)) : 0;
  }
  bool PhrasesOn() const { return Bytes[0x8E08] != 0; }
  uint8_t InfoLineCount() const { return Bytes[0x8E09]; }
  std::string InfoLine(unsigned I) const;
  uint8_t PageBreakChar() const { return Bytes[0x9059]; }
  bool MenuIsScreen() const { return Bytes[0x905A] != 0; }
  uint8_t MenuScreenLines() const { return Bytes[0x905B]; }

  // The only fields that change in memory.
  void SetSchemeNumber(uint8_t V) { Bytes[0x0002] = V; }
  void SetMenuStyle(uint8_t V) { Bytes[0x00A5] = V; }
  // Cut to the slot's 40 characters.
  void SetMenuEntry(unsigned I, std::string_view Text);

 private:
  uint16_t WordAt(uint16_t Off) const { return uint16_t(Bytes[Off] | (Bytes[Off + 1] << 8)); }
};

}  // namespace store
