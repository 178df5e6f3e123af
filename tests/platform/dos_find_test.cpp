// File search through INT 21h 4Eh and 4Fh: which entries match a pattern and the
// attributes asked for, in what order, and the packed date, time, size and name that the
// transfer area receives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <ctime>

#include "platform/dos/find_record.h"
#include "tests/platform/dos_test_machine.h"

namespace platform::testing {
namespace {

// Runs searches against host files placed in the temporary drive C: and compares either the whole
// list of names or the fields of one record. The constructor points the transfer area at
// DataBuffer, so each result lands there and Record() reads it in place. Names() drives a search
// to its end, while the tests of single fields make one 4E00h call and look at the record.
// WriteBytes() and ReadBytes() use the same buffer, so calling either between a search and
// Record() would overwrite the result.
class DosFind : public DosMachine {
 protected:
  // Function 1Ah sets the transfer area to DS:DX. It is set on the machine M holds now, so a test
  // that called Boot() again would have to repeat this.
  DosFind() {
    Registers R;
    R.AX = 0x1A00;
    R.DS = DataBuffer.Seg.Value;
    R.DX = DataBuffer.Off.Value;
    Int21(R);
  }
  // The names a search yields, in order; Code gets the final (or only) error.
  std::vector<std::string> Names(const std::string& Pattern, uint16_t Attributes,
                                 uint16_t* Code = nullptr) {
    std::vector<std::string> Out;
    Registers R = Int21Name(0x4E00, Pattern, Attributes);
    while (!R.Carry()) {
      // The name must be taken before the next call, which writes its entry over this one.
      Out.push_back(Record().Name());
      Registers Next;
      // 4Fh gets no name or attributes: it continues the search from the transfer area.
      Next.AX = 0x4F00;
      R = Int21(Next);
    }
    if (Code) *Code = R.AX;
    return Out;
  }
  FindRecord Record() { return FindRecord(M->Mem, DataBuffer); }
  // Tries a one-byte user attribute on a scratch file, then removes the file so that it cannot
  // turn up in a later search.
  bool HostKeepsAttributes() {
    PutHostFile("PROBE.X", "");
    uint8_t One = 1;
    bool Kept = setxattr(Host("PROBE.X").c_str(), "user.probe", &One, 1, 0) == 0;
    std::filesystem::remove(Host("PROBE.X"));
    return Kept;
  }
  void SetHostTime(const std::string& Relative, int Year, int Month, int Day, int Hour, int Minute,
                   int Second) {
    std::tm L{};
    L.tm_year = Year - 1900;
    L.tm_mon = Month - 1;
    L.tm_mday = Day;
    L.tm_hour = Hour;
    L.tm_min = Minute;
    L.tm_sec = Second;
    // -1 lets mktime work out daylight saving for the date; a fixed 0 would shift summer times by
    // an hour.
    L.tm_isdst = -1;
    timespec Times[2] = {{mktime(&L), 0}, {mktime(&L), 0}};
    utimensat(AT_FDCWD, Host(Relative).c_str(), Times, 0);
  }
};

using NameList = std::vector<std::string>;

TEST_F(DosFind, WildcardsMatchTheTwoFieldsOfShortNames) {
  // Two of the six fit no 8.3 name: "long-name" has nine characters and ".text" a four-letter
  // extension, so no wildcard lists them.
  for (const char* N : {"b.txt", "A.TXT", "c.doc", "readme", "long-name.txt", "x.text"})
    PutHostFile(N, "");
  EXPECT_EQ(Names("*.TXT", 0), (NameList{"A.TXT", "B.TXT"})) << "host names in name order";
  EXPECT_EQ(Names("*.*", 0), (NameList{"A.TXT", "B.TXT", "C.DOC", "README"}));
  EXPECT_EQ(Names("*", 0), (NameList{"README"})) << "no extension asked, none matched";
  EXPECT_EQ(Names("?.???", 0), (NameList{"A.TXT", "B.TXT", "C.DOC"}));
  EXPECT_EQ(Names("READ*.", 0), (NameList{"README"}));
}

TEST_F(DosFind, ANameWithoutWildcardsFindsItsEntryOfAnyLength) {
  PutHostFile("sub/Long-Program-Name", "");
  EXPECT_EQ(Names("SUB\\long-program-name", 0), (NameList{"LONG-PROGRAM"}))
      << "upper-cased and cut to the area's twelve characters";
  uint16_t Code = 0;
  EXPECT_TRUE(Names("SUB\\NOTHERE", 0, &Code).empty());
  EXPECT_EQ(Code, DosError::NoMoreFiles);
  // A missing file in an existing directory ends as an empty search, but a missing directory is an
  // error of its own.
  EXPECT_TRUE(Names("NOSUCH\\A.TXT", 0, &Code).empty());
  EXPECT_EQ(Code, DosError::PathNotFound);
}

TEST_F(DosFind, HiddenSystemAndDirectoriesNeedTheirAttributes) {
  if (!HostKeepsAttributes()) GTEST_SKIP() << "the host file system keeps no user attributes";
  PutHostFile("PLAIN.TXT", "");
  PutHostFile("HID.TXT", "");
  PutHostFile("SYS.TXT", "");
  std::filesystem::create_directory(Host("DIR.TXT"));
  EXPECT_FALSE(Int21Name(0x4301, "HID.TXT", DosAttr::Hidden).Carry());
  EXPECT_FALSE(Int21Name(0x4301, "SYS.TXT", DosAttr::System | DosAttr::ReadOnly).Carry());
  // The attributes asked for add to the plain files and do not replace them, so PLAIN.TXT is in
  // each of these four lists.
  EXPECT_EQ(Names("*.TXT", 0), (NameList{"PLAIN.TXT"}));
  EXPECT_EQ(Names("*.TXT", DosAttr::Hidden), (NameList{"HID.TXT", "PLAIN.TXT"}));
  EXPECT_EQ(Names("*.TXT", DosAttr::Directory), (NameList{"DIR.TXT", "PLAIN.TXT"}));
  EXPECT_EQ(Names("*.TXT", 0x3F), (NameList{"DIR.TXT", "HID.TXT", "PLAIN.TXT", "SYS.TXT"}));
  EXPECT_TRUE(Names("*.*", DosAttr::VolumeLabel).empty()) << "the host drives have no label";
  ASSERT_FALSE(Int21Name(0x4E00, "SYS.TXT", 0x3F).Carry());
  // Archive comes back too, although 4301h was given only the other two bits.
  EXPECT_EQ(Record().Attribute(), DosAttr::System | DosAttr::ReadOnly | DosAttr::Archive);
}

TEST_F(DosFind, SubdirectoriesHoldTheirDotEntries) {
  PutHostFile("SUB/ONE.TXT", "");
  EXPECT_EQ(Names("SUB\\*.*", DosAttr::Directory), (NameList{".", "..", "ONE.TXT"}));
  EXPECT_EQ(Names("SUB\\*.*", 0), (NameList{"ONE.TXT"}));
  EXPECT_EQ(Names("*.*", DosAttr::Directory), (NameList{"SUB"})) << "the root has none";
}

TEST_F(DosFind, TheEntryCarriesItsPackedDateTimeAndSize) {
  // 70000 does not fit in 16 bits; a size cut to one word would read 4464.
  PutHostFile("DATED.BIN", std::string(70000, 'x'));
  SetHostTime("DATED.BIN", 1994, 3, 15, 13, 45, 59);
  ASSERT_FALSE(Int21Name(0x4E00, "dated.bin", 0).Carry());
  FindRecord F = Record();
  // Years since 1980 start at bit 9, the month at bit 5 and the day at bit 0: 14, 3 and 15 pack to
  // 1C6Fh.
  EXPECT_EQ(F.Date(), (1994 - 1980) << 9 | 3 << 5 | 15);
  EXPECT_EQ(F.Time(), 13 << 11 | 45 << 5 | 29) << "two-second steps";
  EXPECT_EQ(F.Size(), 70000u);
  EXPECT_EQ(F.Attribute(), DosAttr::Archive);
  EXPECT_EQ(F.Name(), "DATED.BIN");
}

TEST_F(DosFind, DatesOutsideTheFormatAreHeldToIt) {
  PutHostFile("OLD", "");
  SetHostTime("OLD", 1975, 6, 1, 0, 0, 0);
  ASSERT_FALSE(Int21Name(0x4E00, "OLD", 0).Carry());
  // 1975 would need a year of -5, so the entry shows the earliest date there is: year 0, month 1,
  // day 1, which is 1 January 1980.
  EXPECT_EQ(Record().Date(), 1 << 5 | 1);
}

TEST_F(DosFind, AnotherSearchInTheSameAreaStartsAfresh) {
  PutHostFile("A1", "");
  PutHostFile("A2", "");
  PutHostFile("B1", "");
  // This search is left with A2 still to come; if it survived the second one, 4Fh would return A2
  // and not an error.
  ASSERT_FALSE(Int21Name(0x4E00, "A?", 0).Carry());
  ASSERT_FALSE(Int21Name(0x4E00, "B?", 0).Carry());
  Registers Next;
  Next.AX = 0x4F00;
  EXPECT_EQ(Int21(Next).AX, DosError::NoMoreFiles) << "the B search had one entry";
}

}  // namespace
}  // namespace platform::testing
