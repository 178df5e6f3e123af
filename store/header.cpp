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

// The base lies one 41-byte slot (length byte plus 40 characters) before the array, so heading 1
// is at 002Ah and heading 3 at 007Ch.
uint16_t MenuHeadingField(unsigned I) {
  return uint16_t(0x0001 + 41 * I);
}
uint16_t MenuEntryField(unsigned I) {
  return uint16_t(0x007E + 41 * I);
}
uint16_t InfoLineField(unsigned I) {
  return uint16_t(0x8DCF + 59 * I);
}

}  // namespace

CustomColourSet HeaderView::CustomColours() const {
  const uint8_t* C = Bytes + 0x0003;
  // The order must match the members of CustomColourSet, from Bar at 0003h to Underline at 0007h.
  return {C[0], C[1], C[2], C[3], C[4]};
}

std::string HeaderView::Title() const {
  return ReadString(Bytes + 0x000A, TitleCapacity);
}

std::string HeaderView::MenuHeading(unsigned I) const {
  if (I < 1 || I > MenuHeadingSlots) return {};
  return ReadString(Bytes + MenuHeadingField(I), MenuHeadingCapacity);
}

std::string HeaderView::MenuEntry(unsigned I) const {
  // Index 0 would give 007Eh, inside the slot of heading 3, so the range is checked first.
  if (I < 1 || I > MenuEntrySlots) return {};
  return ReadString(Bytes + MenuEntryField(I), MenuEntryCapacity);
}

std::string HeaderView::InfoLine(unsigned I) const {
  if (I < 1 || I > InfoLineSlots) return {};
  return ReadString(Bytes + InfoLineField(I), InfoLineCapacity);
}

// Changes the text only; MenuEntryCount stays as it was.
void HeaderView::SetMenuEntry(unsigned I, std::string_view Text) {
  if (I < 1 || I > MenuEntrySlots) return;
  WriteString(Bytes + MenuEntryField(I), MenuEntryCapacity, Text);
}

}  // namespace store
