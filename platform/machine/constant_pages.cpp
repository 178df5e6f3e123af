#include "platform/machine/constant_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/machine/program_file.h"

namespace platform {

void ReleaseConstantPages(const void* Data, size_t Bytes) {
  const uintptr_t Page = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t Start = (uintptr_t(Data) + Page - 1) & ~(Page - 1);
  const uintptr_t End = (uintptr_t(Data) + Bytes) & ~(Page - 1);
  if (End <= Start) return;
  void* Pages = reinterpret_cast<void*>(Start);
  // Pages of a read-only segment are the file's bytes: dropping them from this process
  // loses nothing and leaves the host's cache of the file alone.
  const std::optional<HostFileRange> Range = LoadedFileRange(Pages, End - Start);
  if (Range && Range->ReadOnly) {
    madvise(Pages, End - Start, MADV_DONTNEED);
    return;
  }
#ifdef MADV_PAGEOUT
  // Paging out keeps the contents; an older kernel refuses and nothing changes.
  madvise(Pages, End - Start, MADV_PAGEOUT);
#endif
}

}  // namespace platform
