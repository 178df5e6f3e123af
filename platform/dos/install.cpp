// INT 21h: one table of small named handlers by function number (AH). A function without
// a handler leaves every register as it was.
#include <array>

#include "platform/dos/dos_low_memory.h"
#include "platform/dos/int21_handlers.h"
#include "platform/pc/pc.h"

namespace platform {
namespace {

struct Function {
  uint8_t Ah;
  InterruptHandler Handler;
};

// The order of rows does not matter, because BuildTable places each by its number. A number listed
// twice would keep the later handler.
constexpr Function Functions[] = {
    {0x0E, Int21SelectDrive},     {0x19, Int21CurrentDrive},     {0x2A, Int21GetDate},
    {0x2C, Int21GetTime},         {0x30, Int21GetVersion},       {0x3B, Int21ChangeDirectory},
    {0x3C, Int21CreateFile},      {0x3D, Int21OpenFile},         {0x3E, Int21CloseFile},
    {0x3F, Int21ReadFile},        {0x40, Int21WriteFile},        {0x41, Int21DeleteFile},
    {0x42, Int21SeekFile},        {0x43, Int21Attributes},       {0x44, Int21DeviceIoctl},
    {0x45, Int21DuplicateHandle}, {0x47, Int21CurrentDirectory}, {0x4C, Int21Terminate},
    {0x1A, Int21SetTransferArea}, {0x1B, Int21DefaultDriveInfo}, {0x1C, Int21DriveInfo},
    {0x25, Int21SetVector},       {0x29, Int21ParseFileName},    {0x2F, Int21GetTransferArea},
    {0x35, Int21GetVector},       {0x36, Int21FreeSpace},        {0x48, Int21AllocateMemory},
    {0x49, Int21FreeMemory},      {0x4A, Int21ResizeMemory},     {0x4B, Int21Exec},
    {0x4D, Int21ReturnCode},      {0x4E, Int21FindFirst},        {0x4F, Int21FindNext},
    {0x5B, Int21CreateNewFile},
};

// Spreads the short list over all 256 values of AH at compile time. Numbers not listed keep a null
// handler, which Int21 tests for.
constexpr std::array<InterruptHandler, 256> BuildTable() {
  std::array<InterruptHandler, 256> Table{};
  for (const Function& F : Functions) Table[F.Ah] = F.Handler;
  return Table;
}

constexpr std::array<InterruptHandler, 256> Table = BuildTable();

// AH is a byte, so the index cannot leave the table. The handler reads its arguments from R and
// leaves its answer there.
void Int21(Pc& M, Registers& R) {
  if (InterruptHandler H = Table[R.AH()]) H(M, R);
}

}  // namespace

// Two separate things are installed: the host handler that does the work, and the vectors in
// simulated memory that programs can read.
void InstallDos(Pc& M) {
  M.SetInterruptHandler(0x21, Int21);
  InstallDosLowMemory(M);
}

}  // namespace platform
