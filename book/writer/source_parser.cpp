// The book source reader. Settings are read in a first pass, so that the page break character
// and the phrase switch are known wherever they stand; the body is read in a second pass.
#include "book/writer/source_parser.h"

#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "book/writer/source_chars.h"
#include "platform/text/cp437.h"

namespace book {

namespace {

// The text is a view into the caller's source, without its line ending, so the source must outlive
// every SourceLine.
struct SourceLine {
  int Number = 0;
  std::string_view Text;
};

struct Directive {
  std::string_view Name;   // without the "@"
  std::string_view Value;  // verbatim after one blank
};

// Numbers count from 1 and include blank lines, so messages match what an editor shows. A newline
// at the very end starts no further line: "a\n" gives one line, "a\n\nb" gives three.
std::vector<SourceLine> SplitLines(std::string_view Source) {
  // A leading byte order mark would otherwise stand before the first "@" and turn a directive into
  // text.
  if (Source.substr(0, 3) == "\xEF\xBB\xBF") Source.remove_prefix(3);
  std::vector<SourceLine> Lines;
  int Number = 0;
  while (!Source.empty()) {
    const size_t End = Source.find('\n');
    std::string_view Line = Source.substr(0, End);
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    Lines.push_back({++Number, Line});
    if (End == std::string_view::npos) break;
    Source.remove_prefix(End + 1);
  }
  return Lines;
}

// Only an "@" in the first column makes a directive; "@@" is the escape for a text line that
// begins with "@". The name ends at the first blank, not at a tab: "@title My Book" gives "title"
// and "My Book", and a second blank would stay in the value.
std::optional<Directive> AsDirective(std::string_view Line) {
  if (Line.empty() || Line[0] != '@' || Line.substr(0, 2) == "@@") return std::nullopt;
  Directive D;
  const size_t Blank = Line.find(' ');
  D.Name = Line.substr(1, Blank == std::string_view::npos ? std::string_view::npos : Blank - 1);
  if (Blank != std::string_view::npos) D.Value = Line.substr(Blank + 1);
  return D;
}

std::string_view Trim(std::string_view S) {
  while (!S.empty() && (S.front() == ' ' || S.front() == '\t')) S.remove_prefix(1);
  while (!S.empty() && (S.back() == ' ' || S.back() == '\t')) S.remove_suffix(1);
  return S;
}

std::string_view TrimEnd(std::string_view S) {
  while (!S.empty() && (S.back() == ' ' || S.back() == '\t')) S.remove_suffix(1);
  return S;
}

bool ParseDecimal(std::string_view S, unsigned Max, unsigned& Out) {
  S = Trim(S);
  // Five digits at most keep the sum at 99999 or below, so it cannot overflow before the
  // comparison with Max.
  if (S.empty() || S.size() > 5) return false;
  unsigned V = 0;
  for (char C : S) {
    if (C < '0' || C > '9') return false;
    V = V * 10 + unsigned(C - '0');
  }
  if (V > Max) return false;
  Out = V;
  return true;
}

// Takes one or two digits in either case: "F" gives 15, "1F" gives 1 * 16 + 15 = 31. Out is
// untouched on a refusal.
bool ParseHexByte(std::string_view S, uint8_t& Out) {
  S = Trim(S);
  if (S.empty() || S.size() > 2) return false;
  unsigned V = 0;
  for (char C : S) {
    unsigned D;
    if (C >= '0' && C <= '9')
      D = unsigned(C - '0');
    else if (C >= 'a' && C <= 'f')
      D = unsigned(C - 'a' + 10);
    else if (C >= 'A' && C <= 'F')
      D = unsigned(C - 'A' + 10);
    else
      return false;
    V = V * 16 + D;
  }
  Out = uint8_t(V);
  return true;
}

// The words are views into S, so the text behind it must stay alive while they are used.
std::vector<std::string_view> Words(std::string_view S) {
  std::vector<std::string_view> Out;
  S = Trim(S);
  while (!S.empty()) {
    size_t End = S.find_first_of(" \t");
    Out.push_back(S.substr(0, End));
    if (End == std::string_view::npos) break;
    S = Trim(S.substr(End));
  }
  return Out;
}

// Reads one source only: the settings seen, the legend and the section counts are never reset. It
// keeps references to the caller's book and error string.
class Reader {
 public:
  Reader(std::string_view FileName, BookSource& Book, std::string& Error)
      : FileName_(FileName), Book_(Book), Error_(Error) {}

