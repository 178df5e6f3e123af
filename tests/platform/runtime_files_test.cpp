// Record files and text files through the run-time, with the pending I/O result: codes,
// silence while a result is pending, short writes on a full disk, the append that cuts a
// Ctrl+Z in the last 128 bytes, and the empty name for the standard handles.
#include <unistd.h>

#include <array>

#include "platform/dos/dos.h"
#include "tests/platform/dos_test_machine.h"

namespace platform::testing {
namespace {

using RuntimeFiles = DosMachine;

// Makes a record of 69 equal bytes; different fill values let a test tell which record it got
// back.
std::array<uint8_t, 69> Record(uint8_t Fill) {
  std::array<uint8_t, 69> R;
  R.fill(Fill);
  return R;
}

TEST_F(RuntimeFiles, RecordsAreWrittenReadAndCountedWhole) {
  Runtime& Rt = M->Rt;
  RecordFile F;
  Rt.Assign(F, "C:\\READER.|||");
  // The record size is given when the file is opened, not when it is assigned. Sizes and positions
  // then count records, so two of them make 138 bytes on the host.
  Rt.Rewrite(F, 69);
  Rt.Write(F, Record(1));
  Rt.Write(F, Record(2));
  EXPECT_EQ(Rt.FileSize(F), 2u);
  Rt.Close(F);
  EXPECT_EQ(Rt.IoResult(), 0);
  EXPECT_EQ(HostFile("READER.|||").size(), 138u);

  Rt.Reset(F, 69);
  // Positions count from zero: record 1 starts at byte 69 and is the one filled with 2.
  Rt.Seek(F, 1);
  auto Got = Record(0);
  Rt.Read(F, Got);
  EXPECT_EQ(Got, Record(2));
  EXPECT_EQ(Rt.FilePos(F), 2u);
  EXPECT_EQ(Rt.IoResult(), 0);
  // The position is now 2, which equals the file size, so no byte is left to read.
  Rt.Read(F, Got);
  EXPECT_EQ(Rt.IoResult(), IoError::DiskRead) << "a read past the end";
  Rt.Close(F);
  EXPECT_EQ(Rt.IoResult(), 0);
}

TEST_F(RuntimeFiles, AShortRecordFailsToRead) {
  // One byte less than a record: the size rounds down to 0 records, and the read fails rather than
  // returning a part.
  PutHostFile("SHORT.|||", std::string(68, 'x'));
  Runtime& Rt = M->Rt;
  RecordFile F;
  Rt.Assign(F, "SHORT.|||");
  Rt.Reset(F, 69);
  EXPECT_EQ(Rt.IoResult(), 0);
  EXPECT_EQ(Rt.FileSize(F), 0u) << "whole records only";
  auto Got = Record(0);
  Rt.Read(F, Got);
  EXPECT_EQ(Rt.IoResult(), IoError::DiskRead);
  Rt.Close(F);
}

TEST_F(RuntimeFiles, ResetOpensForReadingAndWritingSoAReadOnlyFileFails) {
  PutHostFile("LOCKED.|||", std::string(69, 'x'));
  chmod(Host("LOCKED.|||").c_str(), 0444);
  Runtime& Rt = M->Rt;
  RecordFile F;
  Rt.Assign(F, "LOCKED.|||");
  // Reset opens with the access in FileMode, which at first asks for writing as well, and a file
  // of mode 0444 refuses that. Setting FileMode to read lets the same call succeed.
  Rt.Reset(F, 69);
  EXPECT_EQ(Rt.IoResult(), DosError::AccessDenied);
  Rt.FileMode = DosAccess::Read;
  Rt.Reset(F, 69);
  EXPECT_EQ(Rt.IoResult(), 0);
  Rt.Close(F);
}

TEST_F(RuntimeFiles, OperationCodes) {
  Runtime& Rt = M->Rt;
  RecordFile Unassigned;
  Rt.Reset(Unassigned, 69);
  // Taking the result also clears it. Each step in this test needs that, since a pending result
  // would turn the next operation into a no-op.
  EXPECT_EQ(Rt.IoResult(), IoError::NotAssigned);

  RecordFile F;
  Rt.Assign(F, "MISSING.|||");
  Rt.Reset(F, 69);
  EXPECT_EQ(Rt.IoResult(), DosError::FileNotFound);
  auto Got = Record(0);
  // The failed Reset left F assigned but not open, so Read and Close report NotOpen rather than
  // NotAssigned.
  Rt.Read(F, Got);
  EXPECT_EQ(Rt.IoResult(), IoError::NotOpen);
  Rt.Close(F);
  EXPECT_EQ(Rt.IoResult(), IoError::NotOpen);
  Rt.Assign(F, "NODIR\\X.|||");
  Rt.Rewrite(F, 69);
  EXPECT_EQ(Rt.IoResult(), DosError::PathNotFound);

  TextFile T;
  Rt.Write(T, "x");
  EXPECT_EQ(Rt.IoResult(), IoError::NotAssigned);
  Rt.Assign(T, "T.TXT");
  Rt.Write(T, "x");
  EXPECT_EQ(Rt.IoResult(), IoError::NotOpen);
  Rt.Rewrite(T);
  std::string Line;
  // A text file is open in one direction at a time: after Rewrite it refuses input, and after
  // Reset it refuses output.
  Rt.ReadLn(T, Line);
  EXPECT_EQ(Rt.IoResult(), IoError::NotOpenForInput);
  Rt.Close(T);
  Rt.Reset(T);
  Rt.Write(T, "x");
  EXPECT_EQ(Rt.IoResult(), IoError::NotOpenForOutput);
  Rt.Close(T);
  EXPECT_EQ(Rt.IoResult(), 0);
}

TEST_F(RuntimeFiles, NothingHappensWhileAResultIsPending) {
  Runtime& Rt = M->Rt;
  RecordFile Missing, Other;
  Rt.Assign(Missing, "MISSING.|||");
  Rt.Assign(Other, "OTHER.|||");
  Rt.Reset(Missing, 69);
  // The result of Reset is deliberately not taken first, so this call must neither create the file
  // nor replace the stored code.
  Rt.Rewrite(Other, 69);
  EXPECT_FALSE(std::filesystem::exists(Host("OTHER.|||")));
  EXPECT_EQ(Rt.IoResult(), DosError::FileNotFound) << "the first failure is kept";
  EXPECT_EQ(Rt.IoResult(), 0) << "taking the result clears it";
  Rt.Rewrite(Other, 69);
  EXPECT_TRUE(std::filesystem::exists(Host("OTHER.|||")));
  Rt.Close(Other);
}

TEST_F(RuntimeFiles, EraseAndAttributes) {
  PutHostFile("OLD.$$$", "x");
  std::filesystem::create_directories(Host("DIR"));
  Runtime& Rt = M->Rt;
  RecordFile F;
  Rt.Assign(F, "DIR");
  uint16_t Attributes = 0;
  // GetFAttr hands back its code directly and bypasses the pending result, unlike Erase.
  EXPECT_EQ(Rt.GetFAttr(F, Attributes), 0);
  EXPECT_EQ(Attributes, DosAttr::Directory);
  Rt.Assign(F, "OLD.$$$");
  EXPECT_EQ(Rt.GetFAttr(F, Attributes), 0);
  EXPECT_EQ(Attributes, DosAttr::Archive);
  Rt.Erase(F);
  EXPECT_EQ(Rt.IoResult(), 0);
  EXPECT_FALSE(std::filesystem::exists(Host("OLD.$$$")));
  Rt.Erase(F);
  EXPECT_EQ(Rt.IoResult(), DosError::FileNotFound);
  EXPECT_EQ(Rt.GetFAttr(F, Attributes), DosError::FileNotFound);
  EXPECT_EQ(Rt.IoResult(), 0) << "the attribute query leaves no pending result";
}

TEST_F(RuntimeFiles, TextGoesOutThroughTheCallersBuffer) {
  Runtime& Rt = M->Rt;
  std::array<uint8_t, 1024> Buffer{};
  TextFile T;
  Rt.Assign(T, "SENT.TXT");
  Rt.Rewrite(T);
  // The buffer may be set after Rewrite as long as nothing has been written yet; the next test
  // sets it before opening.
  Rt.SetTextBuf(T, Buffer);
  Rt.WriteLn(T);
  Rt.Write(T, "one");
  Rt.Write(T, ' ');
  Rt.WriteLn(T, "two");
  EXPECT_EQ(HostFile("SENT.TXT"), "") << "still in the buffer";
  // Eleven bytes are waiting: CR LF, "one", a blank, "two" and CR LF.
  EXPECT_EQ(std::string(Buffer.begin(), Buffer.begin() + 11), "\r\none two\r\n");
  Rt.Close(T);
  EXPECT_EQ(Rt.IoResult(), 0);
  EXPECT_EQ(HostFile("SENT.TXT"), "\r\none two\r\n");
}

TEST_F(RuntimeFiles, AFullBufferIsWrittenOut) {
  Runtime& Rt = M->Rt;
  std::array<uint8_t, 16> Buffer{};
  TextFile T;
  Rt.Assign(T, "LONG.TXT");
  Rt.SetTextBuf(T, Buffer);
  Rt.Rewrite(T);
  // Forty characters fill the 16-byte buffer twice, so 32 reach the file and the last 8 wait for
  // Flush.
  Rt.Write(T, std::string(40, 'a'));
  EXPECT_EQ(HostFile("LONG.TXT").size(), 32u);
  Rt.Flush(T);
  EXPECT_EQ(HostFile("LONG.TXT").size(), 40u);
  Rt.Close(T);
}

struct AppendCase {
  const char* What;
  std::string Before;
  std::string After;  // after appending "new" CR LF
};

TEST_F(RuntimeFiles, AppendCutsTheFirstCtrlZInTheLast128Bytes) {
  // These three mark the edge of the 128-byte window. Early has 202 bytes with its mark at offset
  // 1, far before the window's start at 74. Exact has 128 bytes, so its mark is the first byte
  // inside. Beyond has 129, so its mark lies one byte outside.
  const std::string Early = "A\x1A" + std::string(200, 'b');
  const std::string Exact = "\x1A" + std::string(127, 'c');
  const std::string Beyond = "\x1A" + std::string(128, 'd');
  // In the case of two marks the literals are split so that the hex escape does not take the "e"
  // of "end" as another digit.
  const AppendCase Cases[] = {
      {"no mark", "old\r\n", "old\r\nnew\r\n"},
      {"a mark at the end", "old\r\n\x1A", "old\r\nnew\r\n"},
      {"the first of two marks",
       "old\x1A"
       "middle\x1A"
       "end",
       "oldnew\r\n"},
      {"a mark 128 bytes from the end", Exact, "new\r\n"},
      {"a mark 129 bytes from the end stays", Beyond, Beyond + "new\r\n"},
      {"an early mark stays", Early, Early + "new\r\n"},
      {"an empty file", "", "new\r\n"},
  };
  Runtime& Rt = M->Rt;
  for (const AppendCase& C : Cases) {
    PutHostFile("OLD.TXT", C.Before);
    TextFile T;
    Rt.Assign(T, "OLD.TXT");
    Rt.Append(T);
    Rt.WriteLn(T, "new");
    Rt.Close(T);
    EXPECT_EQ(Rt.IoResult(), 0) << C.What;
    EXPECT_EQ(HostFile("OLD.TXT"), C.After) << C.What;
  }
  TextFile Missing;
  Rt.Assign(Missing, "MISSING.TXT");
  // Append needs an existing file and does not create one as Rewrite does.
  Rt.Append(Missing);
  EXPECT_EQ(Rt.IoResult(), DosError::FileNotFound);
}

TEST_F(RuntimeFiles, ALineIsReadWhateverItsEnd) {
  std::string Long(300, 'L');
  // The text mixes CR LF, a lone LF and a lone CR. The 300-character line comes back cut to 255
  // with its rest dropped, not returned as another line, and Ctrl+Z ends the file before "hidden".
  PutHostFile("HELP.TXT", "first\r\nsecond\nthird\rfourth\r\n" + Long + "\r\n\r\nlast\x1Ahidden");
  Runtime& Rt = M->Rt;
  // The long line fills bytes 28 to 327. Its CR at 328 is the last byte of a 7-byte block and its
  // LF at 329 starts the next, so the reader must remember the CR across a refill or report an
  // extra empty line.
  std::array<uint8_t, 7> Small{};  // line ends fall across buffer boundaries
  TextFile T;
  Rt.Assign(T, "help.txt");
  Rt.SetTextBuf(T, Small);
  Rt.Reset(T);
  std::vector<std::string> Lines;
  while (!Rt.Eof(T)) {
    std::string Line;
    Rt.ReadLn(T, Line);
    Lines.push_back(Line);
  }
  EXPECT_EQ(Rt.IoResult(), 0);
  EXPECT_EQ(Lines, (std::vector<std::string>{"first", "second", "third", "fourth",
                                             std::string(255, 'L'), "", "last"}));
  Rt.Close(T);
}

TEST_F(RuntimeFiles, AnEmptyFileIsAtItsEnd) {
  PutHostFile("EMPTY.TXT", "");
  Runtime& Rt = M->Rt;
  TextFile T;
  Rt.Assign(T, "EMPTY.TXT");
  Rt.Reset(T);
  EXPECT_TRUE(Rt.Eof(T));
  Rt.Close(T);
  EXPECT_EQ(Rt.IoResult(), 0);
}

TEST_F(RuntimeFiles, AShortWriteOnAFullDiskIsAWriteErrorAndKeepsWhatWasWritten) {
  Runtime& Rt = M->Rt;
  std::array<uint8_t, 1024> Buffer{};
  TextFile T;
  Rt.Assign(T, "FULL.TXT");
  Rt.Rewrite(T);
  Rt.SetTextBuf(T, Buffer);
  // Room for 1000 bytes is less than one 1024-byte buffer, so the first write to disk is already
  // cut short.
  M->DosServices.InjectDiskFull(1000);
  std::string Text;
  // Each line has 11 bytes, 1650 in all, which is more than the buffer holds and forces output
  // during Write.
  for (int I = 0; I < 150; ++I) Text += "line " + std::to_string(1000 + I) + "\r\n";
  Rt.Write(T, Text);
  EXPECT_EQ(Rt.IoResult(), IoError::DiskWrite);
  // Close must not try the lost text again: it reports no second error, and the file keeps exactly
  // the first 1000 bytes.
  Rt.Close(T);
  EXPECT_EQ(Rt.IoResult(), 0);
  EXPECT_EQ(HostFile("FULL.TXT"), Text.substr(0, 1000));
}

TEST_F(RuntimeFiles, AHostDeviceWithoutSpaceGivesTheWriteErrorAtTheFlush) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full on this host";
  // The link gives the device an ordinary DOS file name, so its text is buffered and the error
  // appears only when Close writes it out.
  std::filesystem::create_symlink("/dev/full", Host("DEVFULL.TXT"));
  Runtime& Rt = M->Rt;
  TextFile T;
  Rt.Assign(T, "DEVFULL.TXT");
  Rt.Rewrite(T);
  Rt.WriteLn(T, "lost");
  EXPECT_EQ(Rt.IoResult(), 0) << "still in the buffer";
  Rt.Close(T);
  EXPECT_EQ(Rt.IoResult(), IoError::DiskWrite);
}

TEST_F(RuntimeFiles, AnEmptyNameIsStandardInputAndOutput) {
  Runtime& Rt = M->Rt;
  TextFile T;
  // With an empty name, Reset stands for standard input and Append or Rewrite for standard output.
  Rt.Assign(T, "");
  Rt.Reset(T);
  EXPECT_EQ(Rt.IoResult(), 0) << "the existence test of an empty name succeeds";
  Rt.Close(T);
  ::testing::internal::CaptureStdout();
  Rt.Append(T);
  Rt.WriteLn(T, "to the console");
  Rt.Close(T);
  Rt.Write(Rt.Output, '\a');
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "never the host terminal";
  EXPECT_EQ(Rt.IoResult(), 0);
  uint16_t Info = 0;
  // Handles 0 and 1 belong to the program, not to T, so closing T must leave them usable.
  EXPECT_EQ(M->DosServices.GetDeviceInfo(0, Info), 0) << "the standard handles stay open";
  EXPECT_EQ(M->DosServices.GetDeviceInfo(1, Info), 0);
}

TEST_F(RuntimeFiles, PrinterTextGoesOutOnEveryWrite) {
  MachineProfile P;
  // The target lies inside the test's drive directory, where HostFile can read it back.
  P.PrinterTarget = (Root.Path() / "printer.out").string();
  Boot(P);
  Runtime& Rt = M->Rt;
  TextFile Lpt;
  Rt.Assign(Lpt, "LPT1");
  Rt.Rewrite(Lpt);
  Rt.Write(Lpt,
           "\x1b"
           "E");
  // Neither Flush nor Close has been called: text for the printer goes out with each write, while
  // text for a disk file would still be in the buffer.
  EXPECT_EQ(HostFile("printer.out"),
            "\x1b"
            "E");
  Rt.WriteLn(Lpt, "text");
  EXPECT_EQ(HostFile("printer.out"),
            "\x1b"
            "Etext\r\n");
  EXPECT_EQ(Rt.IoResult(), 0);
}

TEST_F(RuntimeFiles, APrinterThatIsNotReadyReportsADeviceWriteFault) {
  Runtime& Rt = M->Rt;
  TextFile Lpt;
  Rt.Assign(Lpt, "LPT1");
  Rt.Rewrite(Lpt);
  EXPECT_EQ(Rt.IoResult(), 0);
  // Opening LPT1 succeeds without a working printer; only the write shows the fault. Its code is
  // the DOS error with CriticalBase added, which keeps it apart from plain DOS errors.
  Rt.Write(Lpt, 'x');
  EXPECT_EQ(Rt.IoResult(), DosError::WriteFault + IoError::CriticalBase);
}

}  // namespace
}  // namespace platform::testing
