// The locale's character set, read at start-up while the program has one thread: the
// environment's LC_CTYPE is taken only while the glyph table is made, so the rest of the
// program keeps its own locale. Characters convert through the C library (wcrtomb) and
// count only when they take one column there.
#include <langinfo.h>
#include <locale.h>
#include <wchar.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/frontend/terminal_glyphs.h"

namespace platform::terminal {

namespace {

bool NamesUtf8(std::string_view Name) {
  std::string Lower;
  for (char C : Name) Lower += char(C >= 'A' && C <= 'Z' ? C - 'A' + 'a' : C);
  return Lower.find("utf-8") != std::string::npos || Lower.find("utf8") != std::string::npos;
}

// The locale name the environment gives LC_CTYPE.
std::string CtypeName() {
  for (const char* Variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* Value = std::getenv(Variable);
    if (Value != nullptr && *Value != '\0') return Value;
  }
  return "C";
}

bool ConvertInLocale(char32_t Ch, std::string& Out) {
#if defined(__STDC_ISO_10646__)
  const auto Wide = wchar_t(Ch);
  if (wcwidth(Wide) != 1) return false;
  char Bytes[MB_LEN_MAX];
  mbstate_t State{};
  const size_t Count = wcrtomb(Bytes, Wide, &State);
  if (Count == size_t(-1) || Count == 0) return false;
  // A stateful set would shift with control bytes; those would reach the terminal raw.
  for (size_t I = 0; I < Count; ++I) {
    const auto B = static_cast<unsigned char>(Bytes[I]);
    if (B < 0x20 || B == 0x7F) return false;
  }
  Out.assign(Bytes, Count);
  return true;
#else
  (void)Ch;
  (void)Out;
  return false;
#endif
}

}  // namespace

std::shared_ptr<const GlyphEncoding> LocaleGlyphs(std::string_view Acsc,
                                                  std::string_view EnterAlternate,
                                                  std::string_view LeaveAlternate) {
  // The environment's LC_CTYPE for as long as the table takes, then the program's own
  // again. (newlocale would spare the switch, but leaks the search path LOCPATH gives.)
  const char* Current = setlocale(LC_CTYPE, nullptr);
  const std::string Own = Current != nullptr ? Current : "C";
  if (setlocale(LC_CTYPE, "") == nullptr) {
    // A locale the system lacks: its name is all there is to go by, and plain ASCII is
    // all that is safe otherwise.
    if (NamesUtf8(CtypeName())) return Utf8Glyphs();
    return std::make_shared<const GlyphEncoding>(
        CharsetGlyphs(nullptr, Acsc, EnterAlternate, LeaveAlternate));
  }
  std::shared_ptr<const GlyphEncoding> Table;
  if (NamesUtf8(nl_langinfo(CODESET))) {
    Table = Utf8Glyphs();
  } else {
    Table = std::make_shared<const GlyphEncoding>(
        CharsetGlyphs(ConvertInLocale, Acsc, EnterAlternate, LeaveAlternate));
  }
  setlocale(LC_CTYPE, Own.c_str());
  return Table;
}

}  // namespace platform::terminal
