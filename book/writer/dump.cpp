// The dump: a bound image read back as book source. Every read is bounded by the image, so a
// damaged or foreign image gives comments where it makes no sense, never a fault.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>

#include "book/bound_book.h"
#include "book/writer/bind.h"
#include "book/writer/book_model.h"
#include "platform/text/cp437.h"

namespace book {

namespace {

// Turns a bound image and its phrase table into source text made of @ directives, text lines and
// @# comments. DumpBoundBook checks the image size and hands Dumper an ImageView; the view does
// the raw reads, while Dumper holds the limits and the output. Dumper's constructor clamps the
// line counts taken from the image, and Layout, Settings and Body then append to one string in
// that order. A line of the book is fetched up to its CR and goes to ColourLine or TextLine
// according to its first byte.
std::string Hex(uint8_t V) {
  char Buf[4];
  std::snprintf(Buf, sizeof Buf, "%02X", unsigned(V));
  return Buf;
}

std::string Glyphs(std::string_view Codes) {
  return platform::Cp437ToUtf8(Codes);
}

// Holds references to both vectors, so they must outlive the view. Byte and Word do no range check
// of their own: they rely on the size test in DumpBoundBook and on indices that Dumper has
// clamped.
class ImageView {
 public:
  ImageView(const std::vector<uint8_t>& Image, const std::vector<uint8_t>& Table)
      : Image_(Image), Table_(Table) {}

  uint8_t Byte(size_t At) const { return Image_[At]; }
  // Low byte first: the bytes 34h 12h read as 1234h.
  size_t Word(size_t At) const { return size_t(Image_[At]) | size_t(Image_[At + 1]) << 8; }
  std::string String(size_t At, size_t Capacity) const {
    // The length byte comes from the image, so it is cut to the slot; a length of 200 in a
    // 30-character slot yields 30 characters, not the fields that follow.
    const size_t N = std::min<size_t>(Image_[At], Capacity);
    return std::string(Image_.begin() + std::ptrdiff_t(At + 1),
                       Image_.begin() + std::ptrdiff_t(At + 1 + N));
  }
  // Code must be FirstPhraseCode or higher, or the subtraction goes negative and the slot index is
  // wrong. A table of the wrong size makes every phrase empty, so phrase codes then expand to
  // nothing.
  std::string Phrase(uint8_t Code) const {
    const size_t At = size_t(Code - FirstPhraseCode) * PhraseSlotBytes;
    if (Table_.size() != PhraseTableBytes) return {};
    const size_t N = std::min<size_t>(Table_[At], 6);
    return std::string(Table_.begin() + std::ptrdiff_t(At + 1),
                       Table_.begin() + std::ptrdiff_t(At + 1 + N));
  }
  size_t BankOf(size_t Line) const {
    for (size_t K = 1; K < manuscript::BankCount; ++K)
      if (Line <= Word(manuscript::BankLastLine(K))) return K;
    return manuscript::BankCount;
  }
  // The bytes of a line up to its CR; false when no CR stands inside its bank.
  bool Line(size_t L, std::string& Out) const {
    const size_t Bank = BankOf(L);
    const size_t Start = manuscript::BankStart(Bank);
    const size_t End = Start + manuscript::TextBankBytes;
    Out.clear();
    // The stored offset counts from the start of the bank, not of the image. An offset past the
    // bank's end skips the loop, which gives false with Out empty; a line without a CR gives false
    // with the bytes up to the bank's end.
    for (size_t At = Start + Word(manuscript::LineOffset(L)); At < End; ++At) {
      if (Image_[At] == LineEnd) return true;
      Out += char(Image_[At]);
    }
    return false;
  }

 private:
  const std::vector<uint8_t>& Image_;
  const std::vector<uint8_t>& Table_;
};

class Dumper {
 public:
  Dumper(const ImageView& V) : V_(V) {
    PhrasesOn_ = V.Byte(manuscript::PhrasesOn) != 0;
    PageBreak_ = V.Byte(manuscript::PageBreakChar);
    // Both counts are cut to MaxLines because they drive loops that index the line offset table; a
    // larger value would read other header fields as offsets.
    LineCount_ = std::min<size_t>(V.Word(manuscript::LineCount), manuscript::MaxLines);
    Stored_ = std::min<size_t>(V.Word(manuscript::StoredLineCount), manuscript::MaxLines);
    MenuLines_ = V.Byte(manuscript::MenuIsScreen) ? V.Byte(manuscript::MenuScreenLines) : 0;
    // Menu screen lines are numbered straight after the viewable ones, so they may use only what
    // LineCount_ leaves of MaxLines. LineCount_ must be clamped first, or this subtraction could
    // wrap.
    MenuLines_ = std::min(MenuLines_, manuscript::MaxLines - LineCount_);
  }

