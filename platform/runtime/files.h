// The run-time's file variables: files of fixed-size records and text files with a
// buffer, plain records that the program owns and the Runtime's file operations work on.
// A text file's buffer may be the caller's (SetTextBuf); it must outlive the open file.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Pending I/O results of the run-time's own, beside the DOS codes (DOS's critical errors
// 19 to 31 are reported as 150 to 162).
namespace IoError {
constexpr uint16_t DiskRead = 100;   // a record read past the end
constexpr uint16_t DiskWrite = 101;  // fewer bytes written than asked: the disk is full
constexpr uint16_t NotAssigned = 102;
constexpr uint16_t NotOpen = 103;
constexpr uint16_t NotOpenForInput = 104;
constexpr uint16_t NotOpenForOutput = 105;
constexpr uint16_t CriticalBase = 131;  // added to DOS codes 19 to 31
}  // namespace IoError

enum class FileState : uint8_t { Unassigned, Closed, Input, Output, InOut };

struct RecordFile {
  FileState State = FileState::Unassigned;
  std::string Name;
  uint16_t Handle = 0;
  uint16_t RecordSize = 128;
};

struct TextFile {
  FileState State = FileState::Unassigned;
  std::string Name;  // empty: standard input (reset) or output (rewrite, append)
  uint16_t Handle = 0;
  std::span<uint8_t> Buffer;  // the caller's buffer; empty: Internal
  std::array<uint8_t, 128> Internal{};
  uint16_t BufPos = 0;    // next byte to take or fill
  uint16_t BufEnd = 0;    // input: bytes in the buffer
  bool ToDevice = false;  // output is written out after every write

  std::span<uint8_t> Buf() {
    std::span<uint8_t> B = Buffer.empty() ? std::span<uint8_t>(Internal) : Buffer;
    return B.first(std::min<size_t>(B.size(), 0xFFFF));
  }
};

}  // namespace platform
