// Sending text to a file through the T command: the file byte for byte against a fixture
// written from the sent file's table, the ranges, the remembered name and append answer,
// appending over an old end-of-file mark, Esc before and during the send, names that
// cannot be created, the empty name, and full disks (a real one and the injected one).
#include "output/send.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/output/fixtures/expected_bytes.h"
#include "tests/output/fixtures/scenario.h"
#include "tests/support/temp_drive.h"

namespace {

using outputtest::BytesMatchFixture;
using outputtest::ExpectedFile;
using outputtest::Viewer;

constexpr std::string_view SendBook = R"(@title Send
@margin 2
@section First
{b}Bold{/b} and {i}italic{/i} and {u}under{/u}.
Tab{tab}end

Form{ff}feed and page{page}break
-C-Screen only line.
[X -S Date:date]Run line.
Café au lait.
@section Second
@plain |Colour row|
Last line.
)";

// T's command over Keys; true when it ended without waiting for more.
bool Send(Viewer& V, std::string_view Keys) {
  return V.Command(Keys, [](viewer::Program& P) { output::SendToFile(P); });
}

std::string File(Viewer& V, std::string_view Name = "OUT.TXT") {
  return V.T.Machine.Drive.ReadFile(Name).value_or("<no file>");
}

// Lines "Line 1 ..." long enough that the book's sent text passes several 1,024-byte buffers.
std::string LongBook(unsigned Lines) {
  std::string S = "@phrases off\n";
  for (unsigned I = 1; I <= Lines; ++I) S += "Line " + std::to_string(I) + " of a longer book.\n";
  return S;
}
std::string LongBookSent(unsigned Lines) {
  std::string S = "\r\n\r\n";
  for (unsigned I = 1; I <= Lines; ++I) S += "Line " + std::to_string(I) + " of a longer book.\r\n";
  return S;
}

TEST(SendToFile, WritesTheWholeBookAsTheTableSays) {
  Viewer V(SendBook);
  // Through the command loop; the wait keeps the Q from the key test after each line.
  ASSERT_TRUE(V.Loop("twOUT.TXT<Enter><wait 1>q"));  // a new file: no append question
  EXPECT_TRUE(BytesMatchFixture(File(V), "send_whole.txt"));
}

TEST(SendToFile, WritesTheSectionOrTheMarkedBlock) {
  const std::string Whole = ExpectedFile("send_whole.txt");
  Viewer V(SendBook);
  ASSERT_TRUE(Send(V, "sout.txt<Enter>"));
  EXPECT_EQ(File(V, "out.txt"), Whole.substr(0, Whole.find("  Colour row")));

  V.P().Mark = {true, false, 9, 9, 9, 0};
  ASSERT_TRUE(Send(V, "m<Enter>o"));
  EXPECT_EQ(File(V, "out.txt"), "\r\n\r\n  Last line.\r\n");
}

TEST(SendToFile, ShowsTheSendingNoticeWithTheNameInCapitals) {
  Viewer V(SendBook);
  V.T.Front().BusyPollLimit = 1;  // the run stops at the first key test of the send
  ASSERT_FALSE(Send(V, "wout.txt<Enter>"));
  constexpr std::string_view Notice = " . . . sending text to OUT.TXT ";
  EXPECT_EQ(V.BottomRow().substr(0, Notice.size()), Notice);
  EXPECT_EQ(support::AttrAt(V.M(), int(Notice.size()), 25), V.P().Colours.PromptColour);
  EXPECT_EQ(support::AttrAt(V.M(), int(Notice.size()) + 1, 25), V.P().Colours.BarColour);
}

TEST(SendToFile, OffersTheLastNameAgain) {
  Viewer V(SendBook);
  ASSERT_FALSE(Send(V, "w"));
  EXPECT_TRUE(V.BottomRow().starts_with(" Filename to send to: " + std::string(37, ' ')));
  ASSERT_TRUE(Send(V, "wOUT.TXT<Enter>"));
  ASSERT_FALSE(Send(V, "w"));
  EXPECT_TRUE(V.BottomRow().starts_with(" Filename to send to: OUT.TXT   ")) << V.BottomRow();
}

