// Display probes through INT 10h and INT 11h. A BIOS that does not know a function leaves
// the registers as they were, and each probe reads exactly that as absence.
#include "screen/display.h"

#include "platform/pc/pc.h"

namespace screen {

namespace {

constexpr uint8_t VideoBios = 0x10;
constexpr uint8_t EquipmentList = 0x11;

// Works on its own copy of the registers, so a probe must read its answer from the returned set;
// the caller's request stays unchanged.
platform::Registers CallVideo(Screen& S, platform::Registers R) {
  S.Machine->Interrupt(VideoBios, R);
  return R;
}

DisplayType FromCombinationCode(uint8_t Code) {
  switch (Code) {
    case 0x00:
      return DisplayType::NoDisplay;
    case 0x01:
      return DisplayType::MdaDisplay;
    case 0x04:
      return DisplayType::EgaColourDisplay;
    case 0x05:
      return DisplayType::EgaMonoDisplay;
    case 0x07:
      return DisplayType::VgaMonoDisplay;
    case 0x08:
      return DisplayType::VgaColourDisplay;
    case 0x0A:
    case 0x0C:
      return DisplayType::McgaColourDisplay;
    case 0x0B:
      return DisplayType::McgaMonoDisplay;
    // Code 0x02, the CGA itself, arrives here together with the codes that have no case.
    default:
      return DisplayType::CgaDisplay;
  }
}

}  // namespace

void ScreenInit(Screen& S) {
  DetectVideoSegment(S);
}

void DetectVideoSegment(Screen& S) {
  if (GetVideoMode(S) == 7) {
    S.VideoSegment = platform::MonoVideoSegment;
    S.RetraceWait = false;
  } else {
    S.VideoSegment = platform::ColourVideoSegment;
    // Only an older colour adapter shows snow when the processor touches its memory during
    // display, so an EGA or VGA goes without the slow wait.
    S.RetraceWait = !HasEgaOrVga(S);
  }
  // This must follow the branch above, since it copies the segment just chosen.
  S.TargetSegment = S.VideoSegment;
  S.TargetOffset = platform::Offset(0);
}

uint8_t GetVideoMode(Screen& S) {
  platform::Registers R;
  R.AX = 0x0F00;
  return CallVideo(S, R).AL();
}

uint8_t QueryVideoMode(Screen& S) {
  return GetVideoMode(S);
}

DisplayType GetDisplayType(Screen& S) {
  platform::Registers R;
  R.AX = 0x1A00;
  R = CallVideo(S, R);
  // Newest BIOS first: a VGA-level one confirms the function by returning 0x1A in AL, and BL then
  // holds the active display's code. Otherwise the EGA probe follows, and last the equipment list.
  if (R.AL() == 0x1A) return FromCombinationCode(R.BL());

  platform::Registers Info;
  Info.SetAH(0x12);
  Info.BX = 0x0010;
  Info = CallVideo(S, Info);
  // An EGA BIOS overwrites BX with its monitor type and memory size, so an unchanged 0x0010 means
  // there is none.
  if (Info.BX == 0x0010) {
    platform::Registers Equipment;
    S.Machine->Interrupt(EquipmentList, Equipment);
    // Bits 4 and 5 give the initial video mode: AL = 0x30 yields 3, monochrome text.
    bool MonoText = ((Equipment.AL() & 0x30) >> 4) == 3;
    return MonoText ? DisplayType::MdaDisplay : DisplayType::CgaDisplay;
  }
  return Info.BH() == 0 ? DisplayType::EgaColourDisplay : DisplayType::EgaMonoDisplay;
}

bool IsColourDisplay(Screen& S) {
  switch (GetDisplayType(S)) {
    case DisplayType::MdaDisplay:
    case DisplayType::McgaMonoDisplay:
    case DisplayType::EgaMonoDisplay:
    case DisplayType::VgaMonoDisplay:
      return false;
    default:
      // Mode 2 is 80-column text with the colour signal off, so a colour adapter in it still
      // counts as not colour.
      return QueryVideoMode(S) != 2;
  }
}

bool HasEgaOrVga(Screen& S) {
  platform::Registers StateSize;
  StateSize.AX = 0x1C00;
  StateSize.CX = 0x0007;
  if (CallVideo(S, StateSize).AL() == 0x1C) return true;

  platform::Registers Addressing;
  Addressing.AX = 0x1200;
  Addressing.SetBL(0x32);
  if (CallVideo(S, Addressing).AL() == 0x12) return true;

  platform::Registers Info;
  Info.SetAH(0x12);
  Info.SetBL(0x10);
  // 0xFFFF is a marker: an EGA BIOS returns its feature bits and switch settings in CX, so any
  // change proves that it answered.
  Info.CX = 0xFFFF;
  return CallVideo(S, Info).CX != 0xFFFF;
}

}  // namespace screen
