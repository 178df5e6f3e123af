// Once the book has been copied into the program's memory block, the host pages that hold
// the binary's copy of it are no longer needed; this hands them back to the host.
#pragma once

#include <cstddef>

namespace platform {

// Asks the host to drop the resident pages wholly inside [Data, Data + Bytes). Their
// contents stay as they were (they are read back from the program file if ever touched).
void ReleaseConstantPages(const void* Data, size_t Bytes);

}  // namespace platform