TEST(SendToFile, AnExistingFileIsAppendedToOrOverwrittenAsTheRememberedAnswerSays) {
  const std::string Whole = ExpectedFile("send_whole.txt");
  Viewer V(SendBook);
  V.T.Machine.Drive.WriteFile("OUT.TXT", "old\r\n");
  V.P().Send.SendFileName = "OUT.TXT";
  constexpr std::string_view Question = " File already exists, <A>ppend or <O>verwrite ? (or Esc) ";

  ASSERT_FALSE(Send(V, "w<Enter>"));
  EXPECT_EQ(V.BottomRow().substr(0, Question.size() + 2), std::string(Question) + "A ");
  ASSERT_TRUE(Send(V, "w<Enter><Enter>"));  // A at first
  EXPECT_EQ(File(V), "old\r\n" + Whole);

  ASSERT_TRUE(Send(V, "w<Enter>o"));
  EXPECT_EQ(File(V), Whole);
  ASSERT_FALSE(Send(V, "w<Enter>"));
  EXPECT_EQ(V.BottomRow().substr(Question.size(), 2), "O ");
  ASSERT_TRUE(Send(V, "w<Enter><Enter>"));  // O from now on
  EXPECT_EQ(File(V), Whole);

  ASSERT_TRUE(Send(V, "w<Enter><F1>xA"));  // other keys are ignored
  EXPECT_EQ(File(V), Whole + Whole);
  ASSERT_TRUE(Send(V, "w<Enter><Enter>"));
  EXPECT_EQ(File(V), Whole + Whole + Whole);
}

TEST(SendToFile, AppendingCutsAnEndOfFileMarkInTheLast128Bytes) {
  const std::string Whole = ExpectedFile("send_whole.txt");
  Viewer V(SendBook);
  V.T.Machine.Drive.WriteFile("OUT.TXT", "old\r\n\x1A\x1Arest");
  ASSERT_TRUE(Send(V, "wOUT.TXT<Enter>a"));
  EXPECT_EQ(File(V), "old\r\n" + Whole);

  const std::string Early = "\x1A" + std::string(200, 'x');
  V.T.Machine.Drive.WriteFile("OUT.TXT", Early);
  ASSERT_TRUE(Send(V, "w<Enter>a"));
  EXPECT_EQ(File(V), Early + Whole);
}

TEST(SendToFile, EscAtAQuestionTouchesNoFile) {
  Viewer V(SendBook);
  V.T.Machine.Drive.WriteFile("OUT.TXT", "old");
  const std::string Bar = V.BottomRow();
  for (const char* Keys : {"<Esc>", "w<Esc>", "wOUT.TXT<Enter><Esc>"}) {
    ASSERT_TRUE(Send(V, Keys)) << Keys;
    EXPECT_EQ(File(V), "old") << Keys;
    EXPECT_EQ(V.BottomRow(), Bar) << Keys;
  }
  EXPECT_EQ(V.P().Send.SendFileName, "OUT.TXT");
}

TEST(SendToFile, EscDuringTheSendDeletesACreatedOrOverwrittenFile) {
  Viewer V(SendBook);
  ASSERT_TRUE(Send(V, "wNEW.TXT<Enter><Esc>"));
  EXPECT_FALSE(V.T.Machine.Drive.Exists("NEW.TXT"));

  V.T.Machine.Drive.WriteFile("OLD.TXT", "old");
  ASSERT_TRUE(Send(V, "wOLD.TXT<Enter>o<Esc>"));
  EXPECT_FALSE(V.T.Machine.Drive.Exists("OLD.TXT"));
}

TEST(SendToFile, EscDuringAnAppendKeepsTheOldTextAndTheLinesSent) {
  const std::string Whole = ExpectedFile("send_whole.txt");
  Viewer V(SendBook);
  V.T.Machine.Drive.WriteFile("OUT.TXT", "old\r\n");
  // The key test after each line drops the two dots and stops at Esc after line 3.
  ASSERT_TRUE(Send(V, "wOUT.TXT<Enter>a..<Esc>"));
  const size_t ThreeLines = Whole.find("  Form");
  EXPECT_EQ(File(V), "old\r\n" + Whole.substr(0, ThreeLines));
  EXPECT_TRUE(V.Row(2).starts_with("  Bold and italic"));
  EXPECT_TRUE(V.BottomRow().starts_with(" L: "));
}

TEST(SendToFile, ExtendedKeysDoNotStopTheSend) {
  Viewer V(SendBook);
  ASSERT_TRUE(Send(V, "wOUT.TXT<Enter><F1><Up>"));
  EXPECT_TRUE(BytesMatchFixture(File(V), "send_whole.txt"));
}

TEST(SendToFile, ANameThatCannotBeCreatedIsReportedAndKept) {
  Viewer V(SendBook);
  ASSERT_FALSE(Send(V, "wNODIR\\OUT.TXT<Enter>"));
  EXPECT_TRUE(V.BottomRow().starts_with("  Cannot create NODIR\\OUT.TXT.  Press any key.  "))
      << V.BottomRow();
  ASSERT_TRUE(Send(V, "w<Enter> "));
  EXPECT_EQ(V.P().Send.SendFileName, "NODIR\\OUT.TXT");
  EXPECT_TRUE(V.BottomRow().starts_with(" L: "));
  EXPECT_TRUE(std::filesystem::is_empty(V.T.Machine.Drive.Root()));
}

