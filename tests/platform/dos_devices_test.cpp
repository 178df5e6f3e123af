// The DOS devices by name and the standard handles: NUL, CON, PRN and LPT1 (written to the
// profile's printer target), the absent ports and the clock, names with a trailing colon,
// the expanded-memory driver's device, and IOCTL device information with the raw-mode bit.
#include "platform/dos/dos.h"
#include "tests/platform/dos_test_machine.h"

namespace platform::testing {
namespace {

using DosDevices = DosMachine;

// IOCTL function 4400h returns the device word in DX. The carry check here lets callers use the
// result without testing for an error themselves.
uint16_t DeviceInfoOf(DosMachine& T, uint16_t Handle) {
  Registers R;
  R.AX = 0x4400;
  R.BX = Handle;
  R = T.Int21(R);
  EXPECT_FALSE(R.Carry());
  return R.DX;
}

// The registers are returned unchecked because one caller expects this to fail. Function 4401h
// takes its bits in DL, which is why callers mask a word they have read down to its low byte
// first.
Registers SetDeviceInfo(DosMachine& T, uint16_t Handle, uint16_t Info) {
  Registers R;
  R.AX = 0x4401;
  R.BX = Handle;
  R.DX = Info;
  return T.Int21(R);
}

TEST_F(DosDevices, DeviceNamesOpenTheDeviceInAnyDirectoryAndCase) {
  // The directory NOWHERE is not created, and NUL.TXT has an extension. Both must be ignored when
  // the name is that of a device.
  for (const char* Name : {"NUL", "nul", "C:\\NOWHERE\\NUL.TXT", "CON", "PRN", "LPT1", "AUX"}) {
    Registers R = Open(Name, 2);
    ASSERT_FALSE(R.Carry()) << Name;
    EXPECT_TRUE(DeviceInfoOf(*this, R.AX) & DeviceInfo::IsDevice) << Name;
    Close(R.AX);
  }
  EXPECT_FALSE(std::filesystem::exists(Host("NUL")));
}

// The ports no PC here has, the clock, and every device name written with DOS's trailing
// colon: devices, taking writes as NUL does, never files on the host.
TEST_F(DosDevices, EveryDosDeviceNameIsADeviceNeverAHostFile) {
  struct Case {
    const char* Name;
    uint16_t Info;
  };
  for (const Case C : {Case{"COM1", 0x80C0}, Case{"com2", 0x80C0}, Case{"COM3", 0x80C0},
                       Case{"COM4.TXT", 0x80C0}, Case{"LPT2", 0xA0C0}, Case{"lpt3", 0xA0C0},
                       Case{"CLOCK$", 0x80C8}, Case{"C:\\NOWHERE\\LPT3.DOC", 0xA0C0},
                       Case{"NUL:", 0x8084}, Case{"aux:", 0x80C0}, Case{"COM1:", 0x80C0},
                       Case{"LPT2:", 0xA0C0}, Case{"CLOCK$:", 0x80C8}, Case{"CON:", 0x80D3}}) {
    // Creating is the riskier of the two, since a name not recognised as a device would leave a
    // file in the root directory; the check after the loop looks for that.
    for (bool Creating : {true, false}) {
      Registers R = Creating ? Create(C.Name) : Open(C.Name, 2);
      ASSERT_FALSE(R.Carry()) << C.Name;
      const uint16_t H = R.AX;
      EXPECT_EQ(DeviceInfoOf(*this, H), C.Info) << C.Name;
      // The console word is left out here: its output belongs on the screen and its input comes
      // from keys, so it does not swallow writes or read as empty.
      if (C.Info != 0x80D3) {
        EXPECT_EQ(WriteBytes(H, "gone").AX, 4) << C.Name;
        EXPECT_EQ(ReadBytes(H, 10), "") << C.Name;
      }
      Close(H);
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(Root.Path()));
}

TEST_F(DosDevices, LptOneWithItsColonIsThePrinter) {
  MachineProfile P;
  P.PrinterTarget = (Root.Path() / "printer.out").string();
  // The printer target belongs to the profile, so the machine is booted with it before a handle is
  // opened.
  Boot(P);
  uint16_t H = Create("LPT1:").AX;
  EXPECT_EQ(WriteBytes(H, "page").AX, 4);
  Close(H);
  EXPECT_EQ(HostFile("printer.out"), "page");
  EXPECT_FALSE(std::filesystem::exists(Host("LPT1:")));
}

TEST_F(DosDevices, NulTakesEverythingAndGivesNothing) {
  uint16_t H = Create("NUL").AX;
  EXPECT_EQ(WriteBytes(H, "swallowed").AX, 9);
  Registers R;
  // End of input is zero bytes with the carry flag clear, not an error.
  EXPECT_EQ(ReadBytes(H, 10, &R), "");
  EXPECT_FALSE(R.Carry());
}

TEST_F(DosDevices, ThePrinterWritesToTheProfilesTarget) {
  MachineProfile P;
  P.PrinterTarget = (Root.Path() / "printer.out").string();
  Boot(P);
  uint16_t Lpt = Open("LPT1", 1).AX;
  // The literal is split because a hex escape takes as many hex digits as follow, and the E would
  // become part of it. The count is 1 + 6 = 7 bytes.
  EXPECT_EQ(WriteBytes(Lpt,
                       "\x1b"
                       "E bold")
                .AX,
            7);
  uint16_t Prn = Open("PRN", 1).AX;
  EXPECT_EQ(WriteBytes(Prn, "\r\n").AX, 2);
  EXPECT_EQ(WriteBytes(4, "\f").AX, 1) << "handle 4 is the standard printer";
  Close(Lpt);
  Close(Prn);
  // LPT1, PRN and handle 4 share one target, and the file holds their bytes in the order of the
  // writes.
  EXPECT_EQ(HostFile("printer.out"),
            "\x1b"
            "E bold\r\n\f");
}

TEST_F(DosDevices, APrinterWithoutTargetIsNotReady) {
  // Opening succeeds even without a target; the failure appears only at the write.
  uint16_t H = Open("LPT1", 1).AX;
  Registers R = WriteBytes(H, "lost");
  EXPECT_TRUE(R.Carry());
  EXPECT_EQ(R.AX, DosError::WriteFault);
}

TEST_F(DosDevices, TheRawModeBitOfThePrinterIsKept) {
  uint16_t H = Open("LPT1", 1).AX;
  uint16_t Info = DeviceInfoOf(*this, H);
  EXPECT_EQ(Info & DeviceInfo::RawMode, 0) << "devices start in cooked mode";
  EXPECT_FALSE(SetDeviceInfo(*this, H, uint16_t((Info & 0xFF) | DeviceInfo::RawMode)).Carry());
  // The whole word is compared: the high byte, which was masked off before setting, must still be
  // reported, with the raw bit as the only change.
  EXPECT_EQ(DeviceInfoOf(*this, H), Info | DeviceInfo::RawMode);

  // The first handle is still open in raw mode here, so a flag kept with the device would show up
  // in the second.
  uint16_t Other = Open("LPT1", 1).AX;
  EXPECT_EQ(DeviceInfoOf(*this, Other) & DeviceInfo::RawMode, 0) << "per open, not per device";
}

TEST_F(DosDevices, FilesReportTheirDriveAndWhetherTheyWereWritten) {
  uint16_t H = Create("F.TXT").AX;
  // The low bits hold the drive counted from 0, so 2 is C:. The first write clears the not-written
  // bit and leaves the bare drive number.
  EXPECT_EQ(DeviceInfoOf(*this, H), 2 | DeviceInfo::NotWritten);
  WriteBytes(H, "x");
  EXPECT_EQ(DeviceInfoOf(*this, H), 2);
  // Raw mode applies to devices, so setting it on a disk file is refused.
  Registers R = SetDeviceInfo(*this, H, DeviceInfo::RawMode);
  EXPECT_TRUE(R.Carry());
  EXPECT_EQ(R.AX, DosError::InvalidFunction);
}

TEST_F(DosDevices, StandardOutputNeverReachesTheHostTerminal) {
  EXPECT_EQ(DeviceInfoOf(*this, 1) & 0x83, 0x83) << "a device, standard input and output";
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(WriteBytes(1, "to the console driver").AX, 21);
  EXPECT_EQ(WriteBytes(2, "and errors too").AX, 14);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(DosDevices, StandardOutputIsWrittenByTheConsoleDriver) {
  M->Console.Init();
  WriteBytes(1, "HELLO");
  EXPECT_EQ(ScreenRow(1).substr(0, 5), "HELLO");
}

TEST_F(DosDevices, ConsoleInputIsALineWithEcho) {
  M->Console.Init();
  // The keys are queued before the read. The backspace removes b and c takes its place, so the
  // finished line is ac. Two bytes are asked for first, and the line end has to be kept for the
  // next read.
  for (char C : std::string("ab\bc\r")) Front.Keys.push_back(uint8_t(C));
  EXPECT_EQ(ReadBytes(0, 2), "ac");
  EXPECT_EQ(ReadBytes(0, 128), "\r\n") << "the rest of the line";
  EXPECT_EQ(ScreenRow(1).substr(0, 3), "ac ");
}

TEST_F(DosDevices, ConsoleInputInRawModeIsKeysAsTheyCome) {
  M->Console.Init();
  SetDeviceInfo(*this, 0, uint16_t((DeviceInfoOf(*this, 0) & 0xFF) | DeviceInfo::RawMode));
  // No carriage return is queued: in raw mode the read ends once the three bytes asked for have
  // come, and the backspace is handed over as a byte instead of editing.
  for (char C : std::string("a\bz")) Front.Keys.push_back(uint8_t(C));
  EXPECT_EQ(ReadBytes(0, 3), "a\bz");
  EXPECT_EQ(ScreenRow(1).substr(0, 3), "   ") << "no echo";
}

TEST_F(DosDevices, TheExpandedMemoryDeviceOpensOnlyWithExpandedMemory) {
  // The default profile has expanded memory, so the name opens until a profile with none is
  // booted.
  EXPECT_FALSE(Open("EMMXXXX0", 2).Carry());
  MachineProfile P;
  P.EmsKiB = 0;
  Boot(P);
  EXPECT_EQ(Open("EMMXXXX0", 2).AX, DosError::FileNotFound);
}

}  // namespace
}  // namespace platform::testing
