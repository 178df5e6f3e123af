// DOS (INT 21h) over the host: files, drives and directories, dates, the printer IOCTL.
// Drive C: is a host directory; DOS names resolve case-insensitively, exact match first,
// and never climb above a drive's root. Host-level methods return DOS error codes (0: done);
// the INT 21h handlers (install.cpp) translate registers and buffers to them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/units.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/open_file.h"

namespace platform {

class Pc;
struct Registers;
using InterruptHandler = void (*)(Pc&, Registers&);

// File attribute bits of directory entries and function 43h.
namespace DosAttr {
constexpr uint16_t ReadOnly = 0x01;
constexpr uint16_t Hidden = 0x02;
constexpr uint16_t System = 0x04;
constexpr uint16_t VolumeLabel = 0x08;
constexpr uint16_t Directory = 0x10;
constexpr uint16_t Archive = 0x20;
}  // namespace DosAttr

// Access codes of function 3Dh (AL bits 0-2).
namespace DosAccess {
constexpr uint8_t Read = 0;
constexpr uint8_t Write = 1;
constexpr uint8_t ReadWrite = 2;
}  // namespace DosAccess

// Origins of function 42h.
namespace DosSeek {
constexpr uint8_t FromStart = 0;
constexpr uint8_t FromCurrent = 1;
constexpr uint8_t FromEnd = 2;
}  // namespace DosSeek

// Bits of the device information word (IOCTL 00h and 01h).
namespace DeviceInfo {
constexpr uint16_t IsDevice = 0x0080;
constexpr uint16_t RawMode = 0x0020;     // devices: binary, no line editing
constexpr uint16_t NotWritten = 0x0040;  // files: nothing written since the open
constexpr uint16_t DriveMask = 0x003F;   // files: drive number, 0 = A:
}  // namespace DeviceInfo

struct DosDateTime {
  uint16_t Year = 1980;
  uint8_t Month = 1;      // 1-12
  uint8_t Day = 1;        // 1-31
  uint8_t DayOfWeek = 2;  // 0 = Sunday
  uint8_t Hour = 0;
  uint8_t Minute = 0;
  uint8_t Second = 0;
  uint8_t Hundredths = 0;
};

// Where the bytes written to PRN and LPT1 go. Returns a DOS code; Written is how many
// bytes the printer took.
using PrinterOutput = uint16_t (*)(Pc& M, const uint8_t* Bytes, uint16_t Count, uint16_t& Written);

class Dos {
 public:
  explicit Dos(Pc& M);
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // Handles: 20 per program; 0 stdin, 1 stdout, 2 stderr (all CON), 3 AUX, 4 PRN. The
  // table is kept here; the copy in the program segment prefix is not read.
  static constexpr uint16_t HandleCount = 20;
  uint16_t Create(std::string_view Name, uint16_t Attributes, uint16_t& Handle);
  uint16_t Open(std::string_view Name, uint8_t AccessMode, uint16_t& Handle);
  uint16_t Close(uint16_t Handle);
  uint16_t Read(uint16_t Handle, uint8_t* To, uint16_t Count, uint16_t& Done);
  // A Count of 0 cuts or extends the file at the position. A full disk gives a short Done
  // and no error, as DOS does.
  uint16_t Write(uint16_t Handle, const uint8_t* From, uint16_t Count, uint16_t& Done);
  uint16_t Seek(uint16_t Handle, uint8_t Origin, int32_t Distance, uint32_t& Position);
  uint16_t Duplicate(uint16_t Handle, uint16_t& NewHandle);
  uint16_t GetDeviceInfo(uint16_t Handle, uint16_t& Info);
  uint16_t SetDeviceInfo(uint16_t Handle, uint16_t Info);  // devices only: the raw bit
  // What DOS does at a process end: every handle of the program is closed.
  void CloseAllHandles();

  // Names.
  uint16_t Delete(std::string_view Name);
  uint16_t GetAttributes(std::string_view Name, uint16_t& Attributes);
  // The host path a DOS name stands for (the file need not exist; devices have none).
  uint16_t HostPathOf(std::string_view Name, std::string& HostPath);

