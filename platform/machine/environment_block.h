// The DOS environment block: NAME=value strings each ended by a zero byte, an empty
// string, the word 0001h and the program's full DOS path ended by a zero byte. An empty
// environment is written as two zero bytes, as DOS writes it, so the list still ends in
// a double zero. The strings are limited to 32 KiB; those that no longer fit are left out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/memory.h"

namespace platform {

constexpr uint32_t EnvironmentStringsMax = 32768;

// The block's bytes, ready to copy into memory.
std::vector<uint8_t> BuildEnvironmentBlock(const std::vector<std::string>& Strings,
                                           const std::string& ProgramPath);

// Reading a block back from memory.
struct EnvironmentContents {
  std::vector<std::string> Strings;
  std::string ProgramPath;
  uint16_t ProgramPathOffset = 0;  // offset of the path within the block's segment
};
EnvironmentContents ReadEnvironmentBlock(const Memory& Mem, Segment Block);

}  // namespace platform
