// An entry of the system file table: an open disk file (a host descriptor and the DOS file
// position) or a character device. Handles of the job file table point at entries;
// duplicated handles share one, and with it the position.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

enum class DosDevice : uint8_t {
  Console,         // CON: keyboard in, console driver out
  Null,            // NUL
  Aux,             // AUX and COM1 to COM4: no serial port, behaves as NUL
  Printer,         // PRN and LPT1
  NoPrinter,       // LPT2 and LPT3: no port, behaves as NUL
  Clock,           // CLOCK$: reads at end, writes (a time to set) dropped
  ExpandedMemory,  // EMMXXXX0, present when the profile has expanded memory
};

struct OpenFile {
  bool InUse = false;
  std::optional<DosDevice> Device;  // none: a disk file
  int Fd = -1;
  uint8_t Access = 0;  // DosAccess
  uint8_t Drive = 0;   // 0 = A:
  uint32_t Position = 0;
  bool Written = false;
  bool Raw = false;            // devices: IOCTL raw mode
  bool PrinterOpened = false;  // PRN and LPT1: holds one open of the printer
  uint16_t Users = 0;          // handles that refer to the entry
};

}  // namespace platform