  bool Read(std::string_view Source) {
    const std::vector<SourceLine> Lines = SplitLines(Source);
    Book_.LastSourceLine = Lines.empty() ? 1 : Lines.back().Number;
    for (const SourceLine& L : Lines) {
      Line_ = L.Number;
      // The first pass looks at setting lines alone; every other line, even a wrong one, waits for
      // the second pass. An error in a late setting is therefore reported before one in an earlier
      // body line.
      if (auto D = AsDirective(L.Text); D && IsSetting(D->Name) && !Setting(*D)) return false;
    }
    if (!CheckPageBreak()) return false;
    for (const SourceLine& L : Lines) {
      Line_ = L.Number;
      if (!BodyLine(L.Text)) return false;
    }
    Line_ = Book_.LastSourceLine;
    // Fail returns false in every case, so the condition holds whenever cells are pending; calling
    // it here just sets the message. The last line has no successor in which BodyLine could notice
    // the lone @cells row.
    if (PendingCells_ && !Fail(PendingCellsLine_, "a @cells row needs a @paint row after it"))
      return false;
    return Finish();
  }

 private:
  // Returns false so that a caller can refuse with "return Fail(...)". The form with a line number
  // serves faults noticed later than the line that caused them.
  bool Fail(int Line, const std::string& Message) {
    Error_ = std::string(FileName_) + ":" + std::to_string(Line) + ": " + Message;
    return false;
  }
  bool Fail(const std::string& Message) { return Fail(Line_, Message); }

  // A name added here also needs its own branch in Setting, whose last statement reads whatever is
  // left as a page break. BodyLine uses the same list to skip settings in the second pass.
  static bool IsSetting(std::string_view Name) {
    static constexpr std::string_view Names[] = {
        "title",   "scheme", "custom-colours", "menu-colour", "menu-highlight", "menu-style",
        "heading", "info",   "margin",         "page-break",  "phrases"};
    for (auto N : Names)
      if (N == Name) return true;
    return false;
  }

  bool Once(std::string_view Name) {
    // A failed emplace leaves the stored entry alone, so the map still holds the line of the first
    // use for the message.
    if (!Seen_.emplace(std::string(Name), Line_).second)
      return Fail("@" + std::string(Name) + " is given twice (first on line " +
                  std::to_string(Seen_[std::string(Name)]) + ")");
    return true;
  }

  bool HeaderString(std::string_view Value, size_t Capacity, const char* What, std::string& Out) {
    std::u32string Chars;
    std::string Why;
    if (!DecodeUtf8(Value, Chars, Why) || !GlyphString(Chars, Out, Why)) return Fail(Why);
    // The length is measured after conversion, in one-byte glyph codes: "é" is two bytes in the
    // source but counts as one character here.
    if (Out.size() > Capacity)
      return Fail(std::string(What) + " has " + std::to_string(Out.size()) +
                  " characters; it holds at most " + std::to_string(Capacity));
    return true;
  }

  // Max must not pass 255, or the narrowing to a byte would lose the upper bits.
  bool Byte(std::string_view Value, unsigned Max, const char* What, uint8_t& Out) {
    unsigned V = 0;
    if (!ParseDecimal(Value, Max, V))
      return Fail(std::string(What) + " must be a number from 0 to " + std::to_string(Max));
    Out = uint8_t(V);
    return true;
  }

  bool Attr(std::string_view Value, const char* What, uint8_t& Out) {
    if (!ParseHexByte(Value, Out))
      return Fail(std::string(What) + " must be an attribute in hexadecimal, 00 to FF");
    return true;
  }

