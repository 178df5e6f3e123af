// Where bytes of the running program's own constant data lie in the host file it was
// loaded from, so that their pages can be mapped again from the file instead of copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct HostFileRange {
  std::string Path;  // host path of the file
  uint64_t Offset = 0;
  // The segment is loaded without write access, so its pages hold the file's bytes.
  bool ReadOnly = false;
};

// The file and offset that hold [Data, Data + Bytes) as the host loaded them; nothing when
// the bytes do not lie wholly in a segment loaded from a file.
std::optional<HostFileRange> LoadedFileRange(const void* Data, size_t Bytes);

}  // namespace platform
