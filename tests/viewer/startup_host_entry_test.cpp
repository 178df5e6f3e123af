// The executable's entry between host and DOS: host paths named from drive C:'s root, the
// host PATH as a DOS search list, and the text a run wrote above the DOS screen's cursor
// after the reader last saw the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/host_names.h"
#include "app/last_screen.h"
#include "platform/frontend/headless_front_end.h"

namespace {

// The root is cut off and the rest is put in capitals with backslashes. It must match whole path
// components: "/srvx" is not inside "/srv". Relative paths and paths outside the root give no
// value.
TEST(DosPathOnDriveC, NamesHostPathsFromTheRoot) {
  EXPECT_EQ(viewer::DosPathOnDriveC("/home/reader/build/default/quire", "/"),
            "C:\\HOME\\READER\\BUILD\\DEFAULT\\QUIRE");
  EXPECT_EQ(viewer::DosPathOnDriveC("/srv/books/quire", "/srv"), "C:\\BOOKS\\QUIRE");
  EXPECT_EQ(viewer::DosPathOnDriveC("/srv", "/srv"), "C:\\");
  EXPECT_EQ(viewer::DosPathOnDriveC("/", "/"), "C:\\");
  EXPECT_EQ(viewer::DosPathOnDriveC("/srvx/quire", "/srv"), std::nullopt);
  EXPECT_EQ(viewer::DosPathOnDriveC("/home/quire", "/srv"), std::nullopt);
  EXPECT_EQ(viewer::DosPathOnDriveC("bin/quire", "/"), std::nullopt);
}

TEST(DosProgramPath, GivesAnExtensionWhereTheHostNameHasNone) {
  EXPECT_EQ(viewer::DosProgramPath("/opt/q/build/quire", "/"), "C:\\OPT\\Q\\BUILD\\QUIRE.EXE");
  EXPECT_EQ(viewer::DosProgramPath("/opt/q/reader.bin", "/"), "C:\\OPT\\Q\\READER.BIN");
  // Only a dot in the last component counts as an extension; the one in "my.dir" does not keep
  // ".EXE" from being added.
  EXPECT_EQ(viewer::DosProgramPath("/opt/my.dir/quire", "/"), "C:\\OPT\\MY.DIR\\QUIRE.EXE");
}

TEST(DosProgramPath, OutsideDriveCTheProgramKeepsItsOwnNameInTheRoot) {
  EXPECT_EQ(viewer::DosProgramPath("/elsewhere/quire", "/srv"), "C:\\QUIRE.EXE");
  EXPECT_EQ(viewer::DosProgramPath("/elsewhere/quire-book", "/srv"), "C:\\QUIRE-BOOK.EXE");
  EXPECT_EQ(viewer::DosProgramPath("/opt/reader.bin", "/srv"), "C:\\READER.BIN");
  // A path ending in a slash leaves no file name to use, so the fixed name QUIRE.EXE stands in.
  EXPECT_EQ(viewer::DosProgramPath("/opt/", "/srv"), "C:\\QUIRE.EXE");
}

TEST(DosSearchList, KeepsTheEntriesOnDriveC) {
  EXPECT_EQ(viewer::DosSearchList("/usr/local/bin:/usr/bin:/bin", "/"),
            "C:\\USR\\LOCAL\\BIN;C:\\USR\\BIN;C:\\BIN");
  // Only "/opt/tools" lies under the root. The outside, relative and empty entries are dropped
  // without leaving stray semicolons.
  EXPECT_EQ(viewer::DosSearchList("/opt/tools:/usr/bin:relative:", "/opt"), "C:\\TOOLS");
  EXPECT_EQ(viewer::DosSearchList("", "/"), "");
}

// An 80 by 25 text screen: each cell is a character byte followed by its attribute, so a row takes
// 160 bytes.
struct Screen {
  std::vector<uint8_t> Cells = std::vector<uint8_t>(25 * 160, 0);
  Screen() {
    for (size_t I = 0; I < Cells.size(); I += 2) {
      Cells[I] = ' ';
      Cells[I + 1] = 0x07;
    }
  }
  // Row and Column count from 1, and attributes stay as they are. Row 3, column 6 is byte 2 * 160
  // + 5 * 2 = 330.
  void Put(int Row, int Column, const char* Text) {
    for (size_t I = 0; I < std::strlen(Text); ++I) {
      Cells[(Row - 1) * 160 + (Column - 1 + I) * 2] = uint8_t(Text[I]);
    }
  }
  // The image points into Cells, so this Screen must outlive its use. The cursor row counts from
  // 0, unlike the rows in Put.
  platform::ScreenImage Image(uint8_t CursorRow0) const {
    platform::ScreenImage I;
    I.Cells = Cells.data();
    I.CursorRow = CursorRow0;
    return I;
  }
};

// Front refers to Inner, so Inner has to be declared, and thus constructed, first.
struct Watch {
  platform::HeadlessFrontEnd Inner;
  viewer::WatchedFrontEnd Front{Inner};
};

// A front end that keeps no copy of what it shows: the watcher keeps its own.
struct Forgetful final : platform::FrontEnd {
  void Present(const platform::ScreenImage&) override {}
  platform::KeyResult NextKey(int, uint16_t&) override { return platform::KeyResult::Closed; }
  void Pause(uint32_t) override {}
  uint64_t NowMs() override { return 0; }
  void HandOver() override {}
  void TakeBack() override {}
};

TEST(WrittenSince, AMessageOnAScreenNeverShown) {
  Watch W;
  Screen Start;
  W.Front.Remember(Start.Image(0));
  Screen End = Start;
  End.Put(2, 1, "Valid colours 0..18");
  End.Put(5, 1, "below the cursor");
  EXPECT_EQ(W.Front.WrittenSince(End.Image(2)), "Valid colours 0..18\n");
  // Cursor row 1 leaves only the first row above it, so the message on the second is not reported.
  EXPECT_EQ(W.Front.WrittenSince(End.Image(1)), "");
}

TEST(WrittenSince, OnlyWhatChangedAfterTheLastPresent) {
  Watch W;
  Screen Shown;
  Shown.Put(1, 1, "The title bar");
  Shown.Put(3, 1, "Some text");
  W.Front.Present(Shown.Image(0));
  EXPECT_EQ(W.Inner.PresentCount(), 1u);
  Screen End = Shown;
  End.Put(1, 1, "^C");
  EXPECT_EQ(W.Front.WrittenSince(End.Image(1)), "^C\n");
  EXPECT_EQ(W.Front.WrittenSince(Shown.Image(20)), "");
  End.Put(3, 6, "more");
  // Unchanged cells are left out, so neither the rest of the title nor "Some" appears. The
  // untouched second row gives an empty line between the changed ones, while those after the last
  // change give nothing. "^C" is reported again because asking does not move the point of
  // comparison.
  EXPECT_EQ(W.Front.WrittenSince(End.Image(5)), "^C\n\nmore\n");
}

TEST(WrittenSince, KeepsItsOwnCopyWhenTheFrontEndKeepsNone) {
  Forgetful Inner;
  viewer::WatchedFrontEnd Front{Inner};
  Screen Shown;
  Shown.Put(1, 1, "The title bar");
  Front.Present(Shown.Image(0));
  Shown.Put(1, 1, "Changed after");  // the caller's buffer changes; what was seen does not
  Screen End;
  // This equals the row as presented. Compared with the caller's altered buffer, it would wrongly
  // count as new text.
  End.Put(1, 1, "The title bar");
  End.Put(2, 1, "Bad command");
  EXPECT_EQ(Front.WrittenSince(End.Image(2)), "Bad command\n");
}

TEST(WrittenSince, IsEmptyAfterTheScreenIsCleared) {
  Watch W;
  Screen Shown;
  Shown.Put(1, 1, "The title bar");
  W.Front.Present(Shown.Image(0));
  EXPECT_EQ(W.Front.WrittenSince(Screen().Image(0)), "");
}

TEST(WrittenSince, ShowsThePcCharactersAsTheirGlyphs) {
  Watch W;
  Screen Start;
  W.Front.Remember(Start.Image(0));
  Screen End = Start;
  End.Put(1, 1, "\x15-Caf\x82");
  // Bytes 0x15 and 0x82 are the section sign and e acute in the PC character set; the result holds
  // them as UTF-8, two bytes each.
  EXPECT_EQ(W.Front.WrittenSince(End.Image(1)), "\xc2\xa7-Caf\xc3\xa9\n");
}

}  // namespace