  bool Setting(const Directive& D) {
    const std::string_view N = D.Name;
    if (N == "heading") {
      // Headings and Info lines may repeat up to their slots, so both are handled before Once. The
      // limits are also spelled out in the messages and have to change with the constants.
      if (Book_.Headings.size() == manuscript::MenuHeadingSlots)
        return Fail("a menu has at most 3 headings");
      std::string S;
      if (!HeaderString(D.Value, manuscript::MenuHeadingCapacity, "a heading", S)) return false;
      Book_.Headings.push_back(S);
      return true;
    }
    if (N == "info") {
      if (Book_.InfoLines.size() == manuscript::InfoLineSlots)
        return Fail("a book has at most 10 Info lines");
      std::string S;
      if (!HeaderString(D.Value, manuscript::InfoLineCapacity, "an Info line", S)) return false;
      Book_.InfoLines.push_back(S);
      return true;
    }
    if (!Once(N)) return false;
    if (N == "title")
      return HeaderString(D.Value, manuscript::TitleCapacity, "the title", Book_.Title);
    if (N == "scheme") return Byte(D.Value, 18, "the colour scheme", Book_.SchemeNumber);
    if (N == "menu-style") return Byte(D.Value, 255, "the menu style", Book_.MenuStyle);
    if (N == "margin") return Byte(D.Value, 255, "the left margin", Book_.LeftMargin);
    if (N == "menu-colour") return Attr(D.Value, "the menu colour", Book_.MenuColour);
    if (N == "menu-highlight") return Attr(D.Value, "the menu highlight", Book_.MenuHighlight);
    if (N == "custom-colours") {
      const auto W = Words(D.Value);
      if (W.size() != 5)
        return Fail("@custom-colours takes five attributes: bar, text, bold, italic, underline");
      for (size_t I = 0; I < 5; ++I)
        if (!Attr(W[I], "a custom colour", Book_.CustomColours[I])) return false;
      return true;
    }
    if (N == "phrases") {
      const auto V = Trim(D.Value);
      if (V != "on" && V != "off") return Fail("@phrases is on or off");
      Book_.PhrasesOn = V == "on";
      return true;
    }
    return PageBreak(D.Value);
  }

  // Takes either a "#" with a hexadecimal code or a single character: "#14" gives 20. A lone "#"
  // is one byte long, so it fails the test for a code and is taken as the character itself.
  bool PageBreak(std::string_view Value) {
    Value = Trim(Value);
    uint8_t Code = 0;
    std::u32string Chars;
    std::string Why;
    const bool ByCode = Value.size() == 3 && Value[0] == '#' && ParseHexByte(Value.substr(1), Code);
    const bool ByGlyph =
        !ByCode && DecodeUtf8(Value, Chars, Why) && Chars.size() == 1 && GlyphCode(Chars[0], Code);
    if (!ByCode && !ByGlyph) return Fail("@page-break takes one character or a code such as #14");
    // Kept because CheckPageBreak runs after the whole first pass, when Line_ has moved on.
    PageBreakLine_ = Line_;
    Book_.PageBreakChar = Code;
    return true;
  }

  bool BodyLine(std::string_view Text) {
    const auto D = AsDirective(Text);
    // Between a @cells row and its @paint row only directives whose name starts with "#" may
    // stand; even a blank line or a setting is refused. The message points at the @cells row, not
    // at the line that came between.
    if (PendingCells_ && !(D && (D->Name == "paint" || D->Name.substr(0, 1) == "#")))
      return Fail(PendingCellsLine_, "a @cells row needs a @paint row after it");
    if (!D) {
      if (Book_.HasMenuScreen) {
        // Blank lines are ignored after @menu-screen, whereas before it each one becomes a text
        // line of the book.
        if (Trim(Text).empty()) return true;
        return Fail("only colour rows may follow @menu-screen");
      }
      // Drops one "@" of the escape: "@@home" is stored as "@home".
      if (Text.substr(0, 2) == "@@") Text.remove_prefix(1);
      return AddText(Text, false);
    }
    const std::string_view N = D->Name;
    if (N.substr(0, 1) == "#" || IsSetting(N)) return true;
    // The colour directives come before the @menu-screen test below because rows of cells and
    // paint, and legends, are allowed on both sides of it. Plain makes its own refusal.
    if (N == "legend") return Legend(D->Value);
    if (N == "cells") return Cells(D->Value);
    if (N == "paint") return Paint(D->Value);
    if (N == "plain") return Plain(D->Value);
    // A second @menu-screen is let through here so that it gets the message about being given
    // twice.
    if (Book_.HasMenuScreen && N != "menu-screen")
      return Fail("only colour rows may follow @menu-screen");
    if (N == "literal") {
      if (!Book_.PhrasesOn) return Fail("a literal line needs @phrases on");
      return AddText(D->Value, true);
    }
    if (N == "section") return Section(D->Value);
    if (N == "menu-screen") {
      if (Book_.HasMenuScreen) return Fail("@menu-screen is given twice");
      if (!Trim(D->Value).empty()) return Fail("@menu-screen takes no value");
      Book_.HasMenuScreen = true;
      Book_.MenuScreenSourceLine = Line_;
      return true;
    }
    return Fail("unknown directive @" + std::string(N));
  }

