// The loaded segments of the program and its libraries, as the host's loader lists them.
// A segment's bytes in memory are its file's bytes from p_offset for p_filesz bytes.
#include "platform/machine/program_file.h"

#include <link.h>

namespace platform {

namespace {

struct Search {
  uintptr_t Start;
  size_t Bytes;
  std::optional<HostFileRange> Found;
};

int Visit(dl_phdr_info* Info, size_t, void* Data) {
  auto& S = *static_cast<Search*>(Data);
  for (ElfW(Half) I = 0; I < Info->dlpi_phnum; ++I) {
    const ElfW(Phdr)& Segment = Info->dlpi_phdr[I];
    if (Segment.p_type != PT_LOAD) continue;
    const uintptr_t From = uintptr_t(Info->dlpi_addr + Segment.p_vaddr);
    if (S.Start < From || S.Start - From > Segment.p_filesz ||
        S.Bytes > Segment.p_filesz - (S.Start - From)) {
      continue;
    }
    // The program itself has no name in the list.
    const bool Program = Info->dlpi_name == nullptr || Info->dlpi_name[0] == '\0';
    S.Found =
        HostFileRange{Program ? "/proc/self/exe" : Info->dlpi_name,
                      uint64_t(Segment.p_offset + (S.Start - From)), (Segment.p_flags & PF_W) == 0};
    return 1;
  }
  return 0;
}

}  // namespace

std::optional<HostFileRange> LoadedFileRange(const void* Data, size_t Bytes) {
  Search S{uintptr_t(Data), Bytes, std::nullopt};
  dl_iterate_phdr(Visit, &S);
  return S.Found;
}

}  // namespace platform
