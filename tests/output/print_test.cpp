// Printing through the P command to the LPT1 device, whose bytes land in a host file: the
// printer stream byte for byte against hand-written fixtures for both printer families,
// plain line drawing, marked-text jobs, page breaks from the length and from the text, the
// page length answers, the pause after each page, Esc between lines, a printer that is
// not ready, and a named pipe as the printer that nobody reads or that stops being read.
#include "output/print.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "book/writer/bind.h"
#include "tests/output/fixtures/expected_bytes.h"
#include "tests/output/fixtures/scenario.h"
#include "tests/support/host_fifo.h"

namespace {

using outputtest::BytesMatchFixture;
using outputtest::Viewer;

constexpr std::string_view PrintBook = R"(@title Print
@margin 1
@section One
{b}Bold{/b} {i}it{/i} {u}un{/u}
┌──┐
│ab│
└──┘
-C-Not printed.
Tab{tab}x
)";

// A viewer whose LPT1 writes to the host file LPT1.OUT on its drive, the device opened as
// start-up opens it.
class Printing {
 public:
  explicit Printing(std::string_view Source) : V(Source) {
    V.M().Profile.PrinterTarget = V.T.Machine.Drive.HostPath("LPT1.OUT").string();
    output::PrinterDeviceInit(V.P());
  }
  // The P command over Keys; true when it ended without waiting for more.
  bool Print(std::string_view Keys) {
    return V.Command(Keys, [](viewer::Program& P) { output::PrintCommand(P); });
  }
  std::string Stream() { return V.T.Machine.Drive.ReadFile("LPT1.OUT").value_or(""); }

  Viewer V;
};

TEST(Print, EpsonCodesPagesAndFilling) {
  Printing Job(PrintBook);
  // Epson (Enter), the whole book, 15 lines a page, no pause, box characters as they are.
  ASSERT_TRUE(Job.Print("<Enter>w15<Enter><Enter><Enter>"));
  EXPECT_TRUE(BytesMatchFixture(Job.Stream(), "print_epson.txt"));
}

TEST(Print, ThroughTheCommandLoop) {
  Printing Job(PrintBook);
  // The wait keeps the Q from the key test before each line.
  ASSERT_TRUE(Job.V.Loop("p<Enter>w15<Enter><Enter><Enter><wait 1>q"));
  EXPECT_TRUE(BytesMatchFixture(Job.Stream(), "print_epson.txt"));
}

TEST(Print, StartUpOpensLpt1InRawMode) {
  Printing Job(PrintBook);
  const platform::TextFile& Lst = Job.V.P().Print.Lst;
  ASSERT_EQ(Lst.State, platform::FileState::Output);
  platform::Registers R;
  R.AX = 0x4400;
  R.BX = Lst.Handle;
  Job.V.M().Interrupt(0x21, R);
  ASSERT_FALSE(R.Carry());
  EXPECT_TRUE(R.DX & 0x0080);  // a device
  EXPECT_TRUE(R.DX & 0x0020);  // raw
}

TEST(Print, HpCodesWithPlainLineDrawing) {
  Printing Job(PrintBook);
  ASSERT_TRUE(Job.Print("hw15<Enter><Enter>y"));
  EXPECT_TRUE(BytesMatchFixture(Job.Stream(), "print_hp_plain.txt"));
  EXPECT_TRUE(Job.V.P().Print.PlainLineDrawing);  // offered as the next default
}

TEST(Print, TheMarkedTextGetsShortHeadersAndNoFilling) {
  Printing Job(PrintBook);
  Job.V.P().Mark = {true, false, 2, 2, 4, 0};
  ASSERT_TRUE(Job.Print("e<Enter>13<Enter><Enter><Enter>"));
  EXPECT_TRUE(BytesMatchFixture(Job.Stream(), "print_marked.txt"));
}

