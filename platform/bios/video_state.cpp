// Power-on video state and mode sets; the only writers of whole-mode VideoHardware state.
#include "platform/bios/video_state.h"

#include "platform/bios/adapter.h"
#include "platform/bios/bios.h"
#include "platform/pc/pc.h"

namespace platform {

namespace {

// 16 KiB covers every text page the modes can show (50 rows take 8,000 bytes).
constexpr uint32_t ClearedBytes = 0x4000;

// Spaces on light grey, written straight into the buffer: the two video segments end
// well below 1 MiB, and power-on blanks 64 KiB of them.
void BlankVideoMemory(Memory& Mem, Segment Seg, uint32_t Bytes) {
  uint8_t* Cells = Mem.At(FarPtr(Seg, Offset(0)).Linear());
  for (uint32_t Off = 0; Off < Bytes; Off += 2) {
    Cells[Off] = ' ';
    Cells[Off + 1] = 0x07;
  }
}

void SetModeFields(Pc& M, uint8_t Mode) {
  VideoHardware& V = M.Video;
  V.Mode = Mode;
  V.Rows = 25;
  V.Font8x8 = false;
  V.ActivePage = 0;
  V.Cursor.fill({});
  V.CursorStart = Mode == 7 ? 0x0B : 0x06;
  V.CursorEnd = Mode == 7 ? 0x0C : 0x07;
  V.BlinkEnabled = true;
  V.CgaModeControl = ModeControlOfMode(Mode);
}

}  // namespace

void ResetVideo(Pc& M) {
  const AdapterTraits& T = TraitsOf(M.Profile.Display);
  uint8_t Mode = M.Profile.StartMode != 0 ? M.Profile.StartMode : T.StartMode;
  SetModeFields(M, Mode);
  // Rows the adapter cannot show in this mode fall back to 25.
  uint8_t Rows = M.Profile.StartRows;
  bool Text = Mode <= 3 || Mode == 7;
  if (Text && Rows != 25 && T.SupportsStartRows(Rows)) {
    M.Video.Rows = Rows;
    M.Video.Font8x8 = true;
  }
  M.Video.StatusReads = 0;
  BlankVideoMemory(M.Mem, MonoVideoSegment, 0x8000);
  BlankVideoMemory(M.Mem, ColourVideoSegment, 0x8000);
  SyncBiosDataArea(M);
}

void EnterMode(Pc& M, uint8_t Mode, bool Clear) {
  SetModeFields(M, Mode);
  if (Clear) BlankVideoMemory(M.Mem, M.VideoSegment(), ClearedBytes);
  SyncBiosDataArea(M);
}

}  // namespace platform
