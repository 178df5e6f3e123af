// Keeps the BIOS data area in step with VideoHardware and builds the equipment word.
#include <cctype>

#include "platform/bios/adapter.h"
#include "platform/bios/bios.h"
#include "platform/pc/pc.h"
#include "platform/text/ascii.h"

namespace platform {

namespace {

void PutByte(Memory& Mem, uint16_t Off, uint8_t V) {
  Mem.SetByte(FarPtr(BiosDataSegment, Offset(Off)), V);
}
void PutWord(Memory& Mem, uint16_t Off, uint16_t V) {
  Mem.SetWord(FarPtr(BiosDataSegment, Offset(Off)), V);
}

// The 8x8 flag is tested before the adapter family, so an EGA or VGA showing 43 or 50 rows reports
// 8 scan lines, not its usual 14 or 16.
uint8_t CharHeightOf(const AdapterTraits& T, const VideoHardware& V) {
  if (V.Font8x8) return 8;
  switch (T.Family) {
    case AdapterFamily::Vga:
      return 16;
    case AdapterFamily::Ega:
    case AdapterFamily::Mda:
      return 14;
    case AdapterFamily::Mcga:
      return 16;
    case AdapterFamily::Cga:
      return 8;
  }
  return 16;
}

}  // namespace

void SyncBiosDataArea(Pc& M) {
  const VideoHardware& V = M.Video;
  const AdapterTraits& T = TraitsOf(M.Profile.Display);
  Memory& Mem = M.Mem;
  uint8_t Columns = ColumnsOfMode(V.Mode);
  // Page sizes are rounded up to a power of two kilobytes, as the BIOS keeps them.
  uint32_t Bytes = uint32_t(Columns) * 2 * V.Rows;
  // 2 KiB is the smallest page: 40x25 needs 2,000 bytes and stays at 800h, 80x25 needs 4,000 and
  // gives 1000h, 80x50 needs 8,000 and gives 2000h.
  uint16_t PageBytes = 0x800;
  while (PageBytes < Bytes) PageBytes = uint16_t(PageBytes * 2);

  PutWord(Mem, bda::EquipmentWord, EquipmentWordOf(M.Profile));
  PutByte(Mem, bda::VideoMode, V.Mode);
  PutWord(Mem, bda::Columns, Columns);
  PutWord(Mem, bda::PageBytes, PageBytes);
  PutWord(Mem, bda::PageStart, uint16_t(PageBytes * V.ActivePage));
  // The area has room for eight pages, 50h to 5Fh; a ninth entry would run into the cursor type at
  // 60h.
  for (uint8_t Page = 0; Page < V.Cursor.size(); ++Page) {
    PutByte(Mem, uint16_t(bda::CursorPositions + Page * 2), V.Cursor[Page].Column);
    PutByte(Mem, uint16_t(bda::CursorPositions + Page * 2 + 1), V.Cursor[Page].Row);
  }
  PutWord(Mem, bda::CursorType, uint16_t(V.CursorStart << 8 | V.CursorEnd));
  PutByte(Mem, bda::ActivePage, V.ActivePage);
  PutWord(Mem, bda::CrtcPort, T.CrtcPort());
  uint8_t Control = V.CgaModeControl;
  // Bit 5 is taken from BlinkEnabled because INT 10h 1003h changes that flag without touching
  // CgaModeControl, and on an EGA or VGA a port write changes CgaModeControl alone.
  Control = uint8_t(V.BlinkEnabled ? (Control | 0x20) : (Control & ~0x20));
  PutByte(Mem, bda::ModeControl, Control);
  PutByte(Mem, bda::RowsMinusOne, uint8_t(V.Rows - 1));
  PutWord(Mem, bda::CharHeight, CharHeightOf(T, V));
}

uint16_t EquipmentWordOf(const MachineProfile& Profile) {
  const AdapterTraits& T = TraitsOf(Profile.Display);
  bool HasA = false, HasB = false;
  // Flags rather than a counter, so repeated letters and either case count once: "aAb" gives two
  // drives.
  for (char C : Profile.FloppyDrives) {
    char U = UpperAscii(C);
    HasA = HasA || U == 'A';
    HasB = HasB || U == 'B';
  }
  int Floppies = int(HasA) + int(HasB);
  uint16_t Word = 0x0002;  // maths coprocessor
  Word |= 1u << 9;         // one serial port
  Word |= 1u << 14;        // one printer port
  // Bits 6 and 7 hold the count less one, so bit 0 is what tells one drive from none; two drives
  // add 41h.
  if (Floppies > 0) Word = uint16_t(Word | 0x0001 | (Floppies - 1) << 6);
  uint16_t Video = 0;
  // This reads the adapter's own start mode, so a StartMode set in the profile does not alter the
  // word. A CGA with drives A and B gives 4263h.
  if (!T.HasEgaBios()) Video = T.StartMode == 7 ? 3 : 2;
  return uint16_t(Word | Video << 4);
}

}  // namespace platform
