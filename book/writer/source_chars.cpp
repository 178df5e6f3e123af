// UTF-8 decoding, glyph codes and the in-line markup of text lines.
#include "book/writer/source_chars.h"

#include <cstdio>

#include "book/writer/book_model.h"
#include "platform/text/cp437.h"

namespace book {

// Converts source text to code page 437 bytes and explains each refusal in a message. DecodeUtf8
// turns the input into code points, and GlyphString or TextLineBytes turns those into codes
// through GlyphCode. TextLineBytes also expands tags in braces and refuses characters whose code
// has a meaning in a text line; LineCodes and MeaningInText decide that for characters and numeric
// tags alike. The functions that return bool give false with Error set, except GlyphCode, which
// leaves the message to its caller.
bool DecodeUtf8(std::string_view Text, std::u32string& Out, std::string& Error) {
  Out.clear();
  size_t I = 0;
  while (I < Text.size()) {
    const auto B = static_cast<unsigned char>(Text[I]);
    if (B < 0x80) {
      Out += char32_t(B);
      ++I;
      continue;
    }
    size_t Extra = 0;
    char32_t Ch = 0;
    // The lead byte gives the number of bytes that follow and the top bits of the character. C3h
    // A9h has one more byte: 03h shifted by six, with 29h added, is E9h.
    if ((B & 0xE0) == 0xC0) {
      Extra = 1;
      Ch = B & 0x1F;
    } else if ((B & 0xF0) == 0xE0) {
      Extra = 2;
      Ch = B & 0x0F;
    } else if ((B & 0xF8) == 0xF0) {
      Extra = 3;
      Ch = B & 0x07;
    } else {
      Error = "the text is not valid UTF-8";
      return false;
    }
    // The last byte of the sequence must lie inside the text, or the loop below would read past
    // its end.
    if (I + Extra >= Text.size()) {
      Error = "the text is not valid UTF-8";
      return false;
    }
    for (size_t K = 1; K <= Extra; ++K) {
      const auto C = static_cast<unsigned char>(Text[I + K]);
      if ((C & 0xC0) != 0x80) {
        Error = "the text is not valid UTF-8";
        return false;
      }
      Ch = (Ch << 6) | (C & 0x3F);
    }
    // The smallest character that needs each length, indexed by Extra. C0h AFh would decode to
    // 2Fh, which is below 80h, so this overlong form is refused along with surrogates and values
    // above 10FFFFh.
    static constexpr char32_t Least[] = {0, 0x80, 0x800, 0x10000};
    if (Ch < Least[Extra] || Ch > 0x10FFFF || (Ch >= 0xD800 && Ch <= 0xDFFF)) {
      Error = "the text is not valid UTF-8";
      return false;
    }
    Out += Ch;
    I += Extra + 1;
  }
  return true;
}

// The code page lookup comes first; only when it fails are the glyphs of codes 1 to 31 searched.
// U+266A, the eighth note, is found there as 0Dh. Code 0 is not tried.
bool GlyphCode(char32_t Ch, uint8_t& Code) {
  if (platform::Cp437FromUnicode(Ch, Code)) return true;
  for (int C = 1; C < 32; ++C) {
    if (platform::Cp437Glyph(uint8_t(C)) == Ch) {
      Code = uint8_t(C);
      return true;
    }
  }
  return false;
}

std::string DescribeChar(char32_t Ch) {
  char Buf[16];
  std::snprintf(Buf, sizeof Buf, "U+%04X", unsigned(Ch));
  std::string S = Buf;
  // Control characters are given by number alone, because printing them could disturb the message.
  if (Ch >= 0x20 && Ch != 0x7F && !(Ch >= 0x80 && Ch < 0xA0)) {
    S += " '";
    platform::AppendUtf8(S, Ch);
    S += "'";
  }
  return S;
}

// Codes that have a meaning in a text line are accepted here; only a character without any code is
// refused. Out then holds the part converted so far.
bool GlyphString(std::u32string_view Text, std::string& Out, std::string& Error) {
  Out.clear();
  for (char32_t Ch : Text) {
    uint8_t Code = 0;
    if (!GlyphCode(Ch, Code)) {
      Error = "the character " + DescribeChar(Ch) + " has no code page 437 form";
      return false;
    }
    Out += char(Code);
  }
  return true;
}

namespace {

// What a code means in a text line, for the codes that cannot stand there as a character.
struct LineCode {
  uint8_t Code;
  const char* Meaning;  // after "which" or the code
  // Also decides the advice in the messages: with a tag they tell what to write, without one they
  // say the code cannot stand in the line.
  const char* Tag;      // nullptr: nothing in a text line writes it
  const char* Effect;   // what the tag writes
};

constexpr LineCode LineCodes[] = {
    {NulMarker, "marks a colour line", nullptr, nullptr},
    {UnderlineOn, "turns underline on in a text line", "u", "underline on"},
    {UnderlineOff, "turns underline off in a text line", "/u", "underline off"},
    {BoldOff, "turns bold off in a text line", "/b", "bold off"},
    {BoldOn, "turns bold on in a text line", "b", "bold on"},
    {TabByte, "is a tab in a text line", "tab", "a tab"},
    {FormFeed, "is a form feed in a text line", "ff", "a form feed"},
    {LineEnd, "ends a line", nullptr, nullptr},
    {ItalicOn, "turns italic on in a text line", "i", "italic on"},
    {ItalicOff, "turns italic off in a text line", "/i", "italic off"},
    {EscMarker, "marks a colour line and begins printer control codes", nullptr, nullptr},
};

// The code here is only a placeholder, since the real one is chosen by the book. MeaningInText
// compares with PageBreakChar instead, and GlyphRefusal knows this entry by its address.
const LineCode PageBreakCode = {0, "is the page break character", "page", "a page break"};

const LineCode* MeaningInText(uint8_t Code, uint8_t PageBreakChar) {
  // The fixed codes are searched first, so a page break character equal to one of them is reported
  // with the fixed meaning. A null result means the code may stand as a character. The pointer
  // refers to static data and stays valid.
  for (const LineCode& C : LineCodes)
    if (C.Code == Code) return &C;
  return Code == PageBreakChar ? &PageBreakCode : nullptr;
}

std::string HexCode(uint8_t Code) {
  char Buf[4];
  std::snprintf(Buf, sizeof Buf, "%02X", Code);
  return Buf;
}

// C.Tag must not be null; the callers test it first or pass PageBreakCode, which has one.
std::string WriteTag(const LineCode& C) {
  return std::string("write {") + C.Tag + "} for " + C.Effect;
}

// Why character Ch, whose code has a meaning in a line, cannot be written as text.
std::string GlyphRefusal(char32_t Ch, uint8_t Code, const LineCode& C) {
  std::string Why = "the character " + DescribeChar(Ch) + " is the code " + HexCode(Code) +
                    "h, which " + C.Meaning + "; ";
  if (&C == &PageBreakCode)
    return Why + WriteTag(C) + ", or choose another page break character with @page-break";
  if (C.Tag) return Why + WriteTag(C) + ", or show the character in a colour row (@cells)";
  return Why + "it can be shown only in a colour row (@cells)";
}

int HexDigit(char32_t C) {
  if (C >= '0' && C <= '9') return int(C - '0');
  if (C >= 'a' && C <= 'f') return int(C - 'a' + 10);
  if (C >= 'A' && C <= 'F') return int(C - 'A' + 10);
  return -1;
}

std::string ToUtf8(std::u32string_view S) {
  std::string Out;
  for (char32_t C : S) platform::AppendUtf8(Out, C);
  return Out;
}

// Name comes without its braces. On success exactly one byte is appended to Out; on failure Out is
// left as it was.
bool Tag(std::u32string_view Name, uint8_t PageBreakChar, std::string& Out, std::string& Error) {
  struct Named {
    std::u32string_view Name;
    uint8_t Code;
  };
  static constexpr Named Tags[] = {
      {U"b", BoldOn},      {U"/b", BoldOff},      {U"i", ItalicOn},  {U"/i", ItalicOff},
      {U"u", UnderlineOn}, {U"/u", UnderlineOff}, {U"ff", FormFeed}, {U"tab", TabByte},
  };
  for (const Named& T : Tags) {
    if (T.Name == Name) {
      Out += char(T.Code);
      return true;
    }
  }
  if (Name == U"page") {
    Out += char(PageBreakChar);
    return true;
  }
  // Exactly two hex digits, in either case: {#41} writes 41h, while {#4} and {#041} are unknown
  // tags.
  if (Name.size() == 3 && Name[0] == '#' && HexDigit(Name[1]) >= 0 && HexDigit(Name[2]) >= 0) {
    const auto Code = uint8_t(HexDigit(Name[1]) * 16 + HexDigit(Name[2]));
    // A code with a meaning is refused in numeric form too, so {#0D} cannot end the line early and
    // a page break has to be written as {page}.
    if (const LineCode* C = MeaningInText(Code, PageBreakChar)) {
      Error = "the code {" + ToUtf8(Name) + "} " + C->Meaning + "; " +
              (C->Tag ? WriteTag(*C) : "it cannot stand in a text line");
      return false;
    }
    Out += char(Code);
    return true;
  }
  Error = "unknown tag {" + ToUtf8(Name) + "}";
  return false;
}

}  // namespace

bool TextLineBytes(std::u32string_view Text, uint8_t PageBreakChar, std::string& Out,
                   std::string& Error) {
  Out.clear();
  for (size_t I = 0; I < Text.size(); ++I) {
    const char32_t Ch = Text[I];
    if (Ch == '{') {
      // Tested before the search for a closing brace, or the second brace would be taken as part
      // of a tag name.
      if (I + 1 < Text.size() && Text[I + 1] == '{') {
        Out += '{';
        ++I;
        continue;
      }
      const size_t Close = Text.find(U'}', I + 1);
      if (Close == std::u32string_view::npos) {
        Error = "a tag opened with { is not closed with } (write {{ for a plain {)";
        return false;
      }
      if (!Tag(Text.substr(I + 1, Close - I - 1), PageBreakChar, Out, Error)) return false;
      I = Close;
      continue;
    }
    // A real tab is the one control character accepted as typed, so it must be handled before the
    // test below.
    if (Ch == '\t') {
      Out += char(TabByte);
      continue;
    }
    if (Ch < 0x20) {
      const auto Code = uint8_t(Ch);
      const LineCode* C = MeaningInText(Code, PageBreakChar);
      Error = "the control character " + DescribeChar(Ch) + " is not text";
      // Three endings for the message: a code without a meaning can be written in numeric form,
      // one with a tag by that tag, and the rest not at all.
      if (!C)
        Error += "; write {#" + HexCode(Code) + "} for the code " + HexCode(Code) + "h";
      else if (C->Tag)
        Error += "; " + WriteTag(*C);
      else
        Error += ", and the code " + HexCode(Code) + "h cannot stand in a text line";
      return false;
    }
    // The glyphs of the control codes stand for their codes too, where a line gives the code
    // no meaning of its own.
    uint8_t Code = 0;
    if (!GlyphCode(Ch, Code)) {
      Error = "the character " + DescribeChar(Ch) + " has no code page 437 form";
      return false;
    }
    // Checked on the code and not on the character, so it catches both a control code's glyph and
    // the page break character. If that is '~', a typed '~' is refused and the message points to
    // {page}.
    if (const LineCode* C = MeaningInText(Code, PageBreakChar)) {
      Error = GlyphRefusal(Ch, Code, *C);
      return false;
    }
    Out += char(Code);
  }
  return true;
}

}  // namespace book
