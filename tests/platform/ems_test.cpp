// Expanded memory through INT 67h: the driver's presence, the page frame, allocation, the
// mapping that moves real bytes between the frame and the pages, the saved page map, and
// the failures a test can inject.
#include <gtest/gtest.h>

#include "tests/platform/dos_test_machine.h"

namespace platform::testing {
namespace {

class ExpandedMemory : public DosMachine {
 protected:
  // INT 67h reports its status in AH, with 0 for success, and not in the carry flag as INT 21h
  // does.
  Registers Ems(uint16_t AX, uint16_t BX = 0, uint16_t DX = 0) {
    Registers R;
    R.AX = AX;
    R.BX = BX;
    R.DX = DX;
    M->Interrupt(0x67, R);
    return R;
  }
  uint16_t Allocate(uint16_t Pages) {
    Registers R = Ems(0x4300, Pages);
    // The ASSERT macros return without a value, so a helper that returns the handle can only use
    // EXPECT.
    EXPECT_EQ(R.AH(), 0);
    return R.DX;
  }
  FarPtr Frame(uint8_t Physical) {
    // A page of 16 KiB is 400h paragraphs, so physical page 1 starts at E400h and page 3 at EC00h.
    return FarPtr(Segment(uint16_t(0xE000 + Physical * 0x400)), Offset(0));
  }
  void Fill(uint8_t Physical, uint8_t Byte) { M->Mem.Fill(Frame(Physical), Byte, 16384); }
  uint8_t At(uint8_t Physical, uint16_t Off) { return M->Mem.Byte(Frame(Physical) + Off); }
};

TEST_F(ExpandedMemory, WithoutADriverTheDeviceDoesNotOpenAndNothingAnswers) {
  MachineProfile P;
  P.EmsKiB = 0;
  Boot(P);
  EXPECT_EQ(Open("EMMXXXX0", 2).AX, DosError::FileNotFound);
  Registers R = Ems(0x4100, 0x1234);
  // Registers that come back as they went in show that no handler touched them.
  EXPECT_EQ(R.AX, 0x4100);
  EXPECT_EQ(R.BX, 0x1234);
}

TEST_F(ExpandedMemory, TheDriverOpensAndGivesItsFrameAndPages) {
  MachineProfile P;
  P.EmsKiB = 1024;
  Boot(P);
  Registers Device = Open("EMMXXXX0", 2);
  ASSERT_FALSE(Device.Carry());
  Close(Device.AX);
  Registers F = Ems(0x4100);
  EXPECT_EQ(F.AH(), 0);
  EXPECT_EQ(F.BX, 0xE000);
  uint16_t H = Allocate(10);
  Registers Counts = Ems(0x4200);
  // 1024 KiB make 64 pages of 16 KiB, of which 10 are now taken.
  EXPECT_EQ(Counts.BX, 64 - 10);
  EXPECT_EQ(Counts.DX, 64);
  // 54 pages are free: 55 could be had if others were released (88h), while 65 exceed the total of
  // 64 (87h).
  EXPECT_EQ(Ems(0x4300, 55).AH(), 0x88) << "more than are free";
  EXPECT_EQ(Ems(0x4300, 65).AH(), 0x87) << "more than there are";
  EXPECT_EQ(Ems(0x4300, 0).AH(), 0x89);
  EXPECT_EQ(Ems(0x4500, 0, H).AH(), 0);
  EXPECT_EQ(Ems(0x4200).BX, 64);
  EXPECT_EQ(Ems(0x4500, 0, H).AH(), 0x83) << "freed already";
}

TEST_F(ExpandedMemory, MappingMovesThePagesBytesThroughTheFrame) {
  uint16_t H = Allocate(3);
  ASSERT_EQ(Ems(0x4400, 0, H).AH(), 0);
  Fill(0, 0xA0);
  // Page 1 takes the place of page 0 in the frame, so the A0h bytes must be saved before the frame
  // is overwritten.
  ASSERT_EQ(Ems(0x4400, 1, H).AH(), 0);
  EXPECT_EQ(At(0, 100), 0x00) << "page 1 is new";
  Fill(0, 0xA1);
  ASSERT_EQ(Ems(0x4401, 0, H).AH(), 0);  // page 0 in physical page 1
  // The last byte of the page, to show that all 16 KiB moved.
  EXPECT_EQ(At(1, 16383), 0xA0);
  ASSERT_EQ(Ems(0x4400, 1, H).AH(), 0);
  EXPECT_EQ(At(0, 0), 0xA1);
  EXPECT_EQ(M->EmsServices.PageContents(H, 0), std::vector<uint8_t>(16384, 0xA0));
  // The handle's three pages are 0 to 2 and the frame's four are 0 to 3, so page 3 and physical
  // page 4 are each one too far.
  EXPECT_EQ(Ems(0x4400, 3, H).AH(), 0x8A);
  EXPECT_EQ(Ems(0x4404, 0, H).AH(), 0x8B);
  EXPECT_EQ(Ems(0x4400, 0, 99).AH(), 0x83);
}

TEST_F(ExpandedMemory, ASavedPageMapComesBackWithItsBytes) {
  uint16_t H = Allocate(2);
  Ems(0x4400, 0, H);
  Fill(0, 0x11);
  // Each handle can hold one saved map, and must give it back through function 48h before it can
  // be freed.
  ASSERT_EQ(Ems(0x4700, 0, H).AH(), 0);
  EXPECT_EQ(Ems(0x4700, 0, H).AH(), 0x8D) << "saved already";
  EXPECT_EQ(Ems(0x4500, 0, H).AH(), 0x86) << "a handle with a saved map stays";
  Ems(0x4400, 1, H);
  Fill(0, 0x22);
  ASSERT_EQ(Ems(0x4800, 0, H).AH(), 0);
  EXPECT_EQ(At(0, 5), 0x11);
  // Restoring the map pushes page 1 out of the frame, and its bytes must be stored first or the
  // 22h would be lost.
  EXPECT_EQ(M->EmsServices.PageContents(H, 1)[5], 0x22) << "the page that left was kept";
  EXPECT_EQ(Ems(0x4800, 0, H).AH(), 0x8E) << "nothing saved any more";
}

TEST_F(ExpandedMemory, InjectedFailuresStartAfterTheGivenCalls) {
  uint16_t H = Allocate(4);
  // Lets two calls of function 44h through, then fails the third and those after it with 80h until
  // the failures are cleared.
  M->EmsServices.InjectFailure(0x44, 0x80, 2);
  EXPECT_EQ(Ems(0x4400, 0, H).AH(), 0);
  EXPECT_EQ(Ems(0x4400, 1, H).AH(), 0);
  EXPECT_EQ(Ems(0x4400, 2, H).AH(), 0x80);
  EXPECT_EQ(Ems(0x4400, 3, H).AH(), 0x80);
  // Without a count the very next call fails.
  M->EmsServices.InjectFailure(0x41, 0x80);
  EXPECT_EQ(Ems(0x4100).AH(), 0x80);
  M->EmsServices.ClearFailures();
  EXPECT_EQ(Ems(0x4400, 3, H).AH(), 0);
  EXPECT_EQ(Ems(0x4000).AH(), 0);
  EXPECT_EQ(Ems(0x4900).AH(), 0x84);
}

}  // namespace
}  // namespace platform::testing
