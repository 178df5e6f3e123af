// The back-history: pushes that keep one entry per line, the ten-slot limit, Back turning
// the history like a ring over the current position, and slots that name no line of the
// book, which turn the ring without moving the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reading/history.h"
#include "tests/support/program_fixture.h"

namespace {

std::string NumberedBook(int Count) {
  std::string S = "@phrases off\n";
  for (int I = 1; I <= Count; ++I) S += "Line " + std::to_string(I) + "\n";
  return S;
}

class History : public ::testing::Test {
 protected:
  History() : T(NumberedBook(100)) { T.OpenBook(); }

  void At(uint16_t Line, uint8_t Offset = 0) {
    T.P.Reading.TopLine = Line;
    T.P.Reading.TopIndex = uint16_t(Line - 1);
    T.P.Reading.ColumnOffset = Offset;
  }
  void PushAt(uint16_t Line, uint8_t Offset = 0) {
    At(Line, Offset);
    reading::PushPosition(T.P);
  }
  // The TopLine of slots 1 to HistoryCount, newest first.
  std::vector<uint16_t> Slots() const {
    std::vector<uint16_t> Lines;
    for (int I = 0; I < T.P.History.HistoryCount; ++I)
      Lines.push_back(T.P.History.History[I].TopLine);
    return Lines;
  }
  // Back, and the line the window then shows.
  uint16_t Back() {
    reading::GoBack(T.P);
    return T.P.Reading.TopLine;
  }

  support::ProgramUnderTest T;
};

TEST_F(History, APushRecordsTheWholePositionNewestFirst) {
  PushAt(10, 16);
  PushAt(20);
  EXPECT_EQ(Slots(), (std::vector<uint16_t>{20, 10}));
  const reading::Position& Older = T.P.History.History[1];
  EXPECT_EQ(Older.TopIndex, 9);
  EXPECT_EQ(Older.ColumnOffset, 16);
}

TEST_F(History, TwoPushesOnOneLineKeepTheFirst) {
  PushAt(10, 8);
  PushAt(10, 24);
  EXPECT_EQ(Slots(), (std::vector<uint16_t>{10}));
  EXPECT_EQ(T.P.History.History[0].ColumnOffset, 8);
}

TEST_F(History, ElevenPushesLoseTheFirst) {
  for (uint16_t L = 1; L <= 11; ++L) PushAt(L * 5);
  EXPECT_EQ(Slots(), (std::vector<uint16_t>{55, 50, 45, 40, 35, 30, 25, 20, 15, 10}));
}

TEST_F(History, WithOneEntryBackAlternatesBetweenItAndWhereTheReaderWas) {
  PushAt(10);
  At(40);
  EXPECT_EQ(Back(), 10);
  EXPECT_EQ(Slots(), (std::vector<uint16_t>{40, 10}));
  EXPECT_EQ(Back(), 40);
  EXPECT_EQ(Back(), 10);
  EXPECT_EQ(Back(), 40);
}

TEST_F(History, BackCyclesThroughEveryEntryAndTheStartingPosition) {
  for (int L : {30, 20, 10}) PushAt(uint16_t(L));  // h1 = 10, h2 = 20, h3 = 30
  At(70);
  std::vector<uint16_t> Shown;
  for (int I = 0; I < 8; ++I) Shown.push_back(Back());
  EXPECT_EQ(Shown, (std::vector<uint16_t>{10, 20, 30, 70, 10, 20, 30, 70}));
  EXPECT_EQ(T.P.History.HistoryCount, 4);
}

TEST_F(History, WithAFullHistoryTheStartingPositionTakesTheOldestSlot) {
  for (uint16_t L = 10; L >= 1; --L) PushAt(L * 5);  // h1 = 5 ... h10 = 50
  At(99);
  std::vector<uint16_t> Shown;
  for (int I = 0; I < 11; ++I) Shown.push_back(Back());
  EXPECT_EQ(Shown, (std::vector<uint16_t>{5, 10, 15, 20, 25, 30, 35, 40, 45, 99, 5}));
  EXPECT_EQ(T.P.History.HistoryCount, 10);
}

TEST_F(History, BackOntoTheLineAlreadyShownTakesItsSidewaysOffset) {
  PushAt(10, 24);
  At(10);
  EXPECT_EQ(Back(), 10);
  EXPECT_EQ(Slots(), (std::vector<uint16_t>{10}));
  EXPECT_EQ(T.P.Reading.ColumnOffset, 24);
  EXPECT_EQ(T.P.Reading.TopIndex, 9);
}

TEST_F(History, SlotsOutsideTheBookTurnTheRingButLeaveTheWindow) {
  // A resumed history counts ten slots; the never-filled ones are empty.
  reading::HistoryState& H = T.P.History;
  H.HistoryCount = 10;
  H.History[0] = {0, 0, 0};
  H.History[1] = {500, 499, 0};  // a line of another, longer book
  H.History[2] = {30, 29, 8};
  At(1);
  EXPECT_EQ(Back(), 1);
  EXPECT_EQ(Back(), 1);
  EXPECT_EQ(Back(), 30);
  EXPECT_EQ(T.P.Reading.ColumnOffset, 8);
}

TEST_F(History, ADamagedTopIndexDoesNotPullTheWindowOffItsTopLine) {
  T.P.History.HistoryCount = 1;
  T.P.History.History[0] = {30, 7000, 0x0108};
  At(50);
  EXPECT_EQ(Back(), 30);
  EXPECT_EQ(T.P.Reading.TopIndex, 29);
  EXPECT_EQ(T.P.Reading.ColumnOffset, 8) << "the low byte of the third word";
}

TEST_F(History, BackWithoutHistoryChangesNothing) {
  At(40, 8);
  reading::GoBack(T.P);
  EXPECT_EQ(T.P.Reading.TopLine, 40);
  EXPECT_EQ(T.P.History.HistoryCount, 0);
}

}  // namespace