  // Drives (0 = A:) and their current directories.
  uint8_t CurrentDrive() const { return CurrentDrive_; }
  // Makes Drive current when it exists; returns the number of drive letters.
  uint8_t SelectDrive(uint8_t Drive);
  bool DriveExists(uint8_t Drive) const;
  // The current directory of Drive without the drive and the leading "\" ("" at the root).
  uint16_t CurrentDirectory(uint8_t Drive, std::string& Path) const;
  uint16_t ChangeDirectory(std::string_view Path);
  // Adds a drive whose root is a host directory (an empty root: a drive without media).
  void MountDrive(uint8_t Drive, std::string HostRoot, bool Floppy);

  // The clock: the host's local time unless a fixed one is set.
  DosDateTime Now() const;
  void SetFixedClock(std::optional<DosDateTime> Clock) { FixedClock_ = Clock; }

  // Function 4Ch: the handles are closed and the process ends, no exit handler runs.
  [[noreturn]] void Terminate(uint8_t ExitCode);

  // Function 5Bh: as Create, but a name that exists is refused (FileExists).
  uint16_t CreateNew(std::string_view Name, uint16_t Attributes, uint16_t& Handle);
  // Function 43h subfunction 01h: read-only, hidden, system and archive; hidden and system
  // are kept where the host file system can keep them and are dropped silently elsewhere.
  uint16_t SetAttributes(std::string_view Name, uint16_t Attributes);

  // Memory blocks (48h, 49h, 4Ah) over the control block chain from its first block, first
  // fit; a block is named by its first paragraph and a new one belongs to the current
  // process. Largest is the most paragraphs a refused request could have had.
  uint16_t AllocateMemory(uint16_t Paragraphs, Segment& Block, uint16_t& Largest);
  uint16_t FreeMemory(Segment Block);
  uint16_t ResizeMemory(Segment Block, uint16_t Paragraphs, uint16_t& Largest);
  uint16_t LargestFreeParagraphs();
  // The prefix segment of the program that runs now (the loaded program, or its child).
  Segment CurrentProcess() const;

  // The disk transfer area (1Ah, 2Fh) and file search (4Eh, 4Fh): matches of a pattern in
  // one directory with the attribute rule of DOS, their packed dates, sizes and names
  // written into the area; the search's place is kept in the area's first 21 bytes.
  FarPtr TransferArea() const;
  void SetTransferArea(FarPtr Area) { Dta_ = Area; }
  uint16_t FindFirst(std::string_view Pattern, uint16_t Attributes);
  uint16_t FindNext();

  // Allocation information (1Bh, 1Ch) and free space (36h) of a drive (0 = A:). The
  // geometry keeps its product within 32 bits; clusters are counted to at most FFFFh.
  struct DriveGeometry {
    uint16_t SectorsPerCluster = 0;
    uint16_t BytesPerSector = 512;
    uint16_t TotalClusters = 0;
    uint16_t FreeClusters = 0;
    uint8_t Media = 0xF8;  // F8h a hard disk, F0h a floppy
  };
  uint16_t DriveInfo(uint8_t Drive, DriveGeometry& Out);
  // Where DOS keeps the media descriptor byte of a drive.
  FarPtr MediaBytePtr(uint8_t Drive) const;

  // Function 29h: a file name from Text into the file control block Fcb. Options as in AL
  // (bit 0 skip leading separators, bits 1 to 3 keep the drive, name, extension when the
  // text has none). Returns AL (0, 1 with wildcards, FFh for an invalid drive); Used is the
  // count of characters taken.
  uint8_t ParseFileName(FarPtr Text, FarPtr Fcb, uint8_t Options, uint16_t& Used);

