// The character devices. CON writes go to the console driver, never to the host terminal's
// byte stream (the full-screen front end owns it); CON reads are keys, a line at a time with
// echo unless the handle is in raw mode. PRN and LPT1 write to the printer, which an open
// handle holds open from its first write on (the printer is built after the DOS services).
// The ports that are not there (AUX, COM1 to COM4, LPT2, LPT3) and CLOCK$ take writes as
// NUL does.
#include <algorithm>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/pc/pc.h"

namespace platform {
namespace {

constexpr uint8_t Backspace = 0x08;
constexpr uint8_t CarriageReturn = 0x0D;
constexpr size_t LineLimit = 127;  // as the DOS line input keeps

}  // namespace

uint16_t Dos::ReadDevice(OpenFile& F, uint8_t* To, uint16_t Count, uint16_t& Done) {
  if (*F.Device != DosDevice::Console) return DosError::None;  // the others are at end
  if (F.Raw) {
    while (Done < Count) To[Done++] = M_.Console.ReadKey();
    return DosError::None;
  }
  return ReadConsoleLine(To, Count, Done);
}

uint16_t Dos::ReadConsoleLine(uint8_t* To, uint16_t Count, uint16_t& Done) {
  if (ConsoleLine_.empty()) {
    std::string Line;
    for (;;) {
      uint8_t Key = M_.Console.ReadKey();
      if (Key == 0) {
        M_.Console.ReadKey();  // an extended key has no place in a line
        continue;
      }
      if (Key == CarriageReturn) break;
      if (Key == Backspace) {
        if (!Line.empty()) {
          Line.pop_back();
          M_.Console.Write("\b \b");
        }
        continue;
      }
      if (Line.size() >= LineLimit) continue;
      Line += char(Key);
      M_.Console.Write(std::string_view(&Line.back(), 1));
    }
    M_.Console.Write("\r\n");
    ConsoleLine_ = Line + "\r\n";
  }
  Done = uint16_t(std::min<size_t>(Count, ConsoleLine_.size()));
  std::copy_n(ConsoleLine_.begin(), Done, To);
  ConsoleLine_.erase(0, Done);
  return DosError::None;
}

uint16_t Dos::WriteDevice(OpenFile& F, const uint8_t* From, uint16_t Count, uint16_t& Done) {
  switch (*F.Device) {
    case DosDevice::Console:
      M_.Console.Write(std::string_view(reinterpret_cast<const char*>(From), Count));
      Done = Count;
      return DosError::None;
    case DosDevice::Printer:
      return WritePrinter(F, From, Count, Done);
    case DosDevice::Null:
    case DosDevice::Aux:
    case DosDevice::NoPrinter:
    case DosDevice::Clock:
    case DosDevice::ExpandedMemory:
      Done = Count;
      return DosError::None;
  }
  return DosError::None;
}

uint16_t Dos::WritePrinter(OpenFile& F, const uint8_t* Bytes, uint16_t Count, uint16_t& Done) {
  if (!F.PrinterOpened) F.PrinterOpened = M_.Lpt1.Open();
  // A printer that is off, or whose target fails, is a device write fault.
  if (!F.PrinterOpened || !M_.Lpt1.Write(Bytes, Count)) return DosError::WriteFault;
  Done = Count;
  return DosError::None;
}

}  // namespace platform
