// DOS attributes of host files: read-only from the owner's write permission (so it holds
// for root too), directory from the file type, archive on every file, hidden and system in
// an extended attribute where the host file system keeps one.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace platform {

uint16_t HostAttributes(const std::string& HostPath, const struct stat& St);
// Sets the read-only, hidden and system bits of an open host file; the rest is the host's.
void SetHostAttributes(int Fd, uint16_t Attributes);

}  // namespace platform
