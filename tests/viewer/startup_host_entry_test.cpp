// The executable's entry between host and DOS: host paths named from drive C:'s root, the
// host PATH as a DOS search list, and the text a run leaves above the DOS screen's cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "viewer/host_entry.h"

namespace {

TEST(DosPathOnDriveC, NamesHostPathsFromTheRoot) {
  EXPECT_EQ(viewer::DosPathOnDriveC("/work/main/build/default/quire", "/"),
            "C:\\WORK\\MAIN\\BUILD\\DEFAULT\\QUIRE");
  EXPECT_EQ(viewer::DosPathOnDriveC("/srv/books/quire", "/srv"), "C:\\BOOKS\\QUIRE");
  EXPECT_EQ(viewer::DosPathOnDriveC("/srv", "/srv"), "C:\\");
  EXPECT_EQ(viewer::DosPathOnDriveC("/", "/"), "C:\\");
  EXPECT_EQ(viewer::DosPathOnDriveC("/srvx/quire", "/srv"), std::nullopt);
  EXPECT_EQ(viewer::DosPathOnDriveC("/home/quire", "/srv"), std::nullopt);
  EXPECT_EQ(viewer::DosPathOnDriveC("bin/quire", "/"), std::nullopt);
}

TEST(DosSearchList, KeepsTheEntriesOnDriveC) {
  EXPECT_EQ(viewer::DosSearchList("/usr/local/bin:/usr/bin:/bin", "/"),
            "C:\\USR\\LOCAL\\BIN;C:\\USR\\BIN;C:\\BIN");
  EXPECT_EQ(viewer::DosSearchList("/opt/tools:/usr/bin:relative:", "/opt"), "C:\\TOOLS");
  EXPECT_EQ(viewer::DosSearchList("", "/"), "");
}

struct Screen {
  std::vector<uint8_t> Cells = std::vector<uint8_t>(25 * 160, 0);
  void Put(int Row, const char* Text) {
    for (size_t I = 0; I < std::strlen(Text); ++I)
      Cells[(Row - 1) * 160 + I * 2] = uint8_t(Text[I]);
  }
  platform::ScreenImage Image(uint8_t CursorRow0) const {
    platform::ScreenImage I;
    I.Cells = Cells.data();
    I.CursorRow = CursorRow0;
    return I;
  }
};

TEST(TextAboveCursor, GivesTheRowsAboveTheCursorAsLines) {
  Screen S;
  S.Put(2, "Valid colours 0..18   ");
  S.Put(5, "below the cursor");
  EXPECT_EQ(viewer::TextAboveCursor(S.Image(2)), "\nValid colours 0..18\n");
  EXPECT_EQ(viewer::TextAboveCursor(S.Image(1)), "");
}

TEST(TextAboveCursor, IsEmptyForAClearedScreen) {
  Screen S;
  for (size_t I = 0; I < S.Cells.size(); I += 2) S.Cells[I] = ' ';
  EXPECT_EQ(viewer::TextAboveCursor(S.Image(10)), "");
}

TEST(TextAboveCursor, ShowsThePcCharactersAsTheirGlyphs) {
  Screen S;
  S.Put(1, "\x15-Caf\x82");
  EXPECT_EQ(viewer::TextAboveCursor(S.Image(1)), "\xc2\xa7-Caf\xc3\xa9\n");
}

}  // namespace