  // Needs the final page break character, since TextLineBytes refuses text that collides with it;
  // this is why the settings must be complete before any body line is converted.
  bool AddText(std::string_view Text, bool Literal) {
    std::u32string Chars;
    std::string Why;
    BookLine L;
    L.SourceLine = Line_;
    L.ForceLiteral = Literal;
    if (!DecodeUtf8(Text, Chars, Why) || !TextLineBytes(Chars, Book_.PageBreakChar, L.Text, Why))
      return Fail(Why);
    Book_.Lines.push_back(std::move(L));
    return true;
  }

  bool Section(std::string_view Value) {
    BookSection S;
    S.SourceLine = Line_;
    // Only trailing blanks are cut, so leading ones stay in the menu entry. A value of nothing but
    // blanks becomes an empty name, which makes the section unlisted.
    if (!HeaderString(TrimEnd(Value), manuscript::MenuEntryCapacity, "a menu entry", S.Name))
      return false;
    S.Listed = !S.Name.empty();
    // Lines count from 1, and the section starts at the next line to be added: after 12 stored
    // lines it is 13. Two @section lines in a row share the same first line.
    S.FirstLine = Book_.Lines.size() + 1;
    if (Book_.Sections.size() == manuscript::SectionSlots)
      return Fail("a book has at most 140 sections");
    if (S.Listed) {
      // Sections with an entry must form an unbroken run at the front, so one unlisted section
      // bars every listed one after it.
      if (Unlisted_)
        return Fail("a section with a menu entry must come before every section without one");
      if (++Listed_ > manuscript::MenuEntrySlots)
        return Fail(
            "a menu has at most 56 entries; name the sections by groups of chapters instead "
            "(such as \"Chapters 1 to 10\"): a section without an entry would show the last "
            "entry's name on the title bar");
    } else {
      Unlisted_ = true;
    }
    Book_.Sections.push_back(std::move(S));
    return true;
  }

  // Works on code points, so the letter may be any character but a blank or tab, even one outside
  // ASCII.
  bool Legend(std::string_view Value) {
    std::u32string Chars;
    std::string Why;
    if (!DecodeUtf8(Value, Chars, Why)) return Fail(Why);
    uint8_t Attr = 0;
    if (Chars.size() < 3 || Chars[0] == ' ' || Chars[0] == '\t' || Chars[1] != ' ')
      return Fail("@legend takes a letter and an attribute, as in \"@legend w 1F\"");
    std::string Rest;
    // A character outside ASCII becomes "?", which is no hexadecimal digit, so the parse refuses
    // it. Cutting it to a byte could forge a digit: U+0141 would turn into 41h, the letter "A".
    for (char32_t C : Chars.substr(2)) Rest += C < 0x80 ? char(C) : '?';
    const auto W = Words(Rest);
    if (W.empty() || !ParseHexByte(W[0], Attr))
      return Fail("@legend takes a letter and an attribute, as in \"@legend w 1F\"");
    // A repeated letter takes the new attribute for later rows; rows already painted hold their
    // own copy of the old one.
    Legend_[Chars[0]] = Attr;
    return true;
  }

  // The bars keep blanks at either end of a row visible and intact. Bars further inside are
  // ordinary characters, "||" is a row of no cells, and a single "|" is refused.
  bool Row(std::string_view Value, std::u32string& Chars) {
    Value = Trim(Value);
    std::string Why;
    if (Value.size() < 2 || Value.front() != '|' || Value.back() != '|')
      return Fail("a colour row is written between two bars, as in |text|");
    if (!DecodeUtf8(Value.substr(1, Value.size() - 2), Chars, Why)) return Fail(Why);
    return true;
  }

  // Fills in the characters alone; the attributes keep their defaults until Paint sets them, and
  // for a Plain row they stay so.
  bool CellChars(const std::u32string& Chars, std::vector<ColourCell>& Cells) {
    Cells.clear();
    for (char32_t C : Chars) {
      ColourCell Cell;
      if (!GlyphCode(C, Cell.Char))
        return Fail("the character " + DescribeChar(C) + " has no code page 437 form");
      Cells.push_back(Cell);
    }
    return true;
  }

  bool Cells(std::string_view Value) {
    std::u32string Chars;
    if (!Row(Value, Chars)) return false;
    // The optional is engaged even for a row of no cells, so "pending" is never confused with
    // "empty".
    PendingCells_.emplace();
    PendingCellsLine_ = Line_;
    return CellChars(Chars, *PendingCells_);
  }

