// The program's memory block and the DOS structures around it: memory control blocks,
// the program segment prefix with its environment and command tail, and the image that
// holds the book, the data area, the stack and the heap. From low to high: prefix, entry
// code (112 bytes), the swap engine's resident head, the image.
//
// Layout after Load (segments relative to the prefix P; every part starts a paragraph):
//   FirstMcbSegment      MCB 'M', owner P: the environment block behind it
//   P - 1                MCB 'M', owner P, named after the program: the program's block
//   P:0000               program segment prefix (256 bytes)
//   P:0100               entry code (112 bytes)
//   P:0170               swap engine head: its code, "EMMXXXX0\0", its work area
//   P + 136 : 0000       the image: Manuscript (36,960-byte header, seven 64,512-byte banks)
//                        (when the book is mapped from a file, the environment block is
//                        given room enough that the image starts on a 4 KiB page)
//   then                 data area (8 KiB), stack (6,000 bytes), heap (4,000 bytes)
//   ImageTop             the end of the program's block: MCB 'Z', free up to 640 KiB
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/manuscript_layout.h"
#include "platform/core/units.h"
#include "platform/machine/program_file.h"

namespace platform {

class Pc;

// What the loader copies in: the book image (header and seven banks) from the program's
// constant data, the program's DOS path, its arguments and environment.
struct ProgramImage {
  const uint8_t* Book = nullptr;
  size_t BookBytes = 0;                  // manuscript::ImageBytes
  std::string ProgramPath;               // DOS path of the program file, e.g. C:\BIN\QUIRE.EXE
  std::vector<std::string> Args;         // host arguments, joined into the command tail
  std::vector<std::string> Environment;  // NAME=value strings
  // The book lies in the program file's constant data: its host pages are handed back
  // as they are copied in.
  bool ReleaseBookPages = false;
  // The same bytes as Book in a host file, at a page-aligned offset: the loader maps the
  // book's whole pages from there copy-on-write, so only the pages read are loaded. When
  // the mapping fails or the file's bytes differ from Book, the book is copied.
  std::optional<HostFileRange> BookFile;
};

constexpr uint16_t StackBytes = 6000;
constexpr uint16_t HeapBytes = 4000;
// A mapped book starts on a page of this size (the host's page size where it can map).
constexpr uint32_t BookPageBytes = 4096;

// DOS's own memory lies below the first control block.
constexpr Segment FirstMcbSegment{0x0700};
// The first segment above conventional memory.
constexpr Segment ConventionalTopSegment{0xA000};
constexpr uint16_t EntryCodeBytes = 112;
// Prefix, entry code and the swap engine's resident part, in paragraphs.
constexpr uint16_t ResidentHeadParagraphs = 136;
// The data area: buffers and records that must lie in DOS memory, handed out by
// ReserveData; it is part of the image and is swapped with it.
constexpr uint16_t DataAreaBytes = 8192;
// Inside the head: the EMS device name and the swap engine's work area.
constexpr uint16_t EmsDeviceNameOffset = 0x0480;
constexpr uint16_t SwapWorkAreaOffset = 0x0490;
constexpr uint16_t SwapWorkAreaBytes = 512;
// Window saves come from the heap in multiples of this.
constexpr uint16_t HeapGranule = 8;

class ProgramBlock {
 public:
  explicit ProgramBlock(Pc& M) : M_(M) {}

  // Lays out the memory control blocks, the prefix and the image, and copies the book in.
  // Without a book the header reads as 49h bytes and the banks as blanks.
  void Load(const ProgramImage& Image);
  bool Loaded() const { return Loaded_; }

  Segment PspSegment() const { return Psp_; }
  Segment EnvironmentSegment() const { return Environment_; }
  Segment ProgramMcbSegment() const { return Segment(uint16_t(Psp_.Value - 1)); }
  // The free block's control block, the chain's last.
  Segment FreeMcbSegment() const { return Segment(uint16_t(Psp_.Value + BlockParagraphs())); }
  // Size of the program's block as loaded, in paragraphs from the prefix.
  uint16_t BlockParagraphs() const;
  // The program's DOS path inside the environment block.
  FarPtr ProgramPathPtr() const { return ProgramPath_; }

  FarPtr EntryCode() const { return FarPtr(Psp_, Offset(0x0100)); }
  FarPtr EmsDeviceName() const { return FarPtr(Psp_, Offset(EmsDeviceNameOffset)); }
  FarPtr SwapWorkArea() const { return FarPtr(Psp_, Offset(SwapWorkAreaOffset)); }
  // The book's bytes mapped from BookFile rather than copied; 0 when it was copied.
  uint32_t MappedBookBytes() const { return MappedBookBytes_; }

  // The first byte of the image, right after the resident head.
  FarPtr ImageStart() const {
    return FarPtr(Segment(uint16_t(Psp_.Value + ResidentHeadParagraphs)), Offset(0));
  }

  // The book's header; the seven banks follow it directly (bank k at header + 906h +
  // (k - 1) * FC0h paragraphs).
  FarPtr ManuscriptPtr() const { return Manuscript_; }
  FarPtr DataArea() const;
  FarPtr StackBottom() const;  // lowest byte of the stack
  FarPtr StackTop() const;     // first byte above it
  FarPtr HeapOrg() const;      // first byte of the heap
  // The first byte after the heap: the end of the image.
  FarPtr ImageTop() const;

  // A piece of the data area that lasts as long as the program; null when it is used up.
  // Pieces are word-aligned.
  FarPtr ReserveData(uint16_t Bytes);

  // The fixed heap that holds window saves. A null pointer when it cannot supply Bytes.
  FarPtr HeapAlloc(uint16_t Bytes);
  // Gives back a block HeapAlloc handed out, with the size asked for; neighbours merge.
  // Pointers outside the heap and blocks already free are ignored.
  void HeapFree(FarPtr P, uint16_t Bytes);
  // The largest block HeapAlloc could supply now, and all free bytes.
  uint16_t HeapMaxAvail() const;
  uint16_t HeapMemAvail() const;

 private:
  Segment HeapSegment() const;
  void ResetHeap();

  Pc& M_;
  bool Loaded_ = false;
  Segment Psp_;
  Segment Environment_;
  FarPtr ProgramPath_;
  FarPtr Manuscript_;
  uint32_t MappedBookBytes_ = 0;
  uint16_t DataUsed_ = 0;
  uint16_t FreeHead_ = 0xFFFF;  // heap offset of the first free block
};

}  // namespace platform