TEST(Print, PageBreaksFromFormFeedsAndThePageBreakCharacter) {
  // A page break character at the top of a page, or before the page's first line has ended,
  // makes no empty page; a form feed there does.
  Printing Job("@phrases off\nOne\n{page}Two\n{ff}Three\nFour{page}\n");
  ASSERT_TRUE(Job.Print("<Enter>w13<Enter><Enter><Enter>"));
  EXPECT_TRUE(BytesMatchFixture(Job.Stream(), "print_breaks.txt"));
}

TEST(Print, NoPageBreakOnTheLineBeforeTheFirstSection) {
  Printing Job("@phrases off\nIntro\nFront{page}\n@section A\nBody{page}\nEnd\n");
  ASSERT_TRUE(Job.Print("<Enter>w20<Enter><Enter><Enter>"));
  EXPECT_TRUE(BytesMatchFixture(Job.Stream(), "print_section_break.txt"));
}

TEST(Print, AFullPageOf66Lines) {
  Printing Job(outputtest::NumberedLines(60));
  ASSERT_TRUE(Job.Print("<Enter>w<Enter><Enter><Enter>"));
  const std::string S = Job.Stream();
  ASSERT_EQ(S.substr(0, 3), "\x1B\x43\x42");
  const std::string Page1 = S.substr(3, S.find('\f') - 3);
  const std::string Page2 = S.substr(S.find('\f') + 1);
  std::string Expected1 = std::string(72, ' ') + "1.\r\n\r\n\r\n\r\n\r\n\r\n";
  for (int L = 1; L <= 54; ++L) Expected1 += "Line " + std::to_string(L) + "\r\n";
  EXPECT_EQ(Page1, Expected1);
  std::string Expected2 = std::string(72, ' ') + "2.\r\n\r\n\r\n\r\n\r\n\r\n";
  for (int L = 55; L <= 60; ++L) Expected2 += "Line " + std::to_string(L) + "\r\n";
  for (int L = 0; L < 66 - 6 - 6; ++L) Expected2 += "\r\n";
  EXPECT_EQ(Page2, Expected2);
}

TEST(Print, PageNumbersCountTheJobsPages) {
  Printing Job(outputtest::NumberedLines(40));
  Job.V.P().Reading.TopLine = 30;
  Job.V.P().Reading.TopIndex = 29;
  ASSERT_TRUE(Job.Print("<Enter>c13<Enter><Enter><Enter>"));
  const std::string S = Job.Stream();
  EXPECT_EQ(S.substr(3, 75), std::string(72, ' ') + "1.\r");
  EXPECT_NE(S.find(std::string(72, ' ') + "2.\r\n\r\n\r\n\r\n\r\n\r\nLine 31\r\n"),
            std::string::npos);
}

TEST(Print, TheEpsonPageLengthByteIsTheLengthAsItIs) {
  Printing Job(PrintBook);
  ASSERT_TRUE(Job.Print("<Enter>w150<Enter><Enter><Enter>"));
  EXPECT_EQ(Job.Stream().substr(0, 4), "\x1B\x43\x96 ");
}

TEST(Print, TheQuestionsInTheirOrder) {
  Printing Job(PrintBook);
  ASSERT_FALSE(Job.Print(""));
  EXPECT_TRUE(Job.V.BottomRow().starts_with(
      " <H>ewlett Packard laser compatible or <E>pson dot matrix compatible ? E "));
  const platform::PresentedScreen& S = Job.V.T.Front().LastPresented();
  EXPECT_TRUE(S.CursorVisible);
  EXPECT_EQ(S.CursorColumn + 1, 72);

  ASSERT_FALSE(Job.Print("<Enter>w"));
  EXPECT_TRUE(Job.V.BottomRow().starts_with(" Printing page length: 66 "));
  ASSERT_FALSE(Job.Print("<Enter>w<Enter>"));
  EXPECT_TRUE(Job.V.BottomRow().starts_with(" Pause after each page ? (Y/N) N "));
  ASSERT_FALSE(Job.Print("<Enter>w<Enter><Enter>"));
  EXPECT_TRUE(Job.V.BottomRow().starts_with(" Use alternative line drawing characters ? (Y/N) N "));
  EXPECT_EQ(Job.Stream(), "");
}