  // Function 4Bh subfunction 00h: runs the host program that the DOS name stands for, with
  // the argument vector split from the command tail at blanks (never through a shell), the
  // host's environment, and the current directory of the current drive. The child takes
  // its environment copy and the largest free block of memory, as DOS gives them, and the
  // terminal is handed over to it. The DOS code of the run: 0 when it ran (also when a
  // signal ended it), 2, 3, 5, 8 or 11 when it could not be started.
  uint16_t Exec(std::string_view Program, FarPtr ParameterBlock);
  // Function 4Dh: how the last child ended (AH 0 normal, 1 by a signal; AL its code).
  uint16_t ChildReturnCode() const { return ChildReturnCode_; }
  // After a child the display stays with the host terminal until the program uses the
  // video BIOS for more than the cursor; then this takes it back.
  void EndShellOut();
  bool InShellOut() const { return ShellOut_; }
  // The video BIOS while the shell-out lasts: the cursor functions (01h to 03h) pass
  // through, any other ends it first.
  void ShellOutVideo(Registers& R);
  // The least memory a host program takes, in paragraphs (64 KiB).
  uint16_t ChildParagraphs = 0x1000;
  // Test hooks: called while a child runs; the next child stays resident in Paragraphs of
  // its block, as after function 31h.
  std::function<void(Pc&)> WhileChildRuns;
  void KeepNextChildResident(uint16_t Paragraphs) { KeepResident_ = Paragraphs; }

  // Test hook: only BytesLeft more bytes fit on the disks.
  void InjectDiskFull(uint64_t BytesLeft) { DiskBytesLeft_ = BytesLeft; }
  void ClearDiskFull() { DiskBytesLeft_.reset(); }

 private:
  struct DriveState {
    bool Present = false;
    bool Floppy = false;
    std::string HostRoot;          // empty: no media
    std::vector<std::string> Cwd;  // host names of the current directory, from the root
  };

  uint16_t Resolve(std::string_view Name, ResolvedName& Out) const;
  uint16_t AttachHandle(const OpenFile& File, uint16_t& Handle);
  OpenFile* FileOf(uint16_t Handle);
  void Release(uint8_t FileIndex);
  uint16_t ReadDisk(OpenFile& F, uint8_t* To, uint16_t Count, uint16_t& Done);
  uint16_t WriteDisk(OpenFile& F, const uint8_t* From, uint16_t Count, uint16_t& Done);
  uint16_t ReadDevice(OpenFile& F, uint8_t* To, uint16_t Count, uint16_t& Done);
  uint16_t WriteDevice(OpenFile& F, const uint8_t* From, uint16_t Count, uint16_t& Done);
  uint16_t ReadConsoleLine(uint8_t* To, uint16_t Count, uint16_t& Done);
  uint16_t WritePrinter(OpenFile& F, const uint8_t* Bytes, uint16_t Count, uint16_t& Done);

  struct FoundEntry {
    std::string Name;
    uint16_t Attributes = 0;
    uint32_t DateTime = 0;  // date high, time low
    uint32_t Size = 0;
  };
  struct Search {
    uint16_t Tag = 0;
    std::vector<FoundEntry> Entries;
    size_t Next = 0;
  };
  uint16_t FillTransferArea(uint16_t Slot);
  uint16_t HostFreeBytes(uint8_t Drive, uint64_t& Free, uint64_t& Total) const;
  void StartShellOut();

  FarPtr Dta_;
  std::array<Search, 8> Searches_{};
  uint16_t NextSearchTag_ = 1;
  uint16_t ChildProcess_ = 0;  // prefix segment of the running child, 0: none
  uint16_t ChildReturnCode_ = 0;
  std::optional<uint16_t> KeepResident_;
  bool ShellOut_ = false;
  InterruptHandler SavedVideoHandler_ = nullptr;
  Pc& M_;
  std::array<DriveState, 26> Drives_{};
  uint8_t CurrentDrive_ = 2;
  // The system file table; entries 0 to 2 are AUX, CON and PRN, as the prefix says.
  std::array<OpenFile, 40> Files_{};
  // The program's job file table: index into Files_ per handle, NoFile when free. One
  // program runs at a time; a child's table will be swapped in around EXEC.
  static constexpr uint8_t NoFile = 0xFF;
  std::array<uint8_t, HandleCount> Jft_{};
  std::string ConsoleLine_;  // cooked console input not read yet
  std::optional<DosDateTime> FixedClock_;
  std::optional<uint64_t> DiskBytesLeft_;
};

}  // namespace platform
