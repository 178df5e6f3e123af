// File search by pattern. A host directory is seen through DOS names: host names that
// are valid 8.3 names match patterns with wildcards, upper-cased; a pattern without a
// wildcard finds its one entry as a name resolves (any length, any case). The matches of
// a search are taken when it starts, in name order, and handed out one by one.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/dos/dos_low_memory.h"
#include "platform/dos/find_record.h"
#include "platform/dos/host_attributes.h"
#include "platform/pc/pc.h"
#include "platform/text/ascii.h"
#include "platform/text/trailing_blanks.h"

namespace platform {
namespace {

// The attributes that keep an entry out of a search that did not ask for them. Others, such as
// read-only, do not affect the choice.
constexpr uint16_t Restricting = DosAttr::Hidden | DosAttr::System | DosAttr::Directory;

// The cast matters where char is signed: bytes from 0x80 up would be negative and fail the test
// against the blank.
bool IsNameChar(char C) {
  constexpr std::string_view Forbidden = "\"*+,./:;<=>?[\\]|";
  return uint8_t(C) > ' ' && Forbidden.find(C) == std::string_view::npos;
}

// The eleven characters of the two fields of an 8.3 name, upper-cased and blank-padded;
// false when Host is no such name.
bool FieldsOfHostName(std::string_view Host, std::string& Fields) {
  // These two would fail the split below, which finds an empty base before the dot.
  if (Host == "." || Host == "..") {
    Fields = std::string(Host) + std::string(11 - Host.size(), ' ');
    return true;
  }
  // Splits at the first dot. A second one lands in Ext, where IsNameChar refuses it, so "a.b.c" is
  // no 8.3 name.
  size_t Dot = Host.find('.');
  std::string_view Base = Host.substr(0, Dot);
  std::string_view Ext = Dot == std::string_view::npos ? std::string_view() : Host.substr(Dot + 1);
  if (Base.empty() || Base.size() > 8 || Ext.size() > 3) return false;
  // "README." would give the same fields as "README", and two host files would share one DOS name.
  if (Dot != std::string_view::npos && Ext.empty()) return false;
  Fields.clear();
  for (char C : Base) {
    if (!IsNameChar(C)) return false;
    Fields += UpperAscii(C);
  }
  Fields.resize(8, ' ');
  for (char C : Ext) {
    if (!IsNameChar(C)) return false;
    Fields += UpperAscii(C);
  }
  Fields.resize(11, ' ');
  return true;
}

// A pattern's two fields: "*" fills the rest of its field with "?", long parts are cut.
std::string FieldsOfPattern(std::string_view Pattern) {
  auto Field = [](std::string_view Part, size_t Width) {
    std::string Out;
    for (char C : Part) {
      if (Out.size() == Width) break;
      if (C == '*') {
        Out.resize(Width, '?');
        break;
      }
      Out += UpperAscii(C);
    }
    Out.resize(Width, ' ');
    return Out;
  };
  // Without a dot the extension is blank, so "*" finds names that have no extension, while "*.*"
  // finds both kinds.
  size_t Dot = Pattern.find('.');
  std::string Fields = Field(Pattern.substr(0, Dot), 8);
  Fields += Field(Dot == std::string_view::npos ? std::string_view() : Pattern.substr(Dot + 1), 3);
  return Fields;
}

// Both strings must hold eleven characters. A "?" also matches padding, so "A?.TXT" finds "A.TXT".
bool FieldsMatch(const std::string& Pattern, const std::string& Name) {
  for (size_t I = 0; I < 11; ++I)
    if (Pattern[I] != '?' && Pattern[I] != Name[I]) return false;
  return true;
}

// Undoes the padding: "README  TXT" becomes "README.TXT", and a blank extension drops the dot too,
// which also brings "." and ".." back unchanged.
std::string DosNameOfFields(const std::string& Fields) {
  std::string Base = Fields.substr(0, 8), Ext = Fields.substr(8);
  StripTrailingBlanks(Base);
  StripTrailingBlanks(Ext);
  return Ext.empty() ? Base : Base + "." + Ext;
}

// Each restricting bit of the entry must be in the search too: a hidden directory stays out of a
// search that asks for directories alone.
bool Eligible(uint16_t EntryAttributes, uint16_t SearchAttributes) {
  return (EntryAttributes & Restricting & ~SearchAttributes) == 0;
}

}  // namespace

// The date goes in the high word and the local time in the low one, with years counted from 1980
// and seconds halved. 1 March 2024, 12:30:10 gives 44, 3, 1 for the date, 0x5861, and 12, 30, 5
// for the time, 0x63C5. Years outside 1980 to 2107 do not fit the seven bits and take the nearest
// end of the range.
uint32_t PackedDosDateTime(int64_t HostSeconds) {
  time_t T = time_t(HostSeconds);
  std::tm L{};
  localtime_r(&T, &L);
  int Year = L.tm_year + 1900;
  if (Year < 1980) return uint32_t((1 << 5 | 1) << 16);  // 1 January 1980
  if (Year > 2107) return uint32_t((127 << 9 | 12 << 5 | 31) << 16 | (23 << 11 | 59 << 5 | 29));
  uint32_t Date = uint32_t((Year - 1980) << 9 | (L.tm_mon + 1) << 5 | L.tm_mday);
  // A leap second, 60, is held to 59 so that the field stays at 29 or below.
  uint32_t Time = uint32_t(L.tm_hour << 11 | L.tm_min << 5 | std::min(L.tm_sec, 59) / 2);
  return Date << 16 | Time;
}

std::string FindRecord::Name() const {
  std::string Out;
  for (uint16_t I = 0; I < NameBytes; ++I) {
    uint8_t C = Mem_->Byte(At_ + uint16_t(NameAt + I));
    if (C == 0) break;
    Out += char(C);
  }
  return Out;
}

void FindRecord::SetEntry(uint8_t AttributeValue, uint32_t DateTimeValue, uint32_t SizeValue,
                          const std::string& NameValue) {
  Mem_->SetByte(At_ + AttributeAt, AttributeValue);
  Mem_->SetWord(At_ + TimeAt, uint16_t(DateTimeValue));
  Mem_->SetWord(At_ + DateAt, uint16_t(DateTimeValue >> 16));
  Mem_->SetWord(At_ + SizeAt, uint16_t(SizeValue));
  Mem_->SetWord(At_ + SizeAt + 2, uint16_t(SizeValue >> 16));
  // Clearing the field first and copying at most NameBytes - 1 characters leaves a zero after the
  // name, where Name() stops, and no remains of a longer earlier one.
  Mem_->Fill(At_ + NameAt, 0, NameBytes);
  Mem_->Write(At_ + NameAt, NameValue.data(), std::min<size_t>(NameValue.size(), NameBytes - 1));
}

// Until a transfer area is set, the one at 80h in the current process's prefix serves, or a fixed
// place in the DOS data segment when there is no process.
FarPtr Dos::TransferArea() const {
  if (!Dta_.IsNull()) return Dta_;
  if (CurrentProcess().Value == 0) return FarPtr(DosDataSegment, Offset(0x0200));
  return FarPtr(CurrentProcess(), Offset(0x80));
}

uint16_t Dos::FindFirst(std::string_view Pattern, uint16_t Attributes) {
  ResolvedName R;
  if (uint16_t Code = Resolve(Pattern, R)) return Code;
  if (R.Device || R.Leaf.empty()) return DosError::NoMoreFiles;
  // Volume labels alone: the host drives have none.
  if ((Attributes & 0x3F) == DosAttr::VolumeLabel) return DosError::NoMoreFiles;

  // False also when the stat fails, as for an entry deleted since the listing or a link to
  // nothing; the search then passes over it.
  auto Entry = [&](const std::string& HostName, const std::string& DosName, FoundEntry& E) {
    std::string Path = R.HostDir == "/" ? "/" + HostName : R.HostDir + "/" + HostName;
    struct stat St;
    if (stat(Path.c_str(), &St) != 0) return false;
    E.Name = DosName;
    E.Attributes = HostAttributes(Path, St);
    E.DateTime = PackedDosDateTime(St.st_mtime);
    // A file of 4 GiB or more reports 0xFFFFFFFF instead of its size modulo 4 GiB.
    E.Size = uint32_t(std::min<int64_t>(St.st_size, 0xFFFFFFFF));
    return Eligible(E.Attributes, Attributes);
  };

  std::vector<FoundEntry> Found;
  if (!R.LeafWildcard) {
    std::string Fields, Actual;
    FoundEntry E;
    if (R.LeafExists && FindHostEntry(R.HostDir, R.Leaf, Actual)) {
      // A host name that is not 8.3 is reported as it stands, upper-cased; SetEntry cuts it to the
      // field.
      std::string Name = FieldsOfHostName(Actual, Fields) ? DosNameOfFields(Fields) : Actual;
      for (char& C : Name) C = UpperAscii(C);
      if (Entry(Actual, Name, E)) Found.push_back(E);
    }
  } else {
    std::string Wanted = FieldsOfPattern(R.Leaf);
    std::vector<std::string> Names;
    // A root directory has no dot entries, so they are added just below it; the host's own are
    // skipped in the loop.
    if (!R.Dirs.empty()) Names = {".", ".."};
    if (DIR* D = opendir(R.HostDir.c_str())) {
      while (dirent* De = readdir(D)) {
        std::string_view N = De->d_name;
        if (N != "." && N != "..") Names.emplace_back(N);
      }
      closedir(D);
    }
    std::sort(Names.begin(), Names.end());
    for (const std::string& N : Names) {
      std::string Fields;
      FoundEntry E;
      if (FieldsOfHostName(N, Fields) && FieldsMatch(Wanted, Fields) &&
          Entry(N, DosNameOfFields(Fields), E))
        Found.push_back(E);
    }
  }
  // Leaving before a slot is picked means that a search without matches ends no other search and
  // does not touch the transfer area.
  if (Found.empty()) return DosError::NoMoreFiles;

  // The oldest search gives its slot up; a transfer area that still names it finds nothing.
  uint16_t Slot = 0;
  // Tag 0 marks a slot without a search and is the lowest, so such slots go before any live search
  // is dropped.
  for (uint16_t I = 1; I < Searches_.size(); ++I)
    if (Searches_[I].Tag < Searches_[Slot].Tag) Slot = I;
  Search& S = Searches_[Slot];
  S.Tag = NextSearchTag_++;
  // After a wrap the counter skips 0, which FindNext takes for no search.
  if (NextSearchTag_ == 0) NextSearchTag_ = 1;
  S.Entries = std::move(Found);
  S.Next = 0;
  // The tag and slot lie in the program's memory, and FindNext has nothing else to go by. Several
  // searches can therefore run side by side, each with its own transfer area.
  FindRecord(M_.Mem, TransferArea()).SetSearch(S.Tag, Slot);
  return FillTransferArea(Slot);
}

uint16_t Dos::FindNext() {
  FindRecord Record(M_.Mem, TransferArea());
  uint16_t Slot = Record.SearchSlot();
  // The program can overwrite the record, so the slot is checked for range before it is used as an
  // index, and the tag must match in case the slot has passed to another search.
  if (Slot >= Searches_.size() || Searches_[Slot].Tag == 0 ||
      Searches_[Slot].Tag != Record.SearchTag())
    return DosError::NoMoreFiles;
  return FillTransferArea(Slot);
}

uint16_t Dos::FillTransferArea(uint16_t Slot) {
  Search& S = Searches_[Slot];
  // Running out clears the slot, so further calls stop at the tag test in FindNext and the slot is
  // free for reuse.
  if (S.Next >= S.Entries.size()) {
    S = Search{};
    return DosError::NoMoreFiles;
  }
  const FoundEntry& E = S.Entries[S.Next++];
  FindRecord(M_.Mem, TransferArea()).SetEntry(uint8_t(E.Attributes), E.DateTime, E.Size, E.Name);
  return DosError::None;
}

}  // namespace platform