TEST(Print, EscAtAnyQuestionSendsNothing) {
  Printing Job(PrintBook);
  for (const char* Keys : {"<Esc>", "<Enter><Esc>", "<Enter>w<Esc>"}) {
    ASSERT_TRUE(Job.Print(Keys)) << Keys;
    EXPECT_TRUE(Job.V.BottomRow().starts_with(" L: ")) << Keys;
  }
  EXPECT_EQ(Job.Stream(), "");
}

struct LengthCase {
  const char* Name;
  const char* Answer;
  bool Accepted;
  int16_t PageLength;  // stored, and offered again after a rejection
};

class PageLengthAnswers : public ::testing::TestWithParam<LengthCase> {};

TEST_P(PageLengthAnswers, AreTakenOrRejected) {
  const LengthCase& C = GetParam();
  Printing Job(PrintBook);
  // A rejection asks for the range again, where Esc ends the command; after an accepted
  // length the Esc meets the pause question, which ignores it.
  const bool Returned = Job.Print(std::string("<Enter>w") + C.Answer + "<Enter><Esc>");
  EXPECT_EQ(!Returned, C.Accepted);
  EXPECT_EQ(Job.V.P().Print.PageLength, C.PageLength);
}

INSTANTIATE_TEST_SUITE_P(
    Print, PageLengthAnswers,
    ::testing::Values(
        LengthCase{"EnterKeeps66", "", true, 66}, LengthCase{"Twelve", "12", false, 12},
        LengthCase{"Thirteen", "13", true, 13}, LengthCase{"OneNinetyNine", "199", true, 199},
        LengthCase{"TwoHundred", "200", false, 200}, LengthCase{"Negative", "-5", false, -5},
        LengthCase{"NotANumber", "abc", false, 66}, LengthCase{"TrailingBlank", "20 ", false, 66},
        LengthCase{"LeadingBlanks", "  20", true, 20}, LengthCase{"Plus", "+50", true, 50},
        LengthCase{"Hexadecimal", "$40", true, 64},
        LengthCase{"BeyondSixteenBits", "40000", false, 66},
        LengthCase{"CutToEightCharacters", "000000150", true, 15}),
    [](const ::testing::TestParamInfo<LengthCase>& I) { return std::string(I.param.Name); });

TEST(Print, ARejectedLengthIsOfferedAgainAfterTheRangeQuestion) {
  Printing Job(PrintBook);
  ASSERT_FALSE(Job.Print("<Enter>w200<Enter>"));
  EXPECT_TRUE(Job.V.BottomRow().starts_with(" <W>hole manuscript"));
  ASSERT_FALSE(Job.Print("<Enter>w200<Enter>w"));
  EXPECT_TRUE(Job.V.BottomRow().starts_with(" Printing page length: 200 "));
  ASSERT_FALSE(Job.Print("<Enter>wxyz<Enter>w"));
  EXPECT_TRUE(Job.V.BottomRow().starts_with(" Printing page length: 66 "));
}

// The pause keys come after a wait, so that the key test before each line does not take them.
TEST(Print, NoAtAPauseEndsTheJobAfterTheFormFeed) {
  Printing Job(outputtest::NumberedLines(5));
  ASSERT_TRUE(Job.Print("<Enter>w13<Enter>y<Enter><wait 1>n"));
  EXPECT_EQ(Job.Stream(),
            "\x1B\x43\x0D" + std::string(72, ' ') + "1.\r\n\r\n\r\n\r\n\r\n\r\nLine 1\r\n\f");
  EXPECT_FALSE(Job.V.P().Print.ContinuePrinting);
  EXPECT_TRUE(Job.V.BottomRow().starts_with(" L: "));

  Printing Text("@phrases off\nA{ff}B\nC\n");
  Text.V.P().Print.ContinuePrinting = true;
  ASSERT_TRUE(Text.Print("<Enter>w<Enter>y<Enter><wait 1>n"));
  EXPECT_EQ(Text.Stream(), "\x1B\x43\x42" + std::string(72, ' ') + "1.\r\n\r\n\r\n\r\n\r\n\r\nA\f");
}

