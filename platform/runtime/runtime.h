// The run-time library facilities the program uses: number conversion (number_text.h),
// file search and path expansion, record and text files with the pending I/O result, the
// environment and the parameters from the program segment prefix, and the exit-handler
// chain with the normal end. Everything goes through the DOS services; nothing throws but
// the process end.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/units.h"
#include "platform/runtime/files.h"
#include "platform/runtime/number_text.h"

namespace platform {

class Pc;

// An exit handler; the chain is one handler, and each handler puts back the one it replaced.
// A handler may carry the state it works on (the swap engine's is the launcher's).
using ExitHandler = std::function<void(Pc&)>;

// The standard text files as the run-time opens them at start: handles 0 and 1.
TextFile StandardInput();
TextFile StandardOutput();

class Runtime {
 public:
  explicit Runtime(Pc& M) : M_(M) {}

  // The head of the exit-handler chain; the normal end calls handlers until it is null.
  ExitHandler ExitProc = nullptr;
  uint8_t ExitCode = 0;

  // The normal end: runs the exit-handler chain, writes out standard output, then DOS
  // closes the handles and ends the process with ExitCode.
  [[noreturn]] void Halt(uint8_t Code);

  // Takes and clears the pending result of the last file operation (0: none). While a
  // result is pending, every file operation does nothing.
  uint16_t IoResult();
  uint16_t PendingIoResult() const { return PendingIo_; }

  // Parameters from the command tail in the program segment prefix.
  uint16_t ParamCount();
  std::string ParamStr(uint16_t Index);  // 0: the program's DOS path

  // A variable of the environment block ("" when it is not set).
  std::string GetEnv(std::string_view Name);

  // Name as it stands when it is a file, else the first directory of the ";"-separated
  // DirList that holds it, as listed, "\" (unless it ends in ":" or "\") and Name; "" when
  // none. Directories and volume labels are no files.
  std::string FSearch(std::string_view Name, std::string_view DirList);
  // A DOS path made full: drive, directories from the root, name ("C:\DIR\NAME"), "." and
  // ".." applied; nothing needs to exist.
  std::string FExpand(std::string_view Path);

  // The access code that Reset of a record file opens with (0 read, 1 write, 2 both).
  uint8_t FileMode = 2;

  // Files of fixed-size records.
  void Assign(RecordFile& F, std::string_view Name);
  void Reset(RecordFile& F, uint16_t RecordSize);              // an existing file, FileMode access
  void Rewrite(RecordFile& F, uint16_t RecordSize);            // created, or emptied
  void Read(RecordFile& F, std::span<uint8_t> Record);         // one record; short: 100
  void Write(RecordFile& F, std::span<const uint8_t> Record);  // one record; short: 101
  void Seek(RecordFile& F, uint32_t Record);
  uint32_t FileSize(RecordFile& F);  // whole records
  uint32_t FilePos(RecordFile& F);
  void Close(RecordFile& F);
  void Erase(RecordFile& F);  // the file must be closed

  // Text files. Standard input and output, and devices, are written out on every write.
  TextFile Input = StandardInput();
  TextFile Output = StandardOutput();
  void Assign(TextFile& T, std::string_view Name);
  void SetTextBuf(TextFile& T, std::span<uint8_t> Buffer);
  void Reset(TextFile& T);    // for reading
  void Rewrite(TextFile& T);  // created, or emptied
  // An existing file for writing at its end, cut at the first Ctrl+Z in its last 128 bytes.
  void Append(TextFile& T);
  void Write(TextFile& T, std::string_view Text);
  void Write(TextFile& T, char C);
  void WriteLn(TextFile& T, std::string_view Text = {});  // then CR LF
  // One line without its end (CR LF, CR or LF); at most 255 characters, the rest of a
  // longer line is skipped. Ctrl+Z ends the text.
  void ReadLn(TextFile& T, std::string& Line);
  bool Eof(TextFile& T);
  void Flush(TextFile& T);
  void Close(TextFile& T);
  void Erase(TextFile& T);

  // Program execution (DOS function 4Bh with a parameter block in the data area): the
  // path cut to 79 characters, the command line to 126 and ended by a carriage return, two
  // file control blocks parsed from it, the program's own environment. The DOS code of
  // the run, 0 when it ran; also kept in ExecError.
  uint16_t Exec(std::string_view Path, std::string_view CommandLine);
  uint16_t ExecError = 0;
  // At start the run-time takes over the interrupt vectors of its own handlers, which lie
  // in the image; SwapVectors exchanges every vector it saved then with the value in the
  // table, so that around a child the table holds DOS's own and after it the run-time's.
  void TakeVectors();
  void SwapVectors();
  static constexpr std::array<uint8_t, 19> SavedVectorNumbers = {
      0x00, 0x02, 0x1B, 0x21, 0x23, 0x24, 0x34, 0x35, 0x36, 0x37,
      0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x75};

  // The attributes of a file variable's file; the DOS code (0: done), no pending result.
  uint16_t GetFAttr(const RecordFile& F, uint16_t& Attributes);
  uint16_t GetFAttr(const TextFile& T, uint16_t& Attributes);

 private:
  // False (doing nothing) while a result is pending.
  bool Idle() const { return PendingIo_ == 0; }
  // Notes a DOS code or run-time code as the pending result unless one is pending.
  void NoteIo(uint16_t Code);
  bool CheckAssigned(FileState State);
  void EraseName(FileState State, const std::string& Name);
  bool FillBuffer(TextFile& T);
  int PeekChar(TextFile& T);
  void FlushBuffer(TextFile& T);
  bool OpenText(TextFile& T, FileState State, uint16_t Handle);
  void CutAtCtrlZ(TextFile& T);

  Pc& M_;
  uint16_t PendingIo_ = 0;
  std::array<FarPtr, SavedVectorNumbers.size()> SavedVectors_{};
  FarPtr ExecArea_;  // parameter block, path, tail and file control blocks
};

}  // namespace platform
