// DOS error codes, as INT 21h returns them in AX with the carry flag set. The host-level
// methods of the DOS services return the same codes; 0 means success.
#pragma once

#include <cstdint>

namespace platform::DosError {

constexpr uint16_t None = 0;
constexpr uint16_t InvalidFunction = 1;
constexpr uint16_t FileNotFound = 2;
constexpr uint16_t PathNotFound = 3;
constexpr uint16_t TooManyOpenFiles = 4;
constexpr uint16_t AccessDenied = 5;
constexpr uint16_t InvalidHandle = 6;
constexpr uint16_t MemoryBlocksDestroyed = 7;
constexpr uint16_t NotEnoughMemory = 8;
constexpr uint16_t InvalidBlock = 9;
constexpr uint16_t BadFormat = 11;
constexpr uint16_t InvalidAccessCode = 12;
constexpr uint16_t InvalidDrive = 15;
constexpr uint16_t NoMoreFiles = 18;
constexpr uint16_t FileExists = 80;
// The critical errors a device or drive reports (DOS adds 19 to the driver's status).
constexpr uint16_t WriteProtect = 19;
constexpr uint16_t DriveNotReady = 21;
constexpr uint16_t WriteFault = 29;
constexpr uint16_t ReadFault = 30;
constexpr uint16_t LastCritical = 31;  // general failure

}  // namespace platform::DosError
