// Display detection against a fake BIOS: the display combination codes, the EGA fallback
// and the equipment word, the colour test, the three EGA/VGA probes, and the start-up
// choice of video segment and retrace waiting.
#include <gtest/gtest.h>

#include "fake_machine.h"
#include "platform/frontend/headless_front_end.h"

namespace screen::test {
namespace {

using DT = DisplayType;

TEST(DisplayType, FollowsTheDisplayCombinationCode) {
  struct Case {
    int Code;
    DT Expected;
  };
  const Case Cases[] = {
      {0x00, DT::NoDisplay},         {0x01, DT::MdaDisplay},        {0x02, DT::CgaDisplay},
      {0x03, DT::CgaDisplay},        {0x04, DT::EgaColourDisplay},  {0x05, DT::EgaMonoDisplay},
      {0x06, DT::CgaDisplay},        {0x07, DT::VgaMonoDisplay},    {0x08, DT::VgaColourDisplay},
      {0x09, DT::CgaDisplay},        {0x0A, DT::McgaColourDisplay}, {0x0B, DT::McgaMonoDisplay},
      {0x0C, DT::McgaColourDisplay}, {0x0D, DT::CgaDisplay},        {0xFF, DT::CgaDisplay},
  };
  for (const Case& C : Cases) {
    DisplayRow Row;
    Row.CombinationCode = C.Code;
    FakeMachine F(Row);
    EXPECT_EQ(GetDisplayType(*F.S), C.Expected) << "code " << C.Code;
  }
  // Covers the codes between the last entries of the table. The counter is an int because a byte
  // would wrap after FFh and the loop would not end.
  for (int Code = 0x0D; Code <= 0xFF; ++Code) {
    DisplayRow Row;
    Row.CombinationCode = Code;
    FakeMachine F(Row);
    EXPECT_EQ(GetDisplayType(*F.S), DT::CgaDisplay) << "code " << Code;
  }
}

TEST(DisplayType, WithoutTheCombinationCodeAsksTheEgaBiosThenTheEquipmentWord) {
  struct Case {
    bool EgaInfo;
    uint8_t EgaMonitor;
    uint16_t Equipment;
    DT Expected;
  };
  // Without an EGA answer, monochrome needs bits 4 and 5 both set: 0030h and 00FFh have them,
  // while 0020h and 0010h have one each and give CGA. In 3000h the same pattern sits in the high
  // byte and must not match.
  const Case Cases[] = {
      {true, 0x00, 0x0030, DT::EgaColourDisplay},  // the EGA answer wins over the word
      {true, 0x01, 0x0020, DT::EgaMonoDisplay},
      {true, 0xFF, 0x0020, DT::EgaMonoDisplay},
      {false, 0, 0x0030, DT::MdaDisplay},
      {false, 0, 0x00FF, DT::MdaDisplay},
      {false, 0, 0x0020, DT::CgaDisplay},
      {false, 0, 0x0010, DT::CgaDisplay},
      {false, 0, 0x0000, DT::CgaDisplay},
      {false, 0, 0x3000, DT::CgaDisplay},  // only the low byte's bits count
  };
  for (const Case& C : Cases) {
    DisplayRow Row;
    // A negative code makes the fake leave the registers of function 1A00h alone, so AL does not
    // come back as 1Ah and detection has to go on to the older sources.
    Row.CombinationCode = -1;
    Row.EgaInfo = C.EgaInfo;
    Row.EgaMonitor = C.EgaMonitor;
    Row.Equipment = C.Equipment;
    FakeMachine F(Row);
    EXPECT_EQ(GetDisplayType(*F.S), C.Expected)
        << "EGA " << C.EgaInfo << " BH " << int(C.EgaMonitor) << " word " << C.Equipment;
  }
}

TEST(IsColourDisplay, MonochromeDisplaysAndModeTwoAreNotColour) {
  struct Case {
    int Code;
    uint8_t Mode;
    bool Expected;
  };
  // The display type and the mode both have a say. Code 07h in mode 3 is not colour because of the
  // display, code 08h in mode 2 is not colour because of the mode, and code 00h, no display at
  // all, still counts as colour in mode 3.
  const Case Cases[] = {
      {0x08, 3, true}, {0x08, 2, false}, {0x07, 7, false}, {0x07, 3, false},
      {0x00, 3, true}, {0x01, 7, false}, {0x0B, 3, false}, {0x05, 3, false},
      {0x04, 3, true}, {0x0A, 3, true},  {0x02, 2, false}, {0x02, 0, true},
  };
  for (const Case& C : Cases) {
    DisplayRow Row;
    Row.CombinationCode = C.Code;
    Row.Mode = C.Mode;
    FakeMachine F(Row);
    EXPECT_EQ(IsColourDisplay(*F.S), C.Expected) << "code " << C.Code << " mode " << int(C.Mode);
  }
}

TEST(IsColourDisplay, AMonochromeDisplayIsNotAskedForTheVideoMode) {
  DisplayRow Row;
  Row.CombinationCode = 0x01;
  FakeMachine F(Row);
  EXPECT_FALSE(IsColourDisplay(*F.S));
  // The high byte of AX is the function number, and 0Fh asks for the video mode. The display type
  // alone must settle the answer here.
  for (const VideoCall& Call : F.Fake.VideoCalls) EXPECT_NE(Call.AX >> 8, 0x0F);
}

// The probes run in a fixed order and stop at the first that answers, so the call count shows
// where the search ended: state size after 1, addressing after 2, EGA information after 3. When
// none answers, 3 calls were made as well.
TEST(HasEgaOrVga, AnyOfTheThreeProbesIsEnough) {
  struct Case {
    bool StateSize, Addressing, EgaInfo, Expected;
    size_t Calls;
  };
  const Case Cases[] = {
      {true, true, true, true, 1},   {true, false, false, true, 1},   {false, true, false, true, 2},
      {false, false, true, true, 3}, {false, false, false, false, 3},
  };
  for (const Case& C : Cases) {
    DisplayRow Row;
    Row.StateSize = C.StateSize;
    Row.Addressing = C.Addressing;
    Row.EgaInfo = C.EgaInfo;
    FakeMachine F(Row);
    EXPECT_EQ(HasEgaOrVga(*F.S), C.Expected);
    // Fatal on a mismatch, since the entries are indexed below.
    ASSERT_EQ(F.Fake.VideoCalls.size(), C.Calls);
    EXPECT_EQ(F.Fake.VideoCalls[0].AX, 0x1C00);
    EXPECT_EQ(F.Fake.VideoCalls[0].CX, 0x0007);
    if (C.Calls == 3) {
      EXPECT_EQ(F.Fake.VideoCalls[1].AX, 0x1200);
      EXPECT_EQ(F.Fake.VideoCalls[1].BX & 0xFF, 0x32);
      EXPECT_EQ(F.Fake.VideoCalls[2].AX >> 8, 0x12);
      EXPECT_EQ(F.Fake.VideoCalls[2].BX & 0xFF, 0x10);
      EXPECT_EQ(F.Fake.VideoCalls[2].CX, 0xFFFF);
    }
  }
}

TEST(DetectVideoSegment, ModeSevenIsMonochromeMemoryAndOthersWaitOnlyWithoutEgaOrVga) {
  struct Case {
    uint8_t Mode;
    bool Probes;
    uint16_t Segment;
    bool Retrace;
  };
  // The mode alone picks the segment: B000h for 7, B800h for the others. Retrace waiting needs
  // both a mode other than 7 and a failed search for EGA or VGA, so mode 3 appears with either
  // answer.
  const Case Cases[] = {
      {7, true, 0xB000, false}, {7, false, 0xB000, false}, {3, true, 0xB800, false},
      {3, false, 0xB800, true}, {2, false, 0xB800, true},  {0x13, true, 0xB800, false},
  };
  for (const Case& C : Cases) {
    DisplayRow Row;
    Row.Mode = C.Mode;
    // One answering probe is enough to find EGA or VGA, so the three are switched together;
    // leaving one on would spoil the rows that expect none.
    Row.StateSize = Row.Addressing = Row.EgaInfo = C.Probes;
    FakeMachine F(Row);
    ScreenInit(*F.S);
    EXPECT_EQ(F.S->VideoSegment.Value, C.Segment) << "mode " << int(C.Mode);
    // After start-up, writes are aimed at video memory itself, from offset 0.
    EXPECT_EQ(F.S->TargetSegment, F.S->VideoSegment);
    EXPECT_EQ(F.S->TargetOffset.Value, 0);
    EXPECT_EQ(F.S->RetraceWait, C.Retrace) << "mode " << int(C.Mode);
    if (C.Mode == 7) {
      // A single call leaves no room for probing: mode 7 already decides against retrace waiting.
      EXPECT_EQ(F.Fake.VideoCalls.size(), 1u) << "no probe in mode 7";
    }
  }
}

// Runs the same questions against the machine's own BIOS under each display profile, with no fake
// handlers installed.
TEST(DisplayOnTheMachineProfiles, SegmentRetraceColourAndEgaFollowTheAdapter) {
  using P = platform::DisplayProfile;
  struct Case {
    P Profile;
    DT Type;
    uint16_t Segment;
    bool Retrace, Colour, EgaOrVga;
  };
  // The columns do not simply follow each other. McgaMono is not colour yet uses B800h, while
  // VgaMono uses B000h. NoDisplay counts as colour and as EGA or VGA. Cga is the one row that
  // waits for retrace.
  const Case Cases[] = {
      {P::VgaColour, DT::VgaColourDisplay, 0xB800, false, true, true},
      {P::VgaMono, DT::VgaMonoDisplay, 0xB000, false, false, true},
      {P::EgaColour, DT::EgaColourDisplay, 0xB800, false, true, true},
      {P::EgaMono, DT::EgaMonoDisplay, 0xB000, false, false, true},
      {P::McgaColour, DT::McgaColourDisplay, 0xB800, false, true, true},
      {P::McgaMono, DT::McgaMonoDisplay, 0xB800, false, false, true},
      {P::Cga, DT::CgaDisplay, 0xB800, true, true, false},
      {P::Mda, DT::MdaDisplay, 0xB000, false, false, false},
      {P::NoDisplay, DT::NoDisplay, 0xB800, false, true, true},
  };
  for (const Case& C : Cases) {
    // Front end, machine and screen are declared in the order they are built on each other, so
    // they are destroyed in reverse.
    platform::HeadlessFrontEnd Front;
    platform::MachineProfile Profile;
    Profile.Display = C.Profile;
    platform::Pc M(Front, Profile);
    Screen S(M);
    ScreenInit(S);
    // Names the profile in each failure below, as the expectations carry no message of their own.
    SCOPED_TRACE(int(C.Profile));
    EXPECT_EQ(GetDisplayType(S), C.Type);
    EXPECT_EQ(S.VideoSegment.Value, C.Segment);
    EXPECT_EQ(S.RetraceWait, C.Retrace);
    EXPECT_EQ(IsColourDisplay(S), C.Colour);
    EXPECT_EQ(HasEgaOrVga(S), C.EgaOrVga);
  }
}

}  // namespace
}  // namespace screen::test
