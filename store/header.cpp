// String fields of the header: a length byte and a fixed slot. A length beyond the slot's
// capacity (a damaged book) reads as the full slot, never past it.
#include "store/header.h"

#include <algorithm>

namespace store {

namespace {

std::string ReadString(const uint8_t* Field, uint8_t Capacity) {
  uint8_t Length = std::min(Field[0], Capacity);
  return std::string(reinterpret_cast<const char*>(Field + 1), Length);
}

void WriteString(uint8_t* Field, uint8_t Capacity, std::string_view Text) {
  size_t Length = std::min<size_t>(Text.size(), Capacity);
  Field[0] = uint8_t(Length);
  // Bytes behind a shorter text keep their old contents; the length byte keeps ReadString from
  // returning them.
  std::copy_n(Text.data(), Length, Field + 1);
}

}  // namespace

CustomColourSet HeaderView::CustomColours() const {
  const uint8_t* C = Bytes + manuscript::CustomColours;
  return {C[0], C[1], C[2], C[3], C[4]};
}

std::string HeaderView::Title() const {
  return ReadString(Bytes + manuscript::Title, manuscript::TitleCapacity);
}

std::string HeaderView::MenuHeading(unsigned I) const {
  if (I < 1 || I > manuscript::MenuHeadingSlots) return {};
  return ReadString(Bytes + manuscript::MenuHeading(I), manuscript::MenuHeadingCapacity);
}

std::string HeaderView::MenuEntry(unsigned I) const {
  if (I < 1 || I > manuscript::MenuEntrySlots) return {};
  return ReadString(Bytes + manuscript::MenuEntry(I), manuscript::MenuEntryCapacity);
}

std::string HeaderView::InfoLine(unsigned I) const {
  if (I < 1 || I > manuscript::InfoLineSlots) return {};
  return ReadString(Bytes + manuscript::InfoLine(I), manuscript::InfoLineCapacity);
}

void HeaderView::SetMenuEntry(unsigned I, std::string_view Text) {
  if (I < 1 || I > manuscript::MenuEntrySlots) return;
  WriteString(Bytes + manuscript::MenuEntry(I), manuscript::MenuEntryCapacity, Text);
}

}  // namespace store