TEST(Print, TheNextPauseOffersTheLastAnswer) {
  Printing Job(outputtest::NumberedLines(5));
  ASSERT_TRUE(Job.Print("<Enter>w13<Enter>y<Enter><wait 1>n"));
  ASSERT_FALSE(Job.Print("<Enter>w13<Enter>y<Enter>"));
  EXPECT_TRUE(Job.V.BottomRow().starts_with(" Continue with next page ? (Y/N) N "))
      << Job.V.BottomRow();
}

TEST(Print, YesAtAPauseGoesOnWithTheNoticeShownAgain) {
  Printing Job(outputtest::NumberedLines(3));
  ASSERT_TRUE(Job.Print("<Enter>w13<Enter>y<Enter><wait 1>y<wait 1><Enter>"));
  std::string Expected = "\x1B\x43\x0D";
  for (int Page = 1; Page <= 3; ++Page) {
    if (Page > 1) Expected += "\f";
    Expected += std::string(72, ' ') + std::to_string(Page) + ".\r\n\r\n\r\n\r\n\r\n\r\n";
    Expected += "Line " + std::to_string(Page) + "\r\n";
  }
  Expected += "\r\n\r\n\r\n\r\n\r\n\r\n";
  EXPECT_EQ(Job.Stream(), Expected);

  // Two polls without a key end the run: the key test of line 3 finds the notice back.
  Printing Seen("@phrases off\nA{ff}B\nC\nD\n");
  Seen.V.T.Front().BusyPollLimit = 2;
  ASSERT_FALSE(Seen.Print("<Enter>w<Enter>y<Enter><wait 1>y"));
  EXPECT_TRUE(Seen.V.BottomRow().starts_with("  PRINTING (press Esc to cancel)  "))
      << Seen.V.BottomRow();
  EXPECT_EQ(support::AttrAt(Seen.V.M(), 1, 25), 0x1E);
}

TEST(Print, EscBetweenLinesStopsTheJobWithoutAFormFeed) {
  Printing Job(outputtest::NumberedLines(5));
  // The key test before each line drops the two dots and stops at Esc before line 3.
  ASSERT_TRUE(Job.Print("<Enter>w<Enter><Enter><Enter>.<F1><Esc>"));
  EXPECT_EQ(Job.Stream(), "\x1B\x43\x42" + std::string(72, ' ') +
                              "1.\r\n\r\n\r\n\r\n\r\n\r\nLine 1\r\nLine 2\r\n");
  EXPECT_TRUE(Job.V.BottomRow().starts_with(" L: "));
}

TEST(Print, APrinterThatIsNotReadyBeepsAndSendsNothing) {
  Viewer V(PrintBook);  // no printer target
  output::PrinterDeviceInit(V.P());
  ASSERT_FALSE(V.Command("", [](viewer::Program& P) { output::PrintCommand(P); }));
  EXPECT_TRUE(V.BottomRow().starts_with("  Printer not ready.  Press any key.  ")) << V.BottomRow();
  EXPECT_EQ(V.T.Front().BeepCount(), 1u);
  EXPECT_FALSE(output::PrinterReady(V.P()));

  ASSERT_TRUE(V.Command(" ", [](viewer::Program& P) { output::PrintCommand(P); }));
  EXPECT_TRUE(V.BottomRow().starts_with(" L: "));
}

TEST(Print, ATargetThatCannotBeWrittenIsNotReady) {
  Printing Job(PrintBook);
  Job.V.M().Profile.PrinterTarget = "/nonexistent-dir/lpt1";
  EXPECT_FALSE(output::PrinterReady(Job.V.P()));
  Job.V.M().Profile.PrinterTarget = Job.V.T.Machine.Drive.HostPath("LPT1.OUT").string();
  EXPECT_TRUE(output::PrinterReady(Job.V.P()));
}

