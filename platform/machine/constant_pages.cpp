#include "platform/machine/constant_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

void ReleaseConstantPages(const void* Data, size_t Bytes) {
#ifdef MADV_PAGEOUT
  const uintptr_t Page = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t Start = (uintptr_t(Data) + Page - 1) & ~(Page - 1);
  const uintptr_t End = (uintptr_t(Data) + Bytes) & ~(Page - 1);
  // Paging out keeps the contents; an older kernel refuses and nothing changes.
  if (End > Start) madvise(reinterpret_cast<void*>(Start), End - Start, MADV_PAGEOUT);
#else
  (void)Data;
  (void)Bytes;
#endif
}

}  // namespace platform
