// The simulated PC's BIOS as other rooms see it: the BIOS data area at 0040h, read through
// named fields and kept in step with the Pc's VideoHardware by SyncBiosDataArea, and the
// equipment word. InstallBios (platform/pc/pc.h) installs the services themselves.
#pragma once

#include <cstdint>

#include "platform/core/memory.h"
#include "platform/core/profile.h"

namespace platform {

class Pc;

constexpr Segment BiosDataSegment{0x0040};

// Offsets of the BIOS data area fields the services keep.
namespace bda {
constexpr uint16_t EquipmentWord = 0x10;    // word
constexpr uint16_t ShiftFlags = 0x17;       // byte
constexpr uint16_t VideoMode = 0x49;        // byte
constexpr uint16_t Columns = 0x4A;          // word
constexpr uint16_t PageBytes = 0x4C;        // word: bytes of one display page
constexpr uint16_t PageStart = 0x4E;        // word: offset of the active page
constexpr uint16_t CursorPositions = 0x50;  // 8 words: column low, row high
constexpr uint16_t CursorType = 0x60;       // word: end line low, start line high
constexpr uint16_t ActivePage = 0x62;       // byte
constexpr uint16_t CrtcPort = 0x63;         // word: 3B4h or 3D4h
constexpr uint16_t ModeControl = 0x65;      // byte: last mode-control value
constexpr uint16_t RowsMinusOne = 0x84;     // byte
constexpr uint16_t CharHeight = 0x85;       // word: scan lines per character
}  // namespace bda

// Read view of the BIOS data area.
class BiosDataArea {
 public:
  explicit BiosDataArea(const Memory& Mem) : Mem_(Mem) {}

  uint16_t EquipmentWord() const { return Word(bda::EquipmentWord); }
  uint8_t VideoMode() const { return Byte(bda::VideoMode); }
  uint16_t Columns() const { return Word(bda::Columns); }
  uint16_t PageBytes() const { return Word(bda::PageBytes); }
  uint16_t PageStart() const { return Word(bda::PageStart); }
  uint8_t CursorColumn(uint8_t Page) const {
    return Byte(uint16_t(bda::CursorPositions + Page * 2));
  }
  uint8_t CursorRow(uint8_t Page) const {
    return Byte(uint16_t(bda::CursorPositions + Page * 2 + 1));
  }
  uint16_t CursorType() const { return Word(bda::CursorType); }
  uint8_t ActivePage() const { return Byte(bda::ActivePage); }
  uint16_t CrtcPort() const { return Word(bda::CrtcPort); }
  uint8_t ModeControl() const { return Byte(bda::ModeControl); }
  uint8_t RowsMinusOne() const { return Byte(bda::RowsMinusOne); }
  uint16_t CharHeight() const { return Word(bda::CharHeight); }

 private:
  uint8_t Byte(uint16_t Off) const { return Mem_.Byte(FarPtr(BiosDataSegment, Offset(Off))); }
  uint16_t Word(uint16_t Off) const { return Mem_.Word(FarPtr(BiosDataSegment, Offset(Off))); }
  const Memory& Mem_;
};

// Writes the video fields and the equipment word from the Pc's state into the data area.
// The BIOS calls it after every change; code that changes VideoHardware directly calls it
// too.
void SyncBiosDataArea(Pc& M);

// The INT 11h equipment word for a profile: one serial port, one printer port, a maths
// coprocessor, the floppies of FloppyDrives (A and B), and the initial video mode in bits
// 4 and 5 (0 EGA or VGA, 2 colour 80x25, 3 monochrome 80x25).
uint16_t EquipmentWordOf(const MachineProfile& Profile);

// How long INT 28h lets the front end wait for a key when none is buffered: without a
// limit, since the program calls it only when it has nothing to do until a key comes
// (automatic scrolling and timed messages pause instead). A key-waiting loop then sleeps
// in the front end until a key, a resize or a signal, and a reader at rest never wakes.
constexpr int IdleWaitMs = -1;

}  // namespace platform
