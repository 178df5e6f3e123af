// The locale's character set, read without changing the program's own locale: a locale
// object of the environment's LC_CTYPE, used only on this thread and only while the
// glyph table is made. Characters convert through the C library (wcrtomb) and count only
// when they take one column there.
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
  locale_t Locale = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
  if (Locale == locale_t(nullptr)) {
    // A locale the system lacks: its name is all there is to go by, and plain ASCII is
    // all that is safe otherwise.
    if (NamesUtf8(CtypeName())) return Utf8Glyphs();
    return std::make_shared<const GlyphEncoding>(
        CharsetGlyphs(nullptr, Acsc, EnterAlternate, LeaveAlternate));
  }
  if (NamesUtf8(nl_langinfo_l(CODESET, Locale))) {
    freelocale(Locale);
    return Utf8Glyphs();
  }
  const locale_t Previous = uselocale(Locale);
  GlyphEncoding G = CharsetGlyphs(ConvertInLocale, Acsc, EnterAlternate, LeaveAlternate);
  uselocale(Previous);
  freelocale(Locale);
  return std::make_shared<const GlyphEncoding>(std::move(G));
}

}  // namespace platform::terminal
