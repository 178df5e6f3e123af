/*
 * Translates between DOS attribute bits and what the host keeps for a file: its type and mode
 * bits, and one byte in an extended attribute. Reading and writing share the attribute's name and
 * mask, so the hidden and system bits that are stored are the ones read back.
 */
#include "platform/dos/host_attributes.h"

#include <sys/xattr.h>

#include "platform/dos/dos.h"

namespace platform {
namespace {

constexpr const char* AttributeName = "user.dos.attributes";
constexpr uint16_t KeptInXattr = DosAttr::Hidden | DosAttr::System;

}  // namespace

uint16_t HostAttributes(const std::string& HostPath, const struct stat& St) {
  uint16_t A = S_ISDIR(St.st_mode) ? DosAttr::Directory : DosAttr::Archive;
  if ((St.st_mode & S_IWUSR) == 0) A |= DosAttr::ReadOnly;
  uint8_t Kept = 0;
  // Only a value of exactly one byte counts; a missing or longer one adds no bits.
  if (getxattr(HostPath.c_str(), AttributeName, &Kept, 1) == 1) A |= Kept & KeptInXattr;
  return A;
}

void SetHostAttributes(int Fd, uint16_t Attributes) {
  struct stat St;
  if (fstat(Fd, &St) == 0) {
    mode_t Mode = St.st_mode & 07777;
    // Read-only takes write permission from everyone, 0644 to 0444; clearing it gives write
    // permission back to the owner alone, 0444 to 0644.
    mode_t Wanted = (Attributes & DosAttr::ReadOnly) ? (Mode & ~mode_t(0222)) : (Mode | S_IWUSR);
    if (Wanted != Mode) (void)fchmod(Fd, Wanted);
  }
  uint8_t Kept = uint8_t(Attributes & KeptInXattr);
  // With neither bit set the attribute is removed, so that ordinary files carry none.
  if (Kept != 0)
    (void)fsetxattr(Fd, AttributeName, &Kept, 1, 0);
  else
    (void)fremovexattr(Fd, AttributeName);
}

}  // namespace platform
