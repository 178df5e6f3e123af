// The program's memory block and the DOS structures around it: memory control blocks,
// the program segment prefix with its environment and command tail, and the image that
// holds the book, the data area, the stack and the heap.
#pragma once

namespace platform {

class Pc;

class ProgramBlock {
 public:
  explicit ProgramBlock(Pc& M) : M_(M) {}

 private:
  Pc& M_;
};

}  // namespace platform