  std::string Run() {
    Layout();
    Settings();
    Body();
    return Out_;
  }

 private:
  void Comment(const std::string& S) { Out_ += "@# " + S + "\n"; }

  void Layout() {
    Comment("Bound book: " + std::to_string(LineCount_) + " viewable lines, " +
            std::to_string(MenuLines_) + " menu screen lines, " + std::to_string(Stored_) +
            " stored.");
    size_t First = 1;
    for (size_t K = 1; K <= manuscript::BankCount; ++K) {
      size_t Last = K < manuscript::BankCount ? V_.Word(manuscript::BankLastLine(K)) : Stored_;
      // The last bank ends at the stored count, and the other banks are cut to it. Once the lines
      // run out, a bank's last line falls below First: with 100 lines in two banks, bank 3 has
      // Last 100 and First 101, and is reported unused.
      Last = std::min(Last, Stored_);
      if (Last < First) {
        Comment("Bank " + std::to_string(K) + ": unused.");
        continue;
      }
      std::string Bytes;
      const bool Whole = V_.Line(Last, Bytes);
      // The fill of a bank is the offset of its last line plus that line's bytes and CR. A last
      // line at offset 500 with 20 bytes gives 521; without a CR nothing is added for it.
      const size_t End = V_.Word(manuscript::LineOffset(Last)) + Bytes.size() + (Whole ? 1 : 0);
      Comment("Bank " + std::to_string(K) + ": lines " + std::to_string(First) + " to " +
              std::to_string(Last) + ", " + std::to_string(End) + " of 64512 bytes.");
      First = Last + 1;
    }
    if (!PhrasesOn_) return;
    // The slots are gathered apart because the line with their total has to come before them.
    std::string Slots;
    size_t Used = 0;
    for (int C = FirstPhraseCode; C <= LastPhraseCode; ++C) {
      const std::string P = V_.Phrase(uint8_t(C));
      if (P.empty()) continue;
      ++Used;
      Slots += "@#   " + std::to_string(C) + " |" + Glyphs(P) + "|\n";
    }
    Comment("Phrases: " + std::to_string(Used) + " of 128 slots.");
    Out_ += Slots;
  }

  void Settings() {
    Out_ += Value("@title", V_.String(manuscript::Title, manuscript::TitleCapacity));
    Out_ += "@scheme " + std::to_string(V_.Byte(manuscript::SchemeNumber)) + "\n";
    Out_ += "@custom-colours";
    for (size_t I = 0; I < manuscript::CustomColourCount; ++I)
      Out_ += " " + Hex(V_.Byte(manuscript::CustomColours + I));
    Out_ += "\n@menu-colour " + Hex(V_.Byte(manuscript::MenuColour)) + "\n";
    Out_ += "@menu-highlight " + Hex(V_.Byte(manuscript::MenuHighlight)) + "\n";
    Out_ += "@menu-style " + std::to_string(V_.Byte(manuscript::MenuStyle)) + "\n";
    Out_ += "@margin " + std::to_string(V_.Byte(manuscript::LeftMargin)) + "\n";
    Out_ += "@page-break #" + Hex(PageBreak_) + "\n";
    Out_ += std::string("@phrases ") + (PhrasesOn_ ? "on" : "off") + "\n";
    // Counts are cut to the number of slots, so a damaged count byte cannot run the loop into the
    // fields behind the array.
    const size_t Headings =
        std::min<size_t>(V_.Byte(manuscript::MenuHeadingCount), manuscript::MenuHeadingSlots);
    for (size_t I = 1; I <= Headings; ++I)
      Out_ +=
          Value("@heading", V_.String(manuscript::MenuHeading(I), manuscript::MenuHeadingCapacity));
    const size_t Info =
        std::min<size_t>(V_.Byte(manuscript::InfoLineCount), manuscript::InfoLineSlots);
    for (size_t I = 1; I <= Info; ++I)
      Out_ += Value("@info", V_.String(manuscript::InfoLine(I), manuscript::InfoLineCapacity));
  }

  // An empty value leaves the bare directive, without a trailing space.
  static std::string Value(const std::string& Name, const std::string& Codes) {
    return Codes.empty() ? Name + "\n" : Name + " " + Glyphs(Codes) + "\n";
  }

