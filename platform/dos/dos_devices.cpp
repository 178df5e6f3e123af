// The character devices. CON writes go to the console driver, never to the host terminal's
// byte stream (the full-screen front end owns it); CON reads are keys, a line at a time with
// echo unless the handle is in raw mode. PRN and LPT1 go to the printer output.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/core/pc.h"
#include "platform/dos/dos.h"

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
      return Printer_ ? Printer_(M_, From, Count, Done) : WriteHostPrinter(From, Count, Done);
    case DosDevice::Null:
    case DosDevice::Aux:
    case DosDevice::ExpandedMemory:
      Done = Count;
      return DosError::None;
  }
  return DosError::None;
}

uint16_t Dos::WriteHostPrinter(const uint8_t* Bytes, uint16_t Count, uint16_t& Written) {
  Written = 0;
  const std::string& Target = M_.Profile.PrinterTarget;
  if (Target.empty()) return DosError::WriteFault;  // no printer: not ready
  if (PrinterFd_ < 0) {
    PrinterFd_ = ::open(Target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (PrinterFd_ < 0) return DosError::WriteFault;
  }
  while (Written < Count) {
    ssize_t N = ::write(PrinterFd_, Bytes + Written, Count - Written);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) return DosError::WriteFault;
    Written = uint16_t(Written + N);
  }
  return DosError::None;
}

}  // namespace platform