// DOS device names, in any case and with DOS's trailing colon, are the devices: the send
// goes through without a word and leaves no file on the drive; LPT1: is the printer.
TEST(SendToFile, DeviceNamesAreDevicesNeverFiles) {
  support::TempDrive PrinterDir;
  support::ProgramSetup Setup;
  Setup.Profile.PrinterTarget = PrinterDir.HostPath("lpt1.out").string();
  Viewer V(SendBook, Setup);
  for (const char* Name :
       {"COM1", "com2", "COM3", "COM4", "LPT2", "LPT3", "CLOCK$", "NUL:", "COM1:", "lpt3:"}) {
    ASSERT_TRUE(Send(V, std::string("w") + Name + "<Enter>o")) << Name << ": " << V.BottomRow();
    EXPECT_TRUE(V.BottomRow().starts_with(" L: ")) << Name;
  }
  EXPECT_TRUE(std::filesystem::is_empty(V.T.Machine.Drive.Root()));
  ASSERT_TRUE(Send(V, "wLPT1:<Enter>o"));
  EXPECT_TRUE(BytesMatchFixture(PrinterDir.ReadFile("lpt1.out").value_or(""), "send_whole.txt"));
  EXPECT_TRUE(std::filesystem::is_empty(V.T.Machine.Drive.Root()));
}

TEST(SendToFile, AnEmptyNameNamesNoFileAndSendsNothingToTheScreen) {
  Viewer V(SendBook);
  const std::string Text = support::Snapshot(V.M(), {}, 2, 24);
  ASSERT_FALSE(Send(V, "w<Enter>"));
  EXPECT_TRUE(V.BottomRow().starts_with("  Cannot create .  Press any key.  ")) << V.BottomRow();
  EXPECT_EQ(support::Snapshot(V.M(), {}, 2, 24), Text);
  ASSERT_TRUE(Send(V, "w<Enter> "));
  EXPECT_TRUE(std::filesystem::is_empty(V.T.Machine.Drive.Root()));
}

TEST(SendToFile, AFullDeviceIsAWriteError) {
  for (unsigned Lines : {2u, 200u}) {  // the failure at the closing write, or in the send
    Viewer V(LongBook(Lines));
    V.M().DosServices.MountDrive(3, "/dev", false);
    ASSERT_FALSE(Send(V, "wD:\\FULL<Enter>o"));  // it exists, so it is overwritten
    EXPECT_TRUE(V.BottomRow().starts_with("  File write error.  Press any key.  "))
        << Lines << ": " << V.BottomRow();
  }
}

TEST(SendToFile, AFullDiskKeepsWhatWasWrittenBeforeTheFailure) {
  const std::string Sent = LongBookSent(200);
  for (uint64_t Room : {1500u, 3000u}) {
    Viewer V(LongBook(200));
    V.M().DosServices.InjectDiskFull(Room);
    ASSERT_FALSE(Send(V, "wOUT.TXT<Enter>"));
    EXPECT_TRUE(V.BottomRow().starts_with("  File write error.  Press any key.  "));
    EXPECT_EQ(File(V), Sent.substr(0, Room));

    // The key that dismisses the notice comes after a wait, past the key tests of the send.
    Viewer W(LongBook(200));
    W.M().DosServices.InjectDiskFull(Room);
    ASSERT_TRUE(Send(W, "wOUT.TXT<Enter><wait 1> "));
    EXPECT_TRUE(W.BottomRow().starts_with(" L: "));
    EXPECT_EQ(File(W), Sent.substr(0, Room));
  }
}

TEST(SendToFile, AFullDiskAtTheClosingWriteIsReportedToo) {
  Viewer V(SendBook);
  V.M().DosServices.InjectDiskFull(20);
  ASSERT_FALSE(Send(V, "wOUT.TXT<Enter>"));
  EXPECT_TRUE(V.BottomRow().starts_with("  File write error.  Press any key.  "));
  EXPECT_EQ(File(V), ExpectedFile("send_whole.txt").substr(0, 20));
}

TEST(SendToFile, TheMarginCutsALongLineTo255Characters) {
  const std::string Long(255, 'x');
  Viewer V("@margin 3\n@phrases off\n" + Long + "\n");
  ASSERT_TRUE(Send(V, "wOUT.TXT<Enter>"));
  EXPECT_EQ(File(V), "\r\n\r\n   " + Long.substr(3) + "\r\n");

  Viewer W("@phrases off\n" + Long + "\n");
  ASSERT_TRUE(Send(W, "wOUT.TXT<Enter>"));
  EXPECT_EQ(File(W), "\r\n\r\n" + Long + "\r\n");
}

TEST(SendToFile, ABookWithoutLinesGetsOnlyTheTwoEmptyLines) {
  Viewer V(SendBook);
  V.P().Book.LineCount = 0;
  V.P().Mark = {true, false, 1, 1, 5, 0};
  ASSERT_TRUE(Send(V, "mOUT.TXT<Enter>"));
  EXPECT_EQ(File(V), "\r\n\r\n");
}

}  // namespace
