// INT 21h file functions on a temporary drive C:: create, open, read, write, seek, close,
// delete, attributes and duplicated handles, with their DOS error codes.
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/dos/dos.h"
#include "tests/platform/dos_test_machine.h"

namespace platform::testing {
namespace {

using DosFiles = DosMachine;

// Exercises the INT 21h file calls on a temporary host directory that serves as drive C:. Requests
// go through registers and emulated memory, as a DOS program would make them, and the results are
// checked twice: in AX and the carry flag, and in the host file itself. Tests put a host file in
// place or create one through DOS, keep the returned handle for reads, writes and seeks, and close
// it before reading the host copy. Failures set carry and leave a DOS error code in AX.
TEST_F(DosFiles, CreateWriteSeekReadCloseThroughMemoryBuffers) {
  Registers R = Create("C:\\NOTES.TXT");
  ASSERT_FALSE(R.Carry());
  uint16_t H = R.AX;
  EXPECT_GE(H, 5) << "handles 0 to 4 are the standard ones";

  R = WriteBytes(H, "Hello, world");
  EXPECT_FALSE(R.Carry());
  EXPECT_EQ(R.AX, 12);

  // Origin 0 counts from the start, 1 from the current position and 2 from the end. The new
  // position comes back in DX:AX.
  R = Seek(H, 0, 7);
  EXPECT_EQ(R.AX, 7);
  EXPECT_EQ(R.DX, 0);
  EXPECT_EQ(ReadBytes(H, 5), "world");
  EXPECT_EQ(ReadBytes(H, 5), "") << "at the end a read gives 0 bytes, no error";

  // 12 bytes less 5 gives 7, and 2 back from there gives 5. The read of 100 bytes then gets the 7
  // that remain.
  R = Seek(H, 2, -5);
  EXPECT_EQ(R.AX, 7);
  R = Seek(H, 1, -2);
  EXPECT_EQ(R.AX, 5);
  EXPECT_EQ(ReadBytes(H, 100), ", world");

  EXPECT_FALSE(Close(H).Carry());
  EXPECT_EQ(HostFile("NOTES.TXT"), "Hello, world");
}

TEST_F(DosFiles, CreateEmptiesAnExistingFile) {
  PutHostFile("OLD.TXT", "old contents");
  Registers R = Create("OLD.TXT");
  ASSERT_FALSE(R.Carry());
  // Nothing was written through the handle, so the empty file is the work of Create alone.
  Close(R.AX);
  EXPECT_EQ(HostFile("OLD.TXT"), "");
}

TEST_F(DosFiles, WriteOfZeroBytesCutsTheFileAtThePosition) {
  PutHostFile("CUT.TXT", "0123456789");
  uint16_t H = Open("CUT.TXT", 2).AX;
  Seek(H, 0, 4);
  // In DOS a write of zero bytes sets the file's length to the current position, so the bytes from
  // offset 4 on disappear.
  Registers R = WriteBytes(H, "");
  EXPECT_FALSE(R.Carry());
  EXPECT_EQ(R.AX, 0);
  Close(H);
  EXPECT_EQ(HostFile("CUT.TXT"), "0123");
}

TEST_F(DosFiles, AccessModesAreEnforced) {
  PutHostFile("DATA.BIN", "abc");
  // Access mode 0 reads, 1 writes and 2 does both. 3 is no mode and gets its own error.
  uint16_t Reader = Open("DATA.BIN", 0).AX;
  Registers R = WriteBytes(Reader, "x");
  EXPECT_TRUE(R.Carry());
  EXPECT_EQ(R.AX, DosError::AccessDenied);

  uint16_t Writer = Open("DATA.BIN", 1).AX;
  ReadBytes(Writer, 1, &R);
  EXPECT_TRUE(R.Carry());
  EXPECT_EQ(R.AX, DosError::AccessDenied);

  R = Open("DATA.BIN", 3);
  EXPECT_TRUE(R.Carry());
  EXPECT_EQ(R.AX, DosError::InvalidAccessCode);

  // 42h is access mode 2 in the low bits plus a sharing mode in bits 4 to 6.
  R = Open("DATA.BIN", 0x42);  // sharing bits do not matter
  EXPECT_FALSE(R.Carry());
}

TEST_F(DosFiles, FailuresGiveDosErrorCodes) {
  std::filesystem::create_directory(Host("DIR"));
  PutHostFile("PLAIN.TXT", "x");
  struct Case {
    const char* What;
    uint16_t AX;
    const char* Name;
    uint16_t Code;
  };
  // AH selects the call: 3Dh opens, 3Ch creates, 41h deletes and 43h reads attributes. A failure
  // in the directory part, including a plain file used as one, gives path not found, and a failure
  // in the last part file not found. Wildcards are not expanded by an open, so the pattern counts
  // as a missing file although PLAIN.TXT would match.
  const Case Cases[] = {
      {"open a missing file", 0x3D00, "MISSING.TXT", DosError::FileNotFound},
      {"open in a missing directory", 0x3D00, "NODIR\\FILE.TXT", DosError::PathNotFound},
      {"a file used as a directory", 0x3D00, "PLAIN.TXT\\FILE.TXT", DosError::PathNotFound},
      {"a drive that does not exist", 0x3D00, "Q:\\FILE.TXT", DosError::PathNotFound},
      {"open a directory", 0x3D00, "DIR", DosError::AccessDenied},
      {"open with a wildcard", 0x3D00, "*.TXT", DosError::FileNotFound},
      {"open a blank name", 0x3D00, "        ", DosError::FileNotFound},
      {"create in a missing directory", 0x3C00, "NODIR\\NEW.TXT", DosError::PathNotFound},
      {"create over a directory", 0x3C00, "DIR", DosError::AccessDenied},
      {"delete a missing file", 0x4100, "MISSING.TXT", DosError::FileNotFound},
      {"delete a directory", 0x4100, "DIR", DosError::AccessDenied},
      {"attributes of a missing file", 0x4300, "MISSING.TXT", DosError::FileNotFound},
  };
  for (const Case& C : Cases) {
    Registers R = Int21Name(C.AX, C.Name);
    EXPECT_TRUE(R.Carry()) << C.What;
    EXPECT_EQ(R.AX, C.Code) << C.What;
  }
}

TEST_F(DosFiles, HandleFunctionsRejectHandlesThatAreNotOpen) {
  // 7 is a free slot in the table, 20 is the first number past its end and FFFFh is the largest
  // value the register holds.
  for (uint16_t H : {uint16_t(7), uint16_t(20), uint16_t(0xFFFF)}) {
    Registers R = Close(H);
    EXPECT_TRUE(R.Carry());
    EXPECT_EQ(R.AX, DosError::InvalidHandle);
    ReadBytes(H, 1, &R);
    EXPECT_EQ(R.AX, DosError::InvalidHandle);
    R = Seek(H, 0, 0);
    EXPECT_EQ(R.AX, DosError::InvalidHandle);
  }
  uint16_t H = Create("ONCE.TXT").AX;
  EXPECT_FALSE(Close(H).Carry());
  EXPECT_EQ(Close(H).AX, DosError::InvalidHandle) << "a handle closed twice";
}

TEST_F(DosFiles, AProgramHasTwentyHandles) {
  PutHostFile("MANY.TXT", "x");
  int Opened = 0;
  Registers R;
  for (;;) {
    R = Open("MANY.TXT", 0);
    // The failing open is the loop's way out, so a table without a limit would keep it running.
    if (R.Carry()) break;
    ++Opened;
  }
  EXPECT_EQ(Opened, 15) << "five of the twenty are the standard handles";
  EXPECT_EQ(R.AX, DosError::TooManyOpenFiles);
  // The last of the handles 0 to 19, taken by the loop above.
  Close(19);
  EXPECT_FALSE(Open("MANY.TXT", 0).Carry()) << "a closed handle is free again";
}

TEST_F(DosFiles, DuplicatedHandlesShareThePosition) {
  PutHostFile("SHARED.TXT", "abcdef");
  uint16_t H = Open("SHARED.TXT", 2).AX;
  Registers R;
  // Function 45h returns a second handle for the open file given in BX.
  R.AX = 0x4500;
  R.BX = H;
  R = Int21(R);
  ASSERT_FALSE(R.Carry());
  uint16_t Copy = R.AX;
  EXPECT_NE(Copy, H);
  EXPECT_EQ(ReadBytes(H, 2), "ab");
  // The read through the first handle moved the position both share, so the copy goes on at c.
  EXPECT_EQ(ReadBytes(Copy, 2), "cd");
  Close(H);
  EXPECT_EQ(ReadBytes(Copy, 2), "ef") << "the file stays open through the copy";
}

TEST_F(DosFiles, DeleteRemovesTheHostFile) {
  PutHostFile("GONE.TXT", "x");
  // The lower-case name has to find the upper-case host file.
  EXPECT_FALSE(Int21Name(0x4100, "gone.txt").Carry());
  EXPECT_FALSE(std::filesystem::exists(Host("GONE.TXT")));
}

TEST_F(DosFiles, ReadOnlyFilesOpenOnlyForReading) {
  PutHostFile("LOCKED.TXT", "x");
  // Removes the host's write permission, which DOS must report as the read-only attribute.
  chmod(Host("LOCKED.TXT").c_str(), 0444);
  EXPECT_EQ(Open("LOCKED.TXT", 2).AX, DosError::AccessDenied);
  EXPECT_EQ(Open("LOCKED.TXT", 1).AX, DosError::AccessDenied);
  EXPECT_FALSE(Open("LOCKED.TXT", 0).Carry());
  EXPECT_EQ(Create("LOCKED.TXT").AX, DosError::AccessDenied);
  // The host would allow this, since deleting depends on the directory's permissions and not the
  // file's. The refusal has to come from the DOS layer.
  EXPECT_EQ(Int21Name(0x4100, "LOCKED.TXT").AX, DosError::AccessDenied);
  Registers R = Int21Name(0x4300, "LOCKED.TXT");
  EXPECT_FALSE(R.Carry());
  EXPECT_EQ(R.CX, DosAttr::ReadOnly | DosAttr::Archive);
}

TEST_F(DosFiles, AttributesOfFilesAndDirectories) {
  PutHostFile("FILE.TXT", "x");
  std::filesystem::create_directory(Host("SUB"));
  EXPECT_EQ(Int21Name(0x4300, "FILE.TXT").CX, DosAttr::Archive);
  // A directory reports its own bit without the archive bit that files carry.
  EXPECT_EQ(Int21Name(0x4300, "SUB").CX, DosAttr::Directory);
  EXPECT_FALSE(Int21Name(0x4301, "FILE.TXT", DosAttr::ReadOnly).Carry());
  EXPECT_EQ(Int21Name(0x4300, "FILE.TXT").CX, DosAttr::Archive | DosAttr::ReadOnly);
}

TEST_F(DosFiles, CreateWithTheReadOnlyAttributeStillWritesThroughItsHandle) {
  // The attribute governs later opens. The handle from the create keeps its write access, and
  // reopening for writing is then refused.
  Registers R = Create("MADE.TXT", DosAttr::ReadOnly);
  ASSERT_FALSE(R.Carry());
  uint16_t H = R.AX;
  EXPECT_EQ(WriteBytes(H, "kept").AX, 4);
  Close(H);
  EXPECT_EQ(HostFile("MADE.TXT"), "kept");
  EXPECT_EQ(Open("MADE.TXT", 2).AX, DosError::AccessDenied);
}

TEST_F(DosFiles, HiddenAndSystemAttributesAreKeptWhereTheHostCan) {
  uint8_t Probe = 1;
  PutHostFile("PROBE", "");
  // These two attributes need user attributes on the host file system, so the test is skipped
  // where the probe cannot be stored.
  if (setxattr(Host("PROBE").c_str(), "user.probe", &Probe, 1, 0) != 0)
    GTEST_SKIP() << "the host file system keeps no user attributes";
  uint16_t H = Create("SWAP.$$$", DosAttr::Hidden | DosAttr::System).AX;
  Close(H);
  EXPECT_EQ(Int21Name(0x4300, "SWAP.$$$").CX, DosAttr::Hidden | DosAttr::System | DosAttr::Archive);
}

TEST_F(DosFiles, AnInjectedFullDiskGivesAShortWriteWithoutError) {
  uint16_t H = Create("FULL.TXT").AX;
  // Leaves room for 5 bytes in total. The first write stores 5 of its 12 and the second none.
  M->DosServices.InjectDiskFull(5);
  Registers R = WriteBytes(H, "Hello, world");
  EXPECT_FALSE(R.Carry());
  EXPECT_EQ(R.AX, 5);
  R = WriteBytes(H, "more");
  // DOS reports a full disk by a count smaller than requested with carry clear, so callers have to
  // compare the count.
  EXPECT_FALSE(R.Carry());
  EXPECT_EQ(R.AX, 0);
  Close(H);
  EXPECT_EQ(HostFile("FULL.TXT"), "Hello");
}

TEST_F(DosFiles, AHostWriteThatFindsNoSpaceGivesAShortWrite) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full on this host";
  // Linux lets /dev/full be opened but fails writes to it with ENOSPC, which brings up a genuine
  // host error without filling a disk.
  std::filesystem::create_symlink("/dev/full", Host("DEVFULL.TXT"));
  Registers R = Create("DEVFULL.TXT");
  ASSERT_FALSE(R.Carry());
  R = WriteBytes(R.AX, "lost");
  EXPECT_FALSE(R.Carry());
  // The host's error has to turn into a count of 0 and not into a DOS error code.
  EXPECT_EQ(R.AX, 0);
}

}  // namespace
}  // namespace platform::testing
