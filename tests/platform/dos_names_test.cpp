// DOS names on the host: case-insensitive lookup with the exact name first, both
// separators, "." and "..", which never lead out of a drive's root, and the current drive
// and directories.
#include "platform/dos/dos.h"
#include "tests/platform/dos_test_machine.h"

namespace platform::testing {
namespace {

using DosNames = DosMachine;

// Asks function 47h, which counts drives from 1 and takes 0 for the current one, so 3 is C:. The
// text means something only when the call succeeded, so a test that expects a failure passes Out
// and looks at the carry flag and AX there.
std::string CurrentDirectory(DosMachine& T, uint8_t DriveNumber, Registers* Out = nullptr) {
  constexpr FarPtr Buffer(Segment(0x5000), Offset(0x0000));
  // Filled with a byte that is not zero, so that an empty directory reads as "" only if the call
  // stored its own terminating zero.
  T.M->Mem.Fill(Buffer, 0xEE, 64);
  Registers R;
  R.AX = 0x4700;
  R.DX = DriveNumber;
  R.DS = Buffer.Seg.Value;
  R.SI = Buffer.Off.Value;
  T.M->Interrupt(0x21, R);
  if (Out) *Out = R;
  // One byte more than is read below, and zeroed, so the string ends even if all 64 bytes are
  // filled.
  char Text[65] = {};
  T.M->Mem.Read(Buffer, Text, 64);
  return Text;
}

// Folds a failed open into the text, as in "error 2" for file not found, so one comparison covers
// both outcomes. Reads at most 100 bytes, which is enough for the short contents used here.
std::string FirstBytes(DosMachine& T, const std::string& Name) {
  Registers R = T.Open(Name, 0);
  if (R.Carry()) return "error " + std::to_string(R.AX);
  std::string S = T.ReadBytes(R.AX, 100);
  T.Close(R.AX);
  return S;
}

TEST_F(DosNames, NamesMatchWhateverTheirCase) {
  PutHostFile("Books/Readme.Txt", "readme");
  EXPECT_EQ(FirstBytes(*this, "C:\\BOOKS\\README.TXT"), "readme");
  EXPECT_EQ(FirstBytes(*this, "books\\readme.txt"), "readme");
}

TEST_F(DosNames, TheExactNameWinsOverOneThatDiffersInCase) {
  // The host's file system must tell case apart here; otherwise the second file would overwrite
  // the first.
  PutHostFile("data.txt", "lower");
  PutHostFile("DATA.TXT", "upper");
  EXPECT_EQ(FirstBytes(*this, "data.txt"), "lower");
  EXPECT_EQ(FirstBytes(*this, "DATA.TXT"), "upper");
  // With no exact match either file may win; what is checked is that a repeated lookup gives the
  // same answer.
  EXPECT_EQ(FirstBytes(*this, "Data.Txt"), FirstBytes(*this, "Data.Txt"))
      << "the same one every time";
}

TEST_F(DosNames, CreateReplacesTheFileOfTheSameNameInAnotherCase) {
  PutHostFile("notes.txt", "old");
  // The lookup finds notes.txt, so the create empties that file and its host name keeps its lower
  // case.
  uint16_t H = Create("NOTES.TXT").AX;
  WriteBytes(H, "new");
  Close(H);
  EXPECT_EQ(HostFile("notes.txt"), "new");
  EXPECT_FALSE(std::filesystem::exists(Host("NOTES.TXT")));
}

TEST_F(DosNames, BothSeparatorsAndPaddedNamesWork) {
  PutHostFile("SUB/DEEP/FILE.TXT", "deep");
  // Covers a full path, forward slashes, a rooted path without a drive, a doubled separator and
  // trailing blanks.
  for (const char* Name :
       {"C:\\SUB\\DEEP\\FILE.TXT", "C:/SUB/DEEP/FILE.TXT", "\\SUB/DEEP\\FILE.TXT",
        "SUB\\DEEP\\\\FILE.TXT", "SUB\\DEEP\\FILE.TXT  "}) {
    EXPECT_EQ(FirstBytes(*this, Name), "deep") << Name;
  }
  PutHostFile("NOEXT", "bare");
  EXPECT_EQ(FirstBytes(*this, "NOEXT."), "bare") << "a final dot means no extension";
}

TEST_F(DosNames, DotsWorkAndNeverClimbAboveTheRoot) {
  PutHostFile("SUB/FILE.TXT", "sub");
  PutHostFile("TOP.TXT", "top");
  EXPECT_EQ(FirstBytes(*this, "SUB\\.\\FILE.TXT"), "sub");
  EXPECT_EQ(FirstBytes(*this, "SUB\\..\\TOP.TXT"), "top");
  EXPECT_EQ(FirstBytes(*this, "..\\..\\..\\TOP.TXT"), "top");
  // The first ".." stays at the root, SUB goes down, the next ".." comes back up and the last one
  // stays at the root again.
  EXPECT_EQ(FirstBytes(*this, "C:\\..\\SUB\\..\\..\\TOP.TXT"), "top");

  // A file beside the root on the host is out of reach; the name lands in the root.
  std::string Outside = Root.Path().filename().string() + ".outside";
  // Named after the temporary directory, whose name is unique, so that test runs side by side
  // don't meet in the shared parent directory.
  std::ofstream(Root.Path().parent_path() / Outside) << "outside";
  // With ".." held at the root this asks for a file in the root, where there is none yet: error 2,
  // file not found.
  EXPECT_EQ(FirstBytes(*this, "..\\" + Outside), "error 2");
  uint16_t H = Create("..\\" + Outside).AX;
  Close(H);
  EXPECT_TRUE(std::filesystem::exists(Host(Outside)));
  // Goes by the host's own path, where ".." does climb, to show that the create left the outer
  // file's bytes alone.
  EXPECT_EQ(HostFile("../" + Outside), "outside");
  // TempDirectory removes only its own tree, so this file has to go by hand.
  std::filesystem::remove(Root.Path().parent_path() / Outside);
}

TEST_F(DosNames, ChangeDirectoryAndTheCurrentDirectory) {
  PutHostFile("Books/Novels/FILE.TXT", "novel");
  PutHostFile("Books/TOP.TXT", "top");
  EXPECT_EQ(CurrentDirectory(*this, 0), "");

  EXPECT_FALSE(Int21Name(0x3B00, "BOOKS\\NOVELS").Carry());
  EXPECT_EQ(CurrentDirectory(*this, 0), "Books\\Novels") << "the names as the host keeps them";
  EXPECT_EQ(CurrentDirectory(*this, 3), "Books\\Novels") << "DL 3 is C:";
  EXPECT_EQ(FirstBytes(*this, "FILE.TXT"), "novel");
  EXPECT_EQ(FirstBytes(*this, "..\\TOP.TXT"), "top");
  EXPECT_EQ(FirstBytes(*this, "C:FILE.TXT"), "novel") << "a drive without a path: its current";

  // Two levels up would reach the root from Books\Novels; the two surplus steps stay there without
  // an error.
  EXPECT_FALSE(Int21Name(0x3B00, "..\\..\\..\\..").Carry());
  EXPECT_EQ(CurrentDirectory(*this, 0), "");
  EXPECT_FALSE(Int21Name(0x3B00, "/books/").Carry());
  EXPECT_EQ(CurrentDirectory(*this, 0), "Books");

  Registers R = Int21Name(0x3B00, "NOWHERE");
  EXPECT_TRUE(R.Carry());
  EXPECT_EQ(R.AX, DosError::PathNotFound);
  // Books is current and holds TOP.TXT, so the name is found and refused because it is no
  // directory.
  EXPECT_EQ(Int21Name(0x3B00, "TOP.TXT").AX, DosError::PathNotFound) << "a file";
  EXPECT_EQ(CurrentDirectory(*this, 0), "Books") << "unchanged after a failure";
}

TEST_F(DosNames, ACurrentDirectoryLongerThanDosKeepsIsRefused) {
  // Function 47h hands back at most 64 bytes with the terminating zero, so a 70-character path
  // could not be reported.
  std::string Long(70, 'L');
  std::filesystem::create_directory(Host(Long));
  EXPECT_EQ(Int21Name(0x3B00, Long).AX, DosError::PathNotFound);
  EXPECT_EQ(CurrentDirectory(*this, 0), "");
}

TEST_F(DosNames, OtherDrivesAreInvalidUnlessThereAreSome) {
  Registers R;
  CurrentDirectory(*this, 5, &R);  // E:
  EXPECT_TRUE(R.Carry());
  EXPECT_EQ(R.AX, DosError::InvalidDrive);

  // Function 0Eh counts drives from 0, unlike 47h, and reports no error for a missing drive; only
  // asking 19h afterwards shows that nothing changed.
  R.AX = 0x0E00;
  R.DX = 16;  // Q:
  R = Int21(R);
  EXPECT_GE(R.AL(), 5) << "the number of drive letters";
  R.AX = 0x1900;
  EXPECT_EQ(Int21(R).AL(), 2) << "still C:";
}

TEST_F(DosNames, EachDriveKeepsItsOwnCurrentDirectory) {
  TempDirectory Other;
  std::filesystem::create_directories(Other.Path() / "WORK");
  std::ofstream(Other.Path() / "WORK" / "D.TXT") << "on d";
  std::filesystem::create_directories(Host("HOME"));
  M->DosServices.MountDrive(3, Other.Path().string(), false);

  EXPECT_FALSE(Int21Name(0x3B00, "HOME").Carry());
  // Changes the directory kept for D: without making D: the current drive.
  EXPECT_FALSE(Int21Name(0x3B00, "D:\\WORK").Carry());
  EXPECT_EQ(CurrentDirectory(*this, 0), "HOME") << "C: is still current";
  EXPECT_EQ(CurrentDirectory(*this, 4), "WORK");
  EXPECT_EQ(FirstBytes(*this, "D:D.TXT"), "on d");

  Registers R;
  R.AX = 0x0E00;
  R.DX = 3;
  Int21(R);
  R.AX = 0x1900;
  EXPECT_EQ(Int21(R).AL(), 3);
  EXPECT_EQ(FirstBytes(*this, "D.TXT"), "on d");
  // C: has to be named by its number now, since 0 would mean D:.
  EXPECT_EQ(CurrentDirectory(*this, 3), "HOME");
}

TEST_F(DosNames, AFloppyDriveOfTheProfileExistsWithoutMedia) {
  MachineProfile P;
  P.FloppyDrives = "A";
  Boot(P);
  Registers R;
  R.AX = 0x0E00;
  R.DX = 0;
  Int21(R);
  R.AX = 0x1900;
  // Selecting the empty drive works; the missing medium shows only when a file is opened.
  EXPECT_EQ(Int21(R).AL(), 0);
  EXPECT_EQ(CurrentDirectory(*this, 1), "");
  EXPECT_EQ(Open("A:\\FILE.TXT", 0).AX, DosError::DriveNotReady);
}

}  // namespace
}  // namespace platform::testing
