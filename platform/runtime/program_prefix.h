// Read-only view of the program segment prefix in simulated memory and of the environment
// block it points at: the environment segment at 2Ch, the command tail (a count byte at 80h,
// the characters from 81h), and the block's NAME=value strings, each ended by a NUL, an
// empty one after the last, then a word count and the program's path.
#pragma once

#include <string>
#include <vector>

#include "platform/core/memory.h"

namespace platform {

class ProgramPrefix {
 public:
  ProgramPrefix(const Memory& Mem, Segment Psp) : Mem_(Mem), Psp_(Psp) {}

  static constexpr uint16_t EnvironmentSegmentAt = 0x2C;
  static constexpr uint16_t CommandTailAt = 0x80;

  Segment EnvironmentSegment() const {
    return Segment(Mem_.Word(FarPtr(Psp_, Offset(EnvironmentSegmentAt))));
  }
  std::string CommandTail() const;
  // Empty when there is no environment block (segment 0).
  std::vector<std::string> EnvironmentStrings() const;
  std::string ProgramPath() const;

 private:
  // The offset in the environment block just after the strings' closing NUL, or none.
  bool EndOfStrings(uint16_t& End) const;

  const Memory& Mem_;
  Segment Psp_;
};

}  // namespace platform
