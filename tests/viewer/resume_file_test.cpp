// The resume file against records built byte by byte: its name from the program's path, the
// 69-byte layout written at a quit, the size rule that leaves a foreign file alone, what a
// record restores and the question it asks, and damaged records that must not move the
// window outside the book. Every failure is silent.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/host_names.h"
#include "reading/colours.h"
#include "tests/support/program_fixture.h"
#include "tests/support/program_run.h"
#include "tests/viewer/menu_test_books.h"
#include "viewer/resume.h"

namespace {

using menutest::NumberedLines;

// The scheme number 12 serves as a marker: finding it after a read means that no record replaced
// it, and a save without a change must write it out.
const std::string Book100 = "@title Resume\n@phrases off\n@scheme 12\n" + NumberedLines(1, 100);

// DOS always hands a program some environment; the program's path follows it.
support::ProgramSetup WithPath(std::string ProgramPath = "C:\\QUIRE.EXE",
                               platform::MachineProfile Profile = {}) {
  support::ProgramSetup S;
  S.Profile = std::move(Profile);
  S.ProgramPath = std::move(ProgramPath);
  S.Environment = {"COMSPEC=C:\\COMMAND.COM"};
  return S;
}

// A record's bytes, written out by hand.
struct RecordBytes {
  // Layout: byte 0 tells how the reader was left, byte 1 is the count of history slots, bytes 2 to
  // 61 hold ten slots of six bytes, 62 to 67 the bookmark in the same form, and byte 68 the scheme
  // number. Bytes a test doesn't set stay zero, so by default the record says the reader was left
  // from the text.
  std::string B = std::string(69, '\0');
  // Returns the record itself, as Word and Slot do, so that a whole record can be built in one
  // chain.
  RecordBytes& Byte(size_t At, uint8_t V) {
    B[At] = char(V);
    return *this;
  }
  // Low byte first: 300, which is 0x012C, is stored as 2C 01.
  RecordBytes& Word(size_t At, uint16_t V) {
    B[At] = char(V & 0xFF);
    B[At + 1] = char(V >> 8);
    return *this;
  }
  // Slot 1 to 10 of the history, or 11 for the bookmark.
  RecordBytes& Slot(size_t N, uint16_t Top, uint16_t Column = 0) {
    // Slot 1 starts at byte 2 and slot 10 at 2 + 9 * 6 = 56, so the bookmark follows directly at
    // 62.
    const size_t At = N <= 10 ? 2 + (N - 1) * 6 : 62;
    // A slot is three words: the top line, its index counted from 0, and the column. For Top 0 the
    // index wraps to 0xFFFF, which the test of damaged positions makes use of.
    return Word(At, Top).Word(At + 2, uint16_t(Top - 1)).Word(At + 4, Column);
  }
};

struct NameCase {
  const char* ProgramPath;
  const char* ResumeName;
};

class ResumeName : public ::testing::TestWithParam<NameCase> {};

// Dots in directory names don't count; the search starts at the file name, so READER.TAR.GZ gives
// "READER.|||". A file name without a dot leaves "|||" alone, and the directory is dropped with
// it.
TEST_P(ResumeName, CutAtTheFirstDotOfTheFileName) {
  support::ProgramUnderTest T(Book100, WithPath(GetParam().ProgramPath));
  T.OpenBook();
  EXPECT_EQ(viewer::ResumeFileName(T.P), GetParam().ResumeName);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResumeName,
    ::testing::Values(NameCase{"C:\\BOOKS\\READER.EXE", "C:\\BOOKS\\READER.|||"},
                      NameCase{"C:\\MY.DIR\\READER.EXE", "C:\\MY.DIR\\READER.|||"},
                      NameCase{"C:\\HOME\\U\\.LOCAL\\BIN\\QUIRE.EXE",
                               "C:\\HOME\\U\\.LOCAL\\BIN\\QUIRE.|||"},
                      NameCase{"C:\\A.B\\C.D\\READER.TAR.GZ", "C:\\A.B\\C.D\\READER.|||"},
                      NameCase{"C:\\MY.DIR\\READER", "|||"}, NameCase{"C:\\BIN\\READER", "|||"},
                      NameCase{"C:READER.EXE", "C:READER.|||"},
                      NameCase{"C:\\QUIRE.EXE", "C:\\QUIRE.|||"}));

// Readers installed side by side where a directory has a dot in its name (~/.local/bin):
// each keeps its own record beside itself, and neither sees the other's.
TEST(ResumeName, ReadersUnderADottedDirectoryKeepTheirOwnRecords) {
  support::ProgramRun Run(support::NumberedBook(100));
  // Writing a file into it makes the directory exist on the drive, so that the record can be
  // created there.
  Run.Drive.WriteFile("HOME/U/.LOCAL/BIN/placeholder", "");
  const std::string Bin = (Run.Drive.Root() / "HOME/U/.LOCAL/BIN").string();
  const std::string Root = Run.Drive.Root().string();
  // Turns the host path under the drive's root into a DOS path, which ends in \QUIRE.EXE or the
  // like and from which the record's name is then cut.
  Run.Options.ProgramPath = viewer::DosProgramPath(Bin + "/quire", Root);
  EXPECT_TRUE(Run.Run("<PgDn>q").Ended);
  EXPECT_TRUE(Run.Drive.Exists("HOME/U/.LOCAL/BIN/QUIRE.|||"));
  // The name a cut at the dot of ".LOCAL" would give, which both readers would then share.
  EXPECT_FALSE(Run.Drive.Exists("HOME/U/.|||"));
  Run.Options.ProgramPath = viewer::DosProgramPath(Bin + "/quire-book", Root);
  EXPECT_TRUE(Run.Run("q").Ended) << "no question: the other reader's record is not read";
  EXPECT_TRUE(Run.Drive.Exists("HOME/U/.LOCAL/BIN/QUIRE-BOOK.|||"));
}

// Readers outside drive C: keep their records in its root under their own names.
TEST(ResumeName, ReadersOutsideDriveCKeepTheirOwnRecords) {
  support::ProgramRun Run(support::NumberedBook(100));
  const std::string Root = Run.Drive.Root().string();
  Run.Options.ProgramPath = viewer::DosProgramPath("/elsewhere/quire-book", Root);
  EXPECT_TRUE(Run.Run("<PgDn>q").Ended);
  // Kept for the last check, because the following run changes the program's position.
  const uint16_t QuitAt = Run.Program().Reading.TopLine;
  // If PgDn had not moved the window, the final comparison would hold even without a restored
  // record.
  ASSERT_GT(QuitAt, 1);
  EXPECT_TRUE(Run.Drive.Exists("QUIRE-BOOK.|||"));
  Run.Options.ProgramPath = viewer::DosProgramPath("/elsewhere/quire", Root);
  EXPECT_TRUE(Run.Run("q").Ended) << "no question: the other reader's record is not read";
  EXPECT_TRUE(Run.Drive.Exists("QUIRE.|||"));
  Run.Options.ProgramPath = viewer::DosProgramPath("/elsewhere/quire-book", Root);
  // Answers the question that this reader's own record raises; the position must come back
  // although the other reader has quit in between.
  Run.Run("y");
  EXPECT_EQ(Run.Program().Reading.TopLine, QuitAt) << "its own record, from its own quit";
}

class ResumeFile : public ::testing::Test {
 protected:
  ResumeFile() : T(Book100, WithPath()) { T.OpenBook(); }

