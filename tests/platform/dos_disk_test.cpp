// Drive information (1Bh, 1Ch), free space (36h), name parsing into a file control block
// (29h), setting attributes (43h/01h) and creating only new files (5Bh).
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>

#include "tests/platform/dos_test_machine.h"

namespace platform::testing {
namespace {

class DosDisk : public DosMachine {
 protected:
  // 1Bh asks about the current drive and does not use DL, hence the default. 1Ch takes the drive
  // in DL, with 1 for A:.
  Registers DriveInfo(uint8_t AH, uint8_t DL = 0) {
    Registers R;
    R.SetAH(AH);
    R.SetDL(DL);
    return Int21(R);
  }
  // Both calls return DS:BX pointing at the media byte, so it is read from the machine's memory
  // and not from a register.
  uint8_t MediaOf(const Registers& R) { return M->Mem.Byte(FarPtr(Segment(R.DS), Offset(R.BX))); }
  Registers FreeSpace(uint8_t DL) {
    Registers R;
    R.SetAH(0x36);
    R.SetDL(DL);
    return Int21(R);
  }
};

TEST_F(DosDisk, DriveCIsAHardDiskAndAProfileFloppyIsNot) {
  MachineProfile P;
  P.FloppyDrives = "A";
  Boot(P);
  EXPECT_EQ(MediaOf(DriveInfo(0x1B)), 0xF8);
  // Select drive counts from 0, so DL 0 is A: here, while 1Ch below counts from 1. The following
  // 1Bh call then describes the floppy.
  Registers Select;
  Select.SetAH(0x0E);
  Select.SetDL(0);
  Int21(Select);
  Registers A = DriveInfo(0x1B);
  EXPECT_EQ(MediaOf(A), 0xF0);
  EXPECT_EQ(A.CX, 512);
  EXPECT_EQ(MediaOf(DriveInfo(0x1C, 3)), 0xF8) << "drive 3 is C:";
  EXPECT_EQ(DriveInfo(0x1C, 10).AL(), 0xFF) << "no drive J:";
}

TEST_F(DosDisk, FreeSpaceIsTheHostsInClustersWhoseProductFitsInThirtyTwoBits) {
  struct statvfs S;
  ASSERT_EQ(statvfs(Root.Path().c_str(), &S), 0);
  // The blocks available to ordinary users are counted, in units of the fragment size.
  const uint64_t HostFree = uint64_t(S.f_bavail) * S.f_frsize;
  Registers R = FreeSpace(3);
  ASSERT_NE(R.AX, 0xFFFF);
  // AX is sectors per cluster, CX bytes per sector and BX the free clusters. The largest answer,
  // 65535 clusters of 65536 bytes, is 4294901760 and still fits in 32 bits.
  const uint64_t Cluster = uint64_t(R.AX) * R.CX;
  EXPECT_LE(Cluster, 65536u);
  const uint64_t Reported = Cluster * R.BX;
  EXPECT_LE(Reported, 0xFFFFFFFFull);
  // All of it, unless it passes what 65,535 clusters of 64 KiB can count.
  EXPECT_EQ(Reported, std::min<uint64_t>(HostFree / Cluster, 0xFFFF) * Cluster);
}

TEST_F(DosDisk, AnInjectedFullDiskShowsInTheFreeSpace) {
  M->DosServices.InjectDiskFull(100000);
  Registers R = FreeSpace(0);
  const uint64_t Cluster = uint64_t(R.AX) * R.CX;
  // Free space is reported in whole clusters, so the limit is rounded down. With clusters of 4096
  // bytes, 100000 would show as 24 * 4096 = 98304.
  EXPECT_EQ(uint64_t(R.BX) * Cluster, 100000 / Cluster * Cluster);
}

TEST_F(DosDisk, AnInvalidDriveHasNoFreeSpace) {
  EXPECT_EQ(FreeSpace(10).AX, 0xFFFF);
  MachineProfile P;
  P.FloppyDrives = "B";
  Boot(P);
  EXPECT_EQ(FreeSpace(2).AX, 0xFFFF) << "a floppy drive without a disk";
}

struct ParseCase {
  const char* Text;
  uint8_t Options;
  const char* Fcb;  // "0" plus the drive byte, then the eleven name characters
  // AL after the call: 0 for a plain name, 1 if it holds wildcards, FFh for an invalid drive.
  uint8_t Result;
  // SI after the call. The text starts at offset 0, so this is also the number of characters
  // passed over.
  uint16_t Used;
};

// GoogleTest finds this by argument lookup and prints it for a failed case in place of the raw
// bytes of the struct.
void PrintTo(const ParseCase& C, std::ostream* Out) {
  *Out << '"' << C.Text << "\" with options " << int(C.Options);
}

class DosParse : public DosDisk, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(DosParse, FillsTheControlBlockAndStopsAfterTheName) {
  const ParseCase& C = GetParam();
  const FarPtr Fcb(Segment(0x5000), Offset(0));
  // The letter k and drive 7 mark bytes the call leaves alone, so the option bits that keep old
  // fields can be checked.
  M->Mem.Fill(Fcb, 'k', 16);
  M->Mem.SetByte(Fcb, 7);
  // Only the characters of the text are written, without a terminator; the zeros filled in first
  // end the name.
  M->Mem.Fill(NameBuffer, 0, 256);
  M->Mem.Write(NameBuffer, C.Text, strlen(C.Text));
  Registers R;
  R.AX = uint16_t(0x2900 | C.Options);
  R.DS = NameBuffer.Seg.Value;
  R.SI = 0;
  R.ES = Fcb.Seg.Value;
  R.DI = 0;
  R = Int21(R);
  // The drive byte is shown as an offset from the character 0, so drive 3 reads 3 and drive 17,
  // for q:, reads A.
  std::string Got(1, char('0' + M->Mem.Byte(Fcb)));
  for (uint16_t I = 1; I < 12; ++I) Got += char(M->Mem.Byte(Fcb + I));
  EXPECT_EQ(Got, C.Fcb);
  EXPECT_EQ(R.AL(), C.Result);
  EXPECT_EQ(R.SI, C.Used);
}

// Option 01h skips leading separators: with it the comma is passed, without it parsing stops at
// offset 0. 02h, 04h and 08h keep the old drive, name and extension when the text gives none, so
// 0Eh leaves 7 and the k bytes. A star fills the rest of its field with question marks, and
// overlong parts are cut but still passed over, giving 16 for toolongname.text.
INSTANTIATE_TEST_SUITE_P(
    Names, DosParse,
    ::testing::Values(ParseCase{"readme.txt rest", 0x01, "0README  TXT", 0, 10},
                      ParseCase{"  c:file", 0x01, "3FILE       ", 0, 8},
                      ParseCase{",second", 0x01, "0SECOND     ", 0, 7},
                      ParseCase{",second", 0x00, "0           ", 0, 0},
                      ParseCase{"*.b?", 0x01, "0????????B? ", 1, 4},
                      ParseCase{"q:x", 0x01, "AX          ", 0xFF, 3},
                      ParseCase{"toolongname.text", 0x01, "0TOOLONGNTEX", 0, 16},
                      ParseCase{"", 0x01, "0           ", 0, 0},
                      ParseCase{"", 0x0E, "7kkkkkkkkkkk", 0, 0},
                      ParseCase{"name", 0x08, "0NAME    kkk", 0, 4}));

TEST_F(DosDisk, SetAttributesKeepsReadOnlyAndRefusesTheDirectoryBit) {
  PutHostFile("F.TXT", "x");
  EXPECT_FALSE(Int21Name(0x4301, "F.TXT", DosAttr::ReadOnly).Carry());
  // Archive is reported although only read-only was set.
  EXPECT_EQ(Int21Name(0x4300, "F.TXT").CX, DosAttr::ReadOnly | DosAttr::Archive);
  EXPECT_EQ(Open("F.TXT", 2).AX, DosError::AccessDenied);
  EXPECT_FALSE(Int21Name(0x4301, "F.TXT", 0).Carry());
  EXPECT_FALSE(Open("F.TXT", 2).Carry());
  EXPECT_EQ(Int21Name(0x4301, "F.TXT", DosAttr::Directory).AX, DosError::AccessDenied);
  EXPECT_EQ(Int21Name(0x4301, "NONE.TXT", 0).AX, DosError::FileNotFound);
}

TEST_F(DosDisk, HiddenAndSystemAreSetAndClearedWhereTheHostKeepsThem) {
  PutHostFile("SWAP.$$$", "x");
  uint8_t One = 1;
  // Probes whether the host file system accepts user attributes at all; if it does not, the test
  // is skipped instead of failing.
  if (setxattr(Host("SWAP.$$$").c_str(), "user.probe", &One, 1, 0) != 0)
    GTEST_SKIP() << "the host file system keeps no user attributes";
  EXPECT_FALSE(Int21Name(0x4301, "swap.$$$", DosAttr::Hidden | DosAttr::System).Carry());
  EXPECT_EQ(Int21Name(0x4300, "SWAP.$$$").CX, DosAttr::Hidden | DosAttr::System | DosAttr::Archive);
  EXPECT_FALSE(Int21Name(0x4301, "SWAP.$$$", 0).Carry());
  EXPECT_EQ(Int21Name(0x4300, "SWAP.$$$").CX, DosAttr::Archive);
}

TEST_F(DosDisk, CreateNewRefusesANameThatExists) {
  PutHostFile("HELD.$$$", "someone else's");
  // CX 6 asks for hidden and system. The file's contents are compared afterwards because a plain
  // create would have truncated it.
  EXPECT_EQ(Int21Name(0x5B00, "held.$$$", 6).AX, DosError::FileExists);
  EXPECT_EQ(HostFile("HELD.$$$"), "someone else's");
  Registers R = Int21Name(0x5B00, "NEW.$$$", 0);
  ASSERT_FALSE(R.Carry());
  WriteBytes(R.AX, "mine");
  Close(R.AX);
  EXPECT_EQ(HostFile("NEW.$$$"), "mine");
}

}  // namespace
}  // namespace platform::testing
