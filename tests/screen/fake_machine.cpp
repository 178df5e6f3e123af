/*
 * Gives screen code a machine whose video BIOS, equipment call, idle call and display ports are
 * answered by small handlers. The handlers take their answers from one FakeState and record there
 * what they were asked, so tests can check both the results and the calls made. Being plain
 * functions, they reach that state through a file-wide pointer, which the constructor sets and the
 * destructor clears. The remaining methods start the screen modules and read or paint cells
 * straight in memory, without going through the code under test.
 */
#include "fake_machine.h"

#include <algorithm>

#include "platform/text/cp437.h"

namespace screen::test {

namespace {

using platform::Column;
using platform::Row;

// Shared by all handlers, so only one FakeMachine may be alive at a time: a second would take over
// the first one's calls, and destroying either clears the pointer.
FakeState* Active = nullptr;

void FakeVideoBios(platform::Pc& M, platform::Registers& R) {
  FakeState& F = *Active;
  F.VideoCalls.push_back({R.AX, R.BX, R.CX});
  auto& V = M.Video;
  switch (R.AH()) {
    case 0x01:
      V.CursorStart = R.CH();
      V.CursorEnd = R.CL();
      break;
    case 0x02:
      // The mask keeps the page within 0 to 7.
      V.Cursor[R.BH() & 7] = {R.DL(), R.DH()};
      break;
    case 0x03:
      R.SetDL(V.Cursor[R.BH() & 7].Column);
      R.SetDH(V.Cursor[R.BH() & 7].Row);
      R.SetCH(V.CursorStart);
      R.SetCL(V.CursorEnd);
      break;
    case 0x0F:
      R.SetAL(F.Row.Mode);
      R.SetAH(80);
      R.SetBH(V.ActivePage);
      break;
    case 0x10:
      if (R.AL() == 0x03) V.BlinkEnabled = R.BL() != 0;
      break;
    case 0x12:
      // An adapter without the feature leaves the registers as they came, which is how a caller
      // tells that the call is not supported.
      if (R.BL() == 0x10 && F.Row.EgaInfo) {
        R.SetBH(F.Row.EgaMonitor);
        R.SetBL(0x03);
        R.CX = 0x0009;
      } else if (R.BL() == 0x32 && F.Row.Addressing) {
        R.SetAL(0x12);
      }
      break;
    case 0x1A:
      if (R.AL() == 0x00 && F.Row.CombinationCode >= 0) {
        R.SetAL(0x1A);
        R.SetBL(uint8_t(F.Row.CombinationCode));
        R.SetBH(0);
      }
      break;
    case 0x1C:
      if (F.Row.StateSize) R.SetAL(0x1C);
      break;
    default:
      break;
  }
}

void FakeEquipment(platform::Pc&, platform::Registers& R) {
  R.AX = Active->Row.Equipment;
}

void FakeIdle(platform::Pc&, platform::Registers&) {
  Active->IdleCalls += 1;
}

uint8_t FakeStatus(platform::Pc& M, uint16_t) {
  FakeState& F = *Active;
  F.InterruptsAtRead.push_back(M.InterruptsEnabled);
  F.WatchedAtRead.push_back(M.Mem.Byte(F.Watched));
  // Once the sequence is used up its last value repeats: after {A, B} a third read gives B again.
  // The sequence must not be empty, since size() - 1 would wrap.
  size_t I = std::min(F.StatusReads, F.Status.size() - 1);
  F.StatusReads += 1;
  // A wait that never ends would hang the test; end it and let the counts fail.
  if (F.StatusReads > F.Status.size() + 1000) return 0x09;
  return F.Status[I];
}

void FakeModeControl(platform::Pc&, uint16_t, uint8_t Value) {
  Active->ModeControlWrites.push_back(Value);
}

}  // namespace

FakeMachine::FakeMachine(DisplayRow Row) {
  // The state and the pointer are set before the machine and Screen are built, so any handler
  // called from then on finds its answers.
  Fake.Row = Row;
  Active = &Fake;
  platform::MachineProfile Profile;
  M = std::make_unique<platform::Pc>(Front, Profile);
  M->Video.Mode = Row.Mode;
  M->SetInterruptHandler(0x10, FakeVideoBios);
  M->SetInterruptHandler(0x11, FakeEquipment);
  M->SetInterruptHandler(0x28, FakeIdle);
  M->SetPortHandlers(0x3DA, FakeStatus, nullptr);
  M->SetPortHandlers(0x3D8, nullptr, FakeModeControl);
  S = std::make_unique<screen::Screen>(*M);
}

FakeMachine::~FakeMachine() {
  Active = nullptr;
}

void FakeMachine::InitScreen() {
  ScreenInit(*S);
  WindowInit(*S);
  InputInit(*S);
}

void FakeMachine::LoadProgram() {
  platform::ProgramImage Image;
  Image.ProgramPath = "C:\\QUIRE.EXE";
  M->Program.Load(Image);
}

// Also restarts the counts and records, so reads made earlier, such as during InitScreen, do not
// enter a test's totals.
void FakeMachine::SetStatusSequence(std::vector<uint8_t> Values) {
  Fake.Status = std::move(Values);
  Fake.StatusReads = 0;
  Fake.InterruptsAtRead.clear();
  Fake.WatchedAtRead.clear();
}

std::string FakeMachine::Text(int X, int Y, int Count) const {
  std::string Codes;
  for (int I = 0; I < Count; ++I) {
    // Steps by two to skip the attributes. The codes become UTF-8, so the result can have more
    // bytes than Count.
    Codes += char(M->Mem.Byte(CellAddress(*S, Column(X), Row(Y)) + uint16_t(I * 2)));
  }
  return platform::Cp437ToUtf8(Codes);
}

uint8_t FakeMachine::Char(int X, int Y) const {
  return M->Mem.Byte(CellAddress(*S, Column(X), Row(Y)));
}

uint8_t FakeMachine::Attr(int X, int Y) const {
  return M->Mem.Byte(CellAddress(*S, Column(X), Row(Y)) + 1);
}

std::vector<uint8_t> FakeMachine::Cells() const {
  std::vector<uint8_t> Out(80 * 25 * 2);
  M->Mem.Read(CellAddress(*S, Column(1), Row(1)), Out.data(), Out.size());
  return Out;
}

void FakeMachine::PaintPattern() {
  for (int I = 0; I < 80 * 25; ++I) {
    platform::FarPtr Cell = CellAddress(*S, Column(1), Row(1)) + uint16_t(I * 2);
    // Characters repeat every 75 cells and attributes every 251. The two have no common factor, so
    // no character and attribute pair occurs twice in the 2000 cells, and a misplaced cell shows.
    M->Mem.SetByte(Cell, uint8_t('0' + I % 75));
    M->Mem.SetByte(Cell + 1, uint8_t(I % 251));
  }
}

}  // namespace screen::test