  // Joins the pending cells with one letter per cell: cells |Hi| and paint |wy| give "H" the
  // attribute of w and "i" that of y. Both rows are counted in characters, not bytes.
  bool Paint(std::string_view Value) {
    if (!PendingCells_) return Fail("a @paint row must follow a @cells row");
    std::u32string Letters;
    if (!Row(Value, Letters)) return false;
    std::vector<ColourCell> Cells = std::move(*PendingCells_);
    // Moving the vector out leaves the optional engaged, so without this reset the next line would
    // be refused as following a lone @cells row.
    PendingCells_.reset();
    if (Letters.size() != Cells.size())
      return Fail("the @paint row has " + std::to_string(Letters.size()) + " letters for " +
                  std::to_string(Cells.size()) + " cells");
    for (size_t I = 0; I < Letters.size(); ++I) {
      const auto It = Legend_.find(Letters[I]);
      if (It == Legend_.end())
        return Fail("the paint letter " + DescribeChar(Letters[I]) + " in column " +
                    std::to_string(I + 1) + " has no @legend");
      Cells[I].Attr = It->second;
    }
    BookLine L;
    // The finished line carries the place of its @cells row, the first of the two.
    L.SourceLine = PendingCellsLine_;
    L.Kind = LineKind::EscColour;
    L.Cells = std::move(Cells);
    // The same pair of rows lands in the menu screen or in the body, depending on whether
    // @menu-screen has been read. Only menu screen rows have their width checked here.
    if (Book_.HasMenuScreen) {
      if (L.Cells.size() != MenuScreenColumns)
        return Fail(PendingCellsLine_, "a menu screen row has " + std::to_string(L.Cells.size()) +
                                           " cells; it needs 80");
      if (Book_.MenuScreen.size() == MaxMenuScreenRows)
        return Fail(PendingCellsLine_, "a menu screen has at most 50 rows");
      Book_.MenuScreen.push_back(std::move(L));
    } else {
      Book_.Lines.push_back(std::move(L));
    }
    return true;
  }

  bool Plain(std::string_view Value) {
    if (Book_.HasMenuScreen) return Fail("a menu screen row needs its @cells and @paint rows");
    std::u32string Chars;
    BookLine L;
    L.SourceLine = Line_;
    L.Kind = LineKind::NulColour;
    if (!Row(Value, Chars) || !CellChars(Chars, L.Cells)) return false;
    Book_.Lines.push_back(std::move(L));
    return true;
  }

  // Runs between the passes: whether a phrase code collides depends on @phrases, which may stand
  // after @page-break, and the body must not be converted with a refused character.
  bool CheckPageBreak() {
    const uint8_t C = Book_.PageBreakChar;
    if (C == 0x00 || C == LiteralMarker || C == LineEnd || C == EscMarker || C == TabByte ||
        C == FormFeed || IsAttributeCode(C) || (Book_.PhrasesOn && IsPhraseCode(C)))
      return Fail(PageBreakLine_,
                  "the page break character collides with a code of the line format");
    if (PrintedAsLineDrawing(C)) {
      // Two digits, the "h" and the terminator need four bytes, as in "14h".
      char Code[8];
      std::snprintf(Code, sizeof Code, "%02Xh", C);
      std::string Glyph;
      platform::AppendUtf8(Glyph, platform::Cp437Glyph(C));
      return Fail(PageBreakLine_, "the page break character " + std::string(Code) + " '" + Glyph +
                                      "' is a line drawing character, which printing prints "
                                      "before it looks for a page break, so it would never "
                                      "break a page");
    }
    return true;
  }

  bool Finish() {
    if (Book_.HasMenuScreen && Book_.MenuScreen.empty())
      return Fail(Book_.MenuScreenSourceLine, "the menu screen has no rows");
    return true;
  }

  std::string_view FileName_;
  BookSource& Book_;
  std::string& Error_;
  int Line_ = 0;
  std::map<std::string, int> Seen_;
  std::map<char32_t, uint8_t> Legend_;
  // Holds a value from a @cells row until its @paint row takes it.
  std::optional<std::vector<ColourCell>> PendingCells_;
  int PendingCellsLine_ = 0;
  int PageBreakLine_ = 0;
  size_t Listed_ = 0;
  bool Unlisted_ = false;
};

}  // namespace

bool ParseBookSource(std::string_view Source, std::string_view FileName, BookSource& Book,
                     std::string& Error) {
  // Starts from the defaults, so nothing of an earlier book survives and a setting left out of the
  // source keeps its default value.
  Book = BookSource();
  return Reader(FileName, Book, Error).Read(Source);
}

}  // namespace book