  // Holds no value when there is no such file, which is different from an empty file.
  std::optional<std::string> File() { return T.Machine.Drive.ReadFile("QUIRE.|||"); }
  void PutFile(const std::string& Bytes) { T.Machine.Drive.WriteFile("QUIRE.|||", Bytes); }
  // Sets the three parts of a position together, as a real move would leave them. Top counts from
  // 1.
  void MoveTo(uint16_t Top, uint8_t Column = 0) {
    T.P.Reading.TopLine = Top;
    T.P.Reading.TopIndex = uint16_t(Top - 1);
    T.P.Reading.ColumnOffset = Column;
  }
  // If the keys run out at the question, the run ends inside ReadResume and the assignment is
  // never reached, so the result is false. That lets a test call this without keys to look at the
  // question on the screen.
  bool Read(std::string_view Keys = "") {
    bool Continues = false;
    T.Front().Script(Keys);
    T.Run([&](viewer::Program& P) { Continues = viewer::ReadResume(P); });
    return Continues;
  }

  support::ProgramUnderTest T;
};

TEST_F(ResumeFile, FirstQuitWritesTheRecordByteForByte) {
  MoveTo(40, 16);
  T.P.History.Bookmark = {7, 6, 8};
  T.P.Book.Header.SetSchemeNumber(13);
  viewer::SaveResume(T.P, viewer::ExitFromText);
  RecordBytes Want;
  // The current position is pushed to slot 1 at the save. The slot count is written as 10 although
  // a single place is in use, and the unused slots are zero.
  Want.Byte(0, 0).Byte(1, 10).Slot(1, 40, 16).Slot(11, 7, 8).Byte(68, 13);
  EXPECT_EQ(File(), Want.B);
  EXPECT_FALSE(T.P.IoFailed);
}

TEST_F(ResumeFile, QuitFromTheMenuKeepsTheHistoryAsTheRunLeftIt) {
  T.P.History.History[0] = {30, 29, 0};
  T.P.History.History[1] = {12, 11, 8};
  T.P.History.HistoryCount = 2;
  MoveTo(55);
  viewer::SaveResume(T.P, viewer::ExitFromMenu);
  RecordBytes Want;
  // The place of the quit goes in front and the earlier ones move back by one: 30 and 12 from
  // slots 1 and 2 become slots 2 and 3. The first byte is 1 for a quit from the menu.
  Want.Byte(0, 1).Byte(1, 10).Slot(1, 55).Slot(2, 30).Slot(3, 12, 8).Byte(68, 12);
  EXPECT_EQ(File(), Want.B);
}

struct SizeCase {
  size_t Bytes;
  bool Replaced;
};

class ResumeFileSize : public ResumeFile, public ::testing::WithParamInterface<SizeCase> {};

// The file counts as the reader's own when it holds one whole record but not two, that is from 69
// to 137 bytes. At 138 = 2 * 69 it is left untouched.
TEST_P(ResumeFileSize, OnlyAFileOfOneRecordIsReplaced) {
  const std::string Old(GetParam().Bytes, 'x');
  PutFile(Old);
  MoveTo(9);
  viewer::SaveResume(T.P, viewer::ExitFromText);
  if (GetParam().Replaced) {
    // Holds for the old file of 137 bytes as well: the record is written to a fresh file, and no
    // bytes of the old one remain behind it.
    ASSERT_EQ(File()->size(), 69u);
    EXPECT_EQ(File()->substr(2, 2), std::string("\x09\x00", 2));
  } else {
    EXPECT_EQ(File(), Old);
    EXPECT_EQ(T.P.History.HistoryCount, 0) << "no push when nothing is written";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ResumeFileSize,
                         ::testing::Values(SizeCase{0, false}, SizeCase{68, false},
                                           SizeCase{69, true}, SizeCase{137, true},
                                           SizeCase{138, false}, SizeCase{5000, false}),
                         [](const auto& Info) {
                           return std::to_string(Info.param.Bytes) + "Bytes";
                         });

TEST_F(ResumeFile, AReadOnlyFileIsNeitherReadNorWritten) {
  RecordBytes Old;
  Old.Byte(1, 10).Slot(1, 50).Byte(68, 3);
  PutFile(Old.B);
  namespace fs = std::filesystem;
  // Taking away the owner's write permission is what makes the file read-only for the program.
  fs::permissions(T.Machine.Drive.HostPath("QUIRE.|||"), fs::perms::owner_write,
                  fs::perm_options::remove);
  // The "y" would accept the question if it were asked, so a record that was read after all would
  // show itself by continuing.
  EXPECT_FALSE(Read("y"));
  EXPECT_FALSE(T.P.Resume.ResumeLoaded);
  EXPECT_EQ(T.P.History.HistoryCount, 0);
  MoveTo(20);
  viewer::SaveResume(T.P, viewer::ExitFromText);
  EXPECT_EQ(File(), Old.B);
  EXPECT_EQ(support::RowText(T.M(), 12), std::string(80, ' ')) << "nothing is shown";
}

TEST_F(ResumeFile, ANameTheFileSystemRefusesIsSilent) {
  support::ProgramUnderTest U(Book100, WithPath("C:\\NO\\SUCH\\DIR\\QUIRE.EXE"));
  U.OpenBook();
  U.Front().Script("y");
  // Starts as true so that the false below must come from ReadResume itself.
  bool Continues = true;
  U.Run([&](viewer::Program& P) {
    Continues = viewer::ReadResume(P);
    viewer::SaveResume(P, viewer::ExitFromText);
  });
  EXPECT_FALSE(Continues);
  // The failure is remembered in the flag, while nothing is asked and the run goes on to its end.
  EXPECT_TRUE(U.P.IoFailed);
  EXPECT_EQ(U.Front().KeysDelivered(), 0u) << "no question";
}

TEST_F(ResumeFile, ARecordRestoresHistoryBookmarkAndSchemeAndAsks) {
  RecordBytes R;
  R.Byte(0, 0).Byte(1, 10).Slot(1, 60, 24).Slot(2, 33).Slot(11, 44, 8).Byte(68, 7);
  PutFile(R.B);
  EXPECT_TRUE(Read("y"));
  EXPECT_TRUE(T.P.Resume.ResumeLoaded);
  EXPECT_EQ(T.P.Reading.TopLine, 60);
  EXPECT_EQ(T.P.Reading.TopIndex, 59);
  EXPECT_EQ(T.P.Reading.ColumnOffset, 24);
  EXPECT_EQ(T.P.History.HistoryCount, 10);
  EXPECT_EQ(T.P.History.Bookmark.TopLine, 44);
  EXPECT_EQ(T.P.History.Bookmark.ColumnOffset, 8);
  EXPECT_EQ(T.P.Book.Header.SchemeNumber(), 7);
  EXPECT_EQ(T.P.Colours.TextColour, 0x0E) << "scheme 7 applies at once";
  // The start-up position took the place of slot 10 and the ring turned.
  EXPECT_EQ(T.P.History.History[0].TopLine, 33);
  EXPECT_EQ(T.P.History.History[8].TopLine, 1);
  EXPECT_EQ(T.P.History.History[9].TopLine, 60);
}

TEST_F(ResumeFile, TheQuestionStandsCentredInYellowOnTheMiddleRow) {
  // Byte 0 is left at zero, a quit from the text, which is what makes ReadResume ask.
  PutFile(RecordBytes().Byte(1, 10).Slot(1, 60).B);
  Read();
  // The question has 44 characters, so 18 blanks stand on each side and it starts in column 19.
  // The rows above and below must stay blank.
  support::ExpectRows(T.M(), 11, R"(
    |                                                                                |
    |                  {q:Continue where you left off last time? (Y/N)}                  |
    |                                                                                |
  )",
                      {{"", 0x07}, {"q", 0x0E}});
}

struct RowsCase {
  uint8_t Rows;
  int QuestionRow;
};

// The row is half the screen height, rounded down: 43 rows give 21.
class ResumeQuestionRow : public ::testing::TestWithParam<RowsCase> {};

TEST_P(ResumeQuestionRow, FollowsTheScreenHeight) {
  support::ProgramUnderTest T(
      Book100, WithPath("C:\\QUIRE.EXE",
                        support::Display(platform::DisplayProfile::VgaColour, GetParam().Rows)));
  T.OpenBook();
  T.Machine.Drive.WriteFile("QUIRE.|||", RecordBytes().Byte(1, 10).Slot(1, 60).B);
  T.Run([](viewer::Program& P) { viewer::ReadResume(P); });
  EXPECT_EQ(support::RowText(T.M(), GetParam().QuestionRow, 19, 8), "Continue");
}

INSTANTIATE_TEST_SUITE_P(Heights, ResumeQuestionRow,
                         ::testing::Values(RowsCase{25, 12}, RowsCase{43, 21}, RowsCase{50, 25}));

struct AnswerCase {
  const char* Name;
  const char* Keys;
  bool Continues;
  uint32_t KeysTaken;
};

class ResumeAnswer : public ResumeFile, public ::testing::WithParamInterface<AnswerCase> {};

// Keys that are no answer are taken and dropped while the question keeps waiting, so "x" and the
// arrows count in KeysTaken. The history and bookmark are restored before the answer is known; the
// answer decides just whether the window moves.
TEST_P(ResumeAnswer, OnlyYContinues) {
  PutFile(RecordBytes().Byte(1, 10).Slot(1, 60).Slot(11, 5).B);
  const AnswerCase& C = GetParam();
  EXPECT_EQ(Read(C.Keys), C.Continues);
  EXPECT_EQ(T.P.Reading.TopLine, C.Continues ? 60 : 1);
  EXPECT_EQ(T.Front().KeysDelivered(), C.KeysTaken);
  EXPECT_EQ(T.P.History.Bookmark.TopLine, 5) << "restored whatever the answer";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ResumeAnswer,
    ::testing::Values(AnswerCase{"Y", "Y", true, 1}, AnswerCase{"LowerY", "y", true, 1},
                      AnswerCase{"N", "N", false, 1}, AnswerCase{"LowerN", "n", false, 1},
                      AnswerCase{"Esc", "<Esc>", false, 1},
                      AnswerCase{"EnterAndArrowsIgnored", "<Enter><Down><Up>xy", true, 5},
                      // Shift+F6 has the scan code of "Y"; an extended key is never an answer.
                      AnswerCase{"ExtendedKeyWithTheCodeOfY", "<Shift+F6>n", false, 2}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ResumeFile, AfterAQuitFromTheMenuNoQuestionIsAsked) {
  // Zero is the one value that leads to the question; 2 and 255 stand for values outside the two
  // exits and are treated like a quit from the menu.
  for (uint8_t Kind : {uint8_t(1), uint8_t(2), uint8_t(255)}) {
    PutFile(RecordBytes().Byte(0, Kind).Byte(1, 10).Slot(1, 60).B);
    EXPECT_FALSE(Read("y")) << int(Kind);
    EXPECT_TRUE(T.P.Resume.ResumeLoaded);
    EXPECT_EQ(T.P.Reading.TopLine, 1);
    // Slot 1 is still in front because the slots turn when the window moves to the stored place,
    // and here it doesn't.
    EXPECT_EQ(T.P.History.History[0].TopLine, 60) << "the history is restored all the same";
  }
  EXPECT_EQ(T.Front().KeysDelivered(), 0u);
}

TEST_F(ResumeFile, AShortFileRestoresNothingAndALongerOneGivesItsFirstRecord) {
  RecordBytes R;
  R.Byte(1, 10).Slot(1, 60).Byte(68, 4);
  // One byte short of a record: not even the complete slots at its start are used, and the book's
  // own scheme 12 stays.
  PutFile(R.B.substr(0, 68));
  EXPECT_FALSE(Read("y"));
  EXPECT_FALSE(T.P.Resume.ResumeLoaded);
  EXPECT_EQ(T.P.History.HistoryCount, 0);
  EXPECT_EQ(T.P.Book.Header.SchemeNumber(), 12);

  // 31 bytes of 0xFF follow the record, 100 in all; if they were read into it, the position or the
  // scheme would be wrong.
  PutFile(R.B + std::string(31, '\xFF'));
  EXPECT_TRUE(Read("y"));
  EXPECT_EQ(T.P.Reading.TopLine, 60);
  EXPECT_EQ(T.P.Book.Header.SchemeNumber(), 4);
}

TEST_F(ResumeFile, SlotCountAboveTenCountsAsTenAndBelowIsKept) {
  // Byte 0 is 1 so that no question comes up and the count can be checked just as the record gave
  // it.
  PutFile(RecordBytes().Byte(0, 1).Byte(1, 200).B);
  Read();
  EXPECT_EQ(T.P.History.HistoryCount, 10);
  PutFile(RecordBytes().Byte(0, 1).Byte(1, 3).B);
  Read();
  EXPECT_EQ(T.P.History.HistoryCount, 3);
}

TEST_F(ResumeFile, APositionOutsideTheBookIsNeverMovedTo) {
  for (uint16_t Top : {uint16_t(0), uint16_t(101), uint16_t(0xFFFF)}) {
    // Goes back to the start each time, so a move made by one damaged record can't hide behind the
    // next.
    MoveTo(1);
    PutFile(RecordBytes().Byte(1, 10).Slot(1, Top, 0xFFFF).Byte(68, 200).B);
    EXPECT_TRUE(Read("y")) << Top;
    EXPECT_EQ(T.P.Reading.TopLine, 1) << Top;
    EXPECT_EQ(T.P.Reading.TopIndex, 0) << Top;
    EXPECT_EQ(T.P.Colours.TextColour, 0xF0) << "a scheme above 18 shows scheme 18";
  }
}

// A damaged record's column beyond the keys' reach (Tab stops at 193) would show every row
// scrolled out of sight; it is taken as column 0, wherever the position is restored from.
TEST(ResumeColumn, BeyondTheKeysReachIsTakenAsZero) {
  struct Case {
    uint16_t Stored, Restored;
  };
  // 193 is the largest column kept and 194 the first refused. 300 shows that the test must look at
  // the whole stored word: cut down to a byte it would be 44, a column that looks valid.
  for (const Case C : {Case{193, 193}, Case{194, 0}, Case{255, 0}, Case{300, 0}, Case{0xFFFF, 0}}) {
    support::ProgramRun Run(support::NumberedBook(100));
    // The same column goes into both slots and the bookmark, because each is restored by a
    // different route: the question, Backspace and Ctrl+S.
    Run.Drive.WriteFile("QUIRE.|||", RecordBytes()
                                         .Byte(1, 10)
                                         .Slot(1, 60, C.Stored)
                                         .Slot(2, 30, C.Stored)
                                         .Slot(11, 5, C.Stored)
                                         .B);
    Run.Run("y");
    EXPECT_EQ(Run.Program().Reading.ColumnOffset, C.Restored) << C.Stored;
    // With column 0 the row must start with its text. At 193 these short lines lie wholly left of
    // the window, so there is no text to compare.
    if (C.Restored == 0) {
      EXPECT_EQ(support::RowText(Run.Pc(), 2, 1, 7), "Line 60") << C.Stored;
    }
    Run.Run("y<Ctrl+S>");
    EXPECT_EQ(Run.Program().Reading.TopLine, 5) << C.Stored;
    EXPECT_EQ(Run.Program().Reading.ColumnOffset, C.Restored) << C.Stored;
    Run.Run("y<Backspace>");
    EXPECT_EQ(Run.Program().Reading.TopLine, 30) << C.Stored;
    EXPECT_EQ(Run.Program().Reading.ColumnOffset, C.Restored) << C.Stored;
    if (C.Restored == 0) {
      EXPECT_EQ(support::RowText(Run.Pc(), 2, 1, 7), "Line 30") << C.Stored;
    }
  }
}

TEST_F(ResumeFile, WithoutAFileNothingIsAskedOrRestored) {
  // The scripted "y" is bait: it must remain undelivered, which the key count below confirms.
  EXPECT_FALSE(Read("y"));
  EXPECT_FALSE(T.P.Resume.ResumeLoaded);
  EXPECT_EQ(T.Front().KeysDelivered(), 0u);
  EXPECT_FALSE(T.M().Rt.PendingIoResult() != 0) << "no result is left pending";
}

TEST(ResumeRecord, EncodeAndDecodeAreInverse) {
  viewer::ResumeRecord R;
  R.Exit = 1;
  R.SlotCount = 10;
  R.History[0] = {300, 299, 8};
  // The last slot gets values with two different bytes per word, so swapped bytes or a slot at the
  // wrong offset would be seen.
  R.History[9] = {0x1234, 0x1233, 0xABCD};
  R.Bookmark = {2, 1, 0};
  R.SchemeNumber = 17;
  const viewer::ResumeBytes B = viewer::EncodeResumeRecord(R);
  // 300 is 0x012C, so its low byte 0x2C comes first, at the start of slot 1.
  EXPECT_EQ(B[2], 0x2C);
  EXPECT_EQ(B[3], 0x01);
  // Slot 10 covers bytes 56 to 61: the low byte of its line comes first and the high byte of its
  // column last.
  EXPECT_EQ(B[56], 0x34);
  EXPECT_EQ(B[61], 0xAB);
  const viewer::ResumeRecord Back = viewer::DecodeResumeRecord(B);
  EXPECT_EQ(Back.History[9].ColumnOffset, 0xABCD);
  EXPECT_EQ(Back.Bookmark.TopLine, 2);
  EXPECT_EQ(Back.SchemeNumber, 17);
  // Encoding the decoded record again compares all 69 bytes at once, including the fields not
  // checked one by one above.
  EXPECT_EQ(viewer::EncodeResumeRecord(Back), B);
}

}  // namespace
