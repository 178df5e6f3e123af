// UTF-8 decoding, glyph codes and the in-line markup of text lines.
#include "book/writer/source_chars.h"

#include <cstdio>

#include "book/writer/book_model.h"
#include "platform/text/cp437.h"

namespace book {

// Turns UTF-8 source text into code points, and code points into code page 437 bytes. Header
// strings and colour cells go through GlyphCode, which also accepts the pictures of control codes,
// while TextLineBytes takes stricter characters and expands tags. The functions that fill Out as a
// string clear it first and stop at the first refusal, so after false it may hold part of a
// result.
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
    // The lead byte gives the number of bytes that follow and the top bits. C3 A9 has Extra 1 and
    // starts with 3; (3 << 6) | 29h gives E9h.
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
    // I + Extra is the index of the last byte needed, so a sequence cut off by the end of the text
    // is refused before the loop reads it.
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
    // The smallest value each length may carry, indexed by Extra. C0 80 decodes to 0, below 80h,
    // and is refused as overlong.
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

bool GlyphCode(char32_t Ch, uint8_t& Code) {
  if (platform::Cp437FromUnicode(Ch, Code)) return true;
  // The text mapping has priority; this search starts at 1, so it never yields code 0.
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
  // Control characters and DEL are named by number alone, so they don't disturb the message.
  if (Ch >= 0x20 && Ch != 0x7F && !(Ch >= 0x80 && Ch < 0xA0)) {
    S += " '";
    platform::AppendUtf8(S, Ch);
    S += "'";
  }
  return S;
}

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

// The page break character differs between books, so it is tested apart from the fixed codes.
bool CodeAllowedInText(uint8_t Code, uint8_t PageBreakChar) {
  if (Code == 0x00 || Code == LineEnd || Code == EscMarker || Code == TabByte || Code == FormFeed ||
      IsAttributeCode(Code))
    return false;
  return Code != PageBreakChar;
}

namespace {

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

// Name comes without its braces and must match exactly, case included. Out is appended to, not
// cleared.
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
  // Exactly two digits are needed: {#E9} gives 14 * 16 + 9 = 233, while {#9} falls through to the
  // unknown tag message.
  if (Name.size() == 3 && Name[0] == '#' && HexDigit(Name[1]) >= 0 && HexDigit(Name[2]) >= 0) {
    const auto Code = uint8_t(HexDigit(Name[1]) * 16 + HexDigit(Name[2]));
    if (!CodeAllowedInText(Code, PageBreakChar)) {
      // Tagged only chooses the wording; the code is refused either way.
      const bool Tagged =
          IsAttributeCode(Code) || Code == TabByte || Code == FormFeed || Code == PageBreakChar;
      Error = "the code {" + ToUtf8(Name) + "} " +
              (Tagged ? "has a meaning in a line; use its own tag" : "cannot stand in a text line");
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
      // This test must precede the search for the closing brace, or {{b} would be read as a tag
      // named "{b".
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
      // The loop's own increment then steps past the closing brace.
      I = Close;
      continue;
    }
    if (Ch == '\t') {
      Out += char(TabByte);
      continue;
    }
    uint8_t Code = 0;
    if (Ch < 0x20 || !platform::Cp437FromUnicode(Ch, Code)) {
      Error = Ch < 0x20 ? "the control character " + DescribeChar(Ch) + " is not text"
                        : "the character " + DescribeChar(Ch) + " has no code page 437 form";
      return false;
    }
    // The comparison is on the converted code, so a page break can't slip in as ordinary text.
    if (Code == PageBreakChar) {
      Error = "the character " + DescribeChar(Ch) +
              " is the page break character; write {page} for a page break";
      return false;
    }
    Out += char(Code);
  }
  return true;
}

}  // namespace book