  void Body() {
    const size_t Sections =
        std::min<size_t>(V_.Byte(manuscript::SectionCount), manuscript::SectionSlots);
    const size_t Entries =
        std::min<size_t>(V_.Byte(manuscript::MenuEntryCount), manuscript::MenuEntrySlots);
    // Sections are sorted by start line so that each can be announced just before its line.
    // Several may share a line; a multimap keeps those in the order of insertion, which is their
    // section number.
    std::multimap<size_t, size_t> Starts;  // line → section
    for (size_t I = 1; I <= Sections; ++I) Starts.emplace(V_.Word(manuscript::SectionStart(I)), I);
    for (size_t L = 1; L <= LineCount_; ++L) {
      auto [From, To] = Starts.equal_range(L);
      for (auto It = From; It != To; ++It) {
        const size_t I = It->second;
        Comment("Section " + std::to_string(I) + " starts at line " + std::to_string(L) + ".");
        Out_ += I <= Entries ? Value("@section", V_.String(manuscript::MenuEntry(I),
                                                           manuscript::MenuEntryCapacity))
                             : "@section\n";
      }
      OneLine(L, false);
    }
    // The loop above meets only the starts from 1 to LineCount_, so the others are reported here
    // instead of being dropped silently.
    for (const auto& [Line, I] : Starts)
      if (Line < 1 || Line > LineCount_)
        Comment("Section " + std::to_string(I) + " starts at line " + std::to_string(Line) +
                ", outside the book.");
    if (Entries > Sections) Comment("The menu has more entries than the book has sections.");
    if (MenuLines_ > 0) {
      Out_ += "@menu-screen\n";
      for (size_t L = LineCount_ + 1; L <= LineCount_ + MenuLines_; ++L) OneLine(L, true);
    }
    for (size_t L = LineCount_ + MenuLines_ + 1; L <= Stored_; ++L)
      Comment("Line " + std::to_string(L) + " is stored beyond the book.");
  }

  void OneLine(size_t L, bool InMenuScreen) {
    std::string Bytes;
    if (!V_.Line(L, Bytes)) {
      Comment("Line " + std::to_string(L) + " has no CR inside its bank.");
      return;
    }
    // An empty line has no first byte to test; LineEnd stands in for it and sends the line to
    // TextLine.
    const uint8_t First = Bytes.empty() ? LineEnd : uint8_t(Bytes[0]);
    if (First == EscMarker || First == NulMarker) {
      ColourLine(L, Bytes);
    } else if (InMenuScreen) {
      Comment("Menu screen line " + std::to_string(L) + " is not a colour line.");
    } else {
      TextLine(Bytes);
    }
  }

  void SourceChar(uint8_t B, std::string& S) const {
    switch (B) {
      case BoldOn:
        S += "{b}";
        return;
      case BoldOff:
        S += "{/b}";
        return;
      case ItalicOn:
        S += "{i}";
        return;
      case ItalicOff:
        S += "{/i}";
        return;
      case UnderlineOn:
        S += "{u}";
        return;
      case UnderlineOff:
        S += "{/u}";
        return;
      case TabByte:
        S += "{tab}";
        return;
      default:
        break;
    }
    // The order of the tests matters. The page break character is chosen by the book, so it is
    // tested before the brace and the printable range: if it is '~', a '~' comes out as {page} and
    // not as text. The codes in the switch still keep their own tags.
    if (B == PageBreak_) {
      S += "{page}";
    } else if (B == FormFeed) {
      // An opening brace starts a tag in the source, so a plain one is doubled.
      S += "{ff}";
    } else if (B == '{') {
      // FFh is left out because its code page 437 glyph is a no-break space, which looks like a
      // plain space in the source; it is written {#FF}.
      S += "{{";
    } else if (B >= 0x20 && B < 0xFF) {
      platform::AppendUtf8(S, platform::Cp437Glyph(B));
    } else {
      S += "{#" + Hex(B) + "}";
    }
  }

  void TextLine(std::string_view Bytes) {
    // The marker means something only while phrases are on; it says that the bytes after it are
    // not phrase codes. With phrases off, the same byte is an ordinary character.
    const bool Literal = PhrasesOn_ && !Bytes.empty() && uint8_t(Bytes[0]) == LiteralMarker;
    if (Literal) Bytes.remove_prefix(1);
    std::string S;
    // Implied tells whether the remaining bytes would need the marker anyway, because they begin
    // with the marker byte or hold a phrase code. It is tested after the marker is removed, so it
    // looks at the text itself.
    bool Implied = !Bytes.empty() && uint8_t(Bytes[0]) == LiteralMarker;
    for (char C : Bytes) {
      const auto B = uint8_t(C);
      if (PhrasesOn_ && !Literal && IsPhraseCode(B)) {
        for (char P : V_.Phrase(B)) SourceChar(uint8_t(P), S);
      } else {
        SourceChar(B, S);
      }
      Implied = Implied || IsPhraseCode(B);
    }
    // The directive is written only where the text does not show the need for the marker, so that
    // the difference is not lost.
    if (Literal && !Implied) {
      Out_ += "@literal " + S + "\n";
    } else {
      // A text line that begins with @ gets a second one, to tell it from a directive.
      Out_ += (S.substr(0, 1) == "@" ? "@" : "") + S + "\n";
    }
  }

