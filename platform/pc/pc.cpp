/*
 * Ties the machine's parts together: interrupts and port accesses are dispatched through tables of
 * handlers, and the screen and keys pass between simulated hardware state and the front end. Keys
 * are fetched only when the buffer is empty, and that same wait is where a closed front end or a
 * request to end is noticed. Both leave by an exception, so callers of the key wait must expect
 * not to get control back.
 */
#include "platform/pc/pc.h"

namespace platform {

Pc::Pc(FrontEnd& FrontEndRef, MachineProfile ProfileValue)
    : Profile(std::move(ProfileValue)),
      Front(FrontEndRef),
      Program(*this),
      DosServices(*this),
      Rt(*this),
      Console(*this),
      EmsServices(*this),
      Lpt1(*this) {
  // Runs in the body because the handler and port tables are the last members to be constructed.
  InstallBios(*this);
  InstallDos(*this);
  InstallEms(*this);
}

void Pc::Interrupt(uint8_t Vector, Registers& R) {
  // A vector without a handler does nothing and leaves the registers as they were.
  if (InterruptHandler H = Handlers_[Vector]) H(*this, R);
}

void Pc::SetInterruptHandler(uint8_t Vector, InterruptHandler Handler) {
  Handlers_[Vector] = Handler;
}

uint8_t Pc::PortIn(uint16_t Port) {
  auto It = Ports_.find(Port);
  if (It == Ports_.end() || It->second.first == nullptr) return 0xFF;  // open bus
  return It->second.first(*this, Port);
}

void Pc::PortOut(uint16_t Port, uint8_t Value) {
  auto It = Ports_.find(Port);
  if (It != Ports_.end() && It->second.second != nullptr) It->second.second(*this, Port, Value);
}

void Pc::SetPortHandlers(uint16_t Port, PortReader Reader, PortWriter Writer) {
  // Replaces both directions at once; a null reader makes reads give FFh, a null writer makes
  // writes vanish.
  Ports_[Port] = {Reader, Writer};
}

Segment Pc::VideoSegment() const {
  return Video.Mode == 7 ? MonoVideoSegment : ColourVideoSegment;
}

ScreenImage Pc::Screen() const {
  ScreenImage Image;
  Image.Cells = Mem.At(FarPtr(VideoSegment(), Offset(0)).Linear());
  Image.Rows = Video.Rows;
  const auto& C = Video.Cursor[Video.ActivePage];
  Image.CursorColumn = C.Column;
  Image.CursorRow = C.Row;
  // Hidden by bit 5 or by a start line below the end line: 6 to 7 shows, 7 to 6 does not.
  Image.CursorVisible =
      (Video.CursorStart & 0x20) == 0 && (Video.CursorStart & 0x1F) <= (Video.CursorEnd & 0x1F);
  Image.BrightBackgrounds = !Video.BlinkEnabled;
  Image.Monochrome = Video.Mode == 7 || Profile.Display == DisplayProfile::Mda;
  return Image;
}

void Pc::Present() {
  Front.Present(Screen());
}

namespace {

// A pasted character the line being typed can take: no control character, no extended key.
bool PrintablePasted(uint16_t Word) {
  const uint8_t Char = uint8_t(Word & 0xFF);
  // E0h is refused only with a scan code: 4BE0h is an extended key, 00E0h a character.
  return Char >= 0x20 && Char != 0x7F && !(Char == 0xE0 && (Word >> 8) != 0);
}

}  // namespace

bool Pc::FillKeyboard(int TimeoutMs) {
  if (!Keyboard.Words.empty()) return true;
  for (;;) {
    uint16_t Word = 0;
    switch (Front.NextKey(TimeoutMs, Word)) {
      case KeyResult::Key:
        // The break key is both flagged and queued, so a waiting reader wakes up.
        if (Word == BreakKeyWord) Keyboard.BreakPending = true;
        Keyboard.Words.push_back(Word);
        return true;
      case KeyResult::Pasted:
        // A dropped character starts a new wait with the full TimeoutMs.
        if (!Keyboard.TakesPastedText || !PrintablePasted(Word)) continue;
        Keyboard.Words.push_back(Word);
        return true;
      case KeyResult::Timeout:
        return false;
      case KeyResult::Closed:
        // No break is needed here or below, as neither call returns.
        EndProcess(0xFF, Front.ClosedReason());
      case KeyResult::EndRequested:
        EndOnRequest(Front.EndRequestCode());
    }
  }
}

void Pc::EndOnRequest(uint8_t ExitCode) {
  Keyboard.Words.clear();
  Keyboard.BreakPending = false;
  // H is a copy, so clearing the member does not destroy the handler while it runs.
  if (EndRequestHandler H = EndRequestProc) {
    EndRequestProc = nullptr;  // asked once; a key wait inside it ends at once
    H(*this, ExitCode);
  }
  // Reached only without a handler or when it returned; one that ends the process unwinds past
  // this.
  Rt.Halt(ExitCode);
}

void Pc::EndProcess(uint8_t ExitCode, EndReason Reason) {
  // RunProcess catches this; a catch-all on the way would swallow the program's end.
  throw ProcessEnd{ExitCode, Reason};
}

}  // namespace platform
