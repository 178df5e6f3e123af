// The program's memory block and the DOS structures around it: memory control blocks,
// the program segment prefix with its environment and command tail, and the image that
// holds the book, the data area, the stack and the heap. From low to high: prefix, entry
// code (112 bytes), the swap engine's resident head, the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/units.h"

namespace platform {

class Pc;

// What the loader copies in: the book image (header and seven banks) from the program's
// constant data, the program's DOS path, its arguments and environment.
struct ProgramImage {
  const uint8_t* Book = nullptr;
  size_t BookBytes = 0;            // 36,960 + 7 * 64,512
  std::string ProgramPath;         // DOS path of the program file, e.g. C:\BIN\QUIRE.EXE
  std::vector<std::string> Args;   // host arguments, joined into the command tail
  std::vector<std::string> Environment;  // NAME=value strings
};

constexpr uint32_t ManuscriptHeaderBytes = 36960;
constexpr uint32_t TextBankBytes = 64512;
constexpr uint32_t ManuscriptBytes = ManuscriptHeaderBytes + 7 * TextBankBytes;
constexpr uint16_t StackBytes = 6000;
constexpr uint16_t HeapBytes = 4000;

class ProgramBlock {
 public:
  explicit ProgramBlock(Pc& M) : M_(M) {}

  // Lays out the memory control blocks, the prefix and the image, and copies the book in.
  void Load(const ProgramImage& Image);

  Segment PspSegment() const { return Psp_; }
  // The book's header; the seven banks follow it directly (bank k at header + 906h +
  // (k - 1) * FC0h paragraphs).
  FarPtr ManuscriptPtr() const { return Manuscript_; }

  // The fixed heap that holds window saves. A null pointer when it cannot supply Bytes.
  FarPtr HeapAlloc(uint16_t Bytes);
  void HeapFree(FarPtr P, uint16_t Bytes);
  uint16_t HeapMaxAvail() const;

 private:
  Pc& M_;
  Segment Psp_;
  FarPtr Manuscript_;
};

}  // namespace platform