  // One value of a run, plain or escaped; false when the line ends inside it.
  static bool RunValue(std::string_view Bytes, size_t& At, uint8_t& V) {
    // At moves past the value only on success. A 00h that is not followed by another 00h is a
    // plain zero, also at the very end of the line.
    if (At >= Bytes.size()) return false;
    if (Bytes[At] == 0 && At + 1 < Bytes.size() && Bytes[At + 1] == 0) {
      if (At + 2 >= Bytes.size()) return false;
      static constexpr uint8_t Escaped[] = {0x09, 0x0A, 0x0D, 0x1A, 0x1B};
      const char D = Bytes[At + 2];
      // The digit is a character and picks the value by position: 00h 00h '3' gives 0Dh. Any digit
      // outside '1' to '5' gives 0.
      V = D >= '1' && D <= '5' ? Escaped[D - '1'] : 0;
      At += 3;
      return true;
    }
    V = uint8_t(Bytes[At++]);
    return true;
  }

  // One symbol per attribute for the whole dump, given out in order of first use. The legend line
  // is written at that first use, so a caller must ask for its symbols before it writes the row
  // that uses them.
  std::string Symbol(uint8_t Attr) {
    if (const auto It = Symbols_.find(Attr); It != Symbols_.end()) return It->second;
    static constexpr std::string_view Letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string S;
    // The count before insertion is the index of the new symbol: the first attribute gets 'a', the
    // 62nd '9', and the 63rd, with N at 62, goes on at U+00C0.
    const size_t N = Symbols_.size();
    if (N < Letters.size())
      S = Letters[N];
    else
      platform::AppendUtf8(S, char32_t(0xC0 + N - Letters.size()));
    Out_ += "@legend " + S + " " + Hex(Attr) + "\n";
    return Symbols_[Attr] = S;
  }

  void ColourLine(size_t L, std::string_view Bytes) {
    const bool WithAttr = uint8_t(Bytes[0]) == EscMarker;
    std::string Cells;
    std::vector<uint8_t> Attrs;
    size_t At = 1;
    while (At < Bytes.size()) {
      uint8_t A = 0, C = 0, N = 0;
      // The order is fixed: attribute, character, count. Without attributes in the line, the first
      // read is skipped and A stays 0. A run cut short ends the loop, but the cells of the runs
      // before it are still written.
      if ((WithAttr && !RunValue(Bytes, At, A)) || !RunValue(Bytes, At, C) ||
          !RunValue(Bytes, At, N)) {
        Comment("Line " + std::to_string(L) + " ends inside a colour run.");
        break;
      }
      Cells.append(N, char(C));
      // Attrs grows in step with Cells, one attribute for each cell, so the paint row has as many
      // symbols as the cell row has characters. A count of 0 adds to neither.
      Attrs.insert(Attrs.end(), N, A);
    }
    if (!WithAttr) {
      Out_ += "@plain |" + Glyphs(Cells) + "|\n";
      return;
    }
    std::string Paint;
    // Done before @cells is written, since Symbol may put @legend lines into the output.
    for (uint8_t A : Attrs) Paint += Symbol(A);
    Out_ += "@cells |" + Glyphs(Cells) + "|\n";
    Out_ += "@paint |" + Paint + "|\n";
  }

  const ImageView& V_;
  bool PhrasesOn_ = false;
  uint8_t PageBreak_ = 0;
  size_t LineCount_ = 0;
  size_t Stored_ = 0;
  size_t MenuLines_ = 0;
  std::string Out_;
  // Attribute to symbol, kept across lines; its size also numbers the next symbol.
  std::map<uint8_t, std::string> Symbols_;
};

}  // namespace

std::string DumpBoundBook(const std::vector<uint8_t>& Image,
                          const std::vector<uint8_t>& PhraseTable) {
  // Every fixed offset used by the view depends on this exact size, so any other size is answered
  // with one comment before a read is made.
  if (Image.size() != manuscript::ImageBytes)
    return "@# Not a bound book: " + std::to_string(Image.size()) + " bytes where an image has " +
           std::to_string(manuscript::ImageBytes) + ".\n";
  // The view is a temporary that Dumper holds by reference. It lives until the end of this
  // statement, so Run must be called within it.
  return Dumper(ImageView(Image, PhraseTable)).Run();
}

}  // namespace book