// Whatever page break character the writer takes breaks the page on paper: printing tests
// for it only after its own conversions, so the writer refuses the ones those catch.
TEST(Print, EveryPageBreakCharacterTheWriterTakesBreaksThePage) {
  int Taken = 0;
  for (int Code = 0; Code < 256; ++Code) {
    const char Text = Code == 'a' ? 'b' : 'a';
    char Setting[32];
    std::snprintf(Setting, sizeof Setting, "@phrases off\n@page-break #%02X\n", Code);
    const std::string Source =
        Setting + std::string(1, Text) + "\n" + Text + "{page}" + Text + "\n";
    if (!book::BindBookSource(Source, "p.book").Ok) continue;
    ++Taken;
    for (const char* Plain : {"y", "n"}) {
      Printing Job(Source);
      ASSERT_TRUE(Job.Print(std::string("<Enter>w<Enter><Enter>") + Plain)) << Code;
      EXPECT_NE(Job.Stream().find(std::string(1, Text) + "\f"), std::string::npos)
          << "page break character " << Code << ", plain line drawing " << Plain;
    }
  }
  EXPECT_GT(Taken, 200);
}

}  // namespace

namespace {

// P, E, the whole book, 66 lines a page, no pause, box characters as they are.
constexpr std::string_view WholeJob = "<Enter>w<Enter><Enter><Enter>";

std::string ManyLines(unsigned Count) {
  std::string S = "@phrases off\n";
  for (unsigned I = 1; I <= Count; ++I)
    S += "Line " + std::to_string(I) + " of a book larger than a pipe holds.\n";
  return S;
}

TEST(PrintToAPipe, WithoutItsReaderThePrinterIsNotReady) {
  support::HostFifo Pipe;
  support::Watchdog Dog(Pipe, 10);
  Viewer V(PrintBook);
  V.M().Profile.PrinterTarget = Pipe.Path();
  output::PrinterDeviceInit(V.P());
  ASSERT_FALSE(V.Command("", [](viewer::Program& P) { output::PrintCommand(P); }));
  EXPECT_TRUE(V.BottomRow().starts_with("  Printer not ready.  Press any key.  ")) << V.BottomRow();
  EXPECT_EQ(V.T.Front().BeepCount(), 1u);
  EXPECT_FALSE(Dog.Stop()) << "the program waited for a reader";
}

// The reader takes nothing: the job meets one stall, every later write fails at once, and
// the job ends with the bytes the pipe took being the start of the job's stream.
TEST(PrintToAPipe, AReaderThatStopsReadingCostsOneStallAndTheJobEnds) {
  const std::string Book = ManyLines(3000);
  Printing ToFile(Book);
  ASSERT_TRUE(ToFile.Print(WholeJob));
  const std::string Whole = ToFile.Stream();

  support::HostFifo Pipe;
  Pipe.OpenReader();
  support::Watchdog Dog(Pipe, 20);
  Viewer V(Book);
  V.M().Profile.PrinterTarget = Pipe.Path();
  V.M().Lpt1.SetStallLimitMs(200);
  output::PrinterDeviceInit(V.P());
  const bool Ended = V.Command(WholeJob, [](viewer::Program& P) { output::PrintCommand(P); });
  EXPECT_FALSE(Dog.Stop()) << "the job waited on the pipe";
  ASSERT_TRUE(Ended);
  EXPECT_TRUE(V.BottomRow().starts_with(" L: ")) << V.BottomRow();
  const std::string Got = Pipe.ReadAvailable();
  ASSERT_GT(Whole.size(), Got.size());
  EXPECT_GE(Got.size(), 4096u);
  EXPECT_EQ(Got, Whole.substr(0, Got.size()));
}

}  // namespace
