// The glyph tables of the terminal front end: UTF-8 as it always was; for other character
// sets the set's own bytes first, then line drawing in the terminal's alternate set as
// its acsc maps it, then the nearest ASCII; and which table the environment's locale
// chooses, also for locales the system does not have.
#include "platform/frontend/terminal_glyphs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/terminal/charsets.h"

namespace {

using platform::terminal::CharsetGlyphs;
using platform::terminal::GlyphEncoding;

using e2e::Latin1;
using e2e::XtermAcsc;
constexpr std::string_view TmuxAcsc =
    "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

struct GlyphCase {
  uint8_t Code;
  const char* Bytes;
  bool Alternate;
};

void ExpectGlyphs(const GlyphEncoding& G, std::initializer_list<GlyphCase> Cases) {
  for (const GlyphCase& C : Cases) {
    EXPECT_EQ(G.Bytes[C.Code], C.Bytes) << "code " << std::hex << int(C.Code);
    EXPECT_EQ(G.Alternate[C.Code], C.Alternate) << "code " << std::hex << int(C.Code);
  }
}

TEST(TerminalGlyphs, Utf8IsEveryGlyphsUtf8Form) {
  const GlyphEncoding& G = *platform::terminal::Utf8Glyphs();
  EXPECT_FALSE(G.UsesAlternate);
  ExpectGlyphs(G, {{'A', "A", false},
                   {0x82, "\u00e9", false},
                   {0xC4, "\u2500", false},
                   {0xCD, "\u2550", false},
                   {0x01, "\u263a", false},
                   {0xDB, "\u2588", false}});
}

TEST(TerminalGlyphs, Latin1WithXtermLineDrawing) {
  const GlyphEncoding G = CharsetGlyphs(Latin1, XtermAcsc, "\x1b(0", "\x1b(B");
  EXPECT_TRUE(G.UsesAlternate);
  ExpectGlyphs(G, {
                      {'A', "A", false},     {0x82, "\xe9", false},  // é: Latin-1 has it
                      {0xE1, "\xdf", false},                         // ß
                      {0xF8, "\xb0", false},  // °: Latin-1 before the alternate set
                      {0xAB, "\xbd", false},  // ½
                      {0xC4, "q", true},      // ─
                      {0xCD, "q", true},      // ═ takes the single line
                      {0xC9, "l", true},      // ╔
                      {0xCE, "n", true},      // ╬
                      {0xB5, "u", true},      // ╡
                      {0xB0, "a", true},      // ░, ▒ and ▓ the checker board
                      {0xB2, "a", true},     {0xDB, "#", false},  // █: xterm's set has no block
                      {0xDF, "#", false},                         // ▀
                      {0x01, "o", false},                         // ☺
                      {0x18, "^", false},                         // ↑
                      {0xF2, ">", false},                         // ≥
                      {0xE3, "n", false},                         // π
                      {0xFE, "#", false},                         // ■
                  });
}

TEST(TerminalGlyphs, AsciiWithTheTerminalsOwnLineDrawingCharacters) {
  // tmux has the block; a terminal whose acsc maps "q" elsewhere gets that.
  GlyphEncoding G = CharsetGlyphs(nullptr, TmuxAcsc, "\x0e", "\x0f");
  ExpectGlyphs(G, {{0x82, "e", false}, {0xDB, "0", true}, {0xDA, "l", true}, {0xF8, "o", false}});
  G = CharsetGlyphs(nullptr, "qRxS", "\x0e", "\x0f");
  ExpectGlyphs(G, {{0xC4, "R", true}, {0xBA, "S", true}, {0xDA, "+", false}});
}

TEST(TerminalGlyphs, WithoutAnAlternateSetLineDrawingIsAscii) {
  for (const GlyphEncoding& G :
       {CharsetGlyphs(nullptr, "", "", ""), CharsetGlyphs(nullptr, XtermAcsc, "", ""),
        CharsetGlyphs(nullptr, "", "\x1b(0", "\x1b(B")}) {
    EXPECT_FALSE(G.UsesAlternate);
    ExpectGlyphs(G, {{0xC4, "-", false},
                     {0xCD, "=", false},
                     {0xB3, "|", false},
                     {0xBA, "|", false},
                     {0xDA, "+", false},
                     {0xC5, "+", false},
                     {0xB0, ".", false},
                     {0xB1, ":", false},
                     {0xB2, "#", false},
                     {0x80, "C", false},
                     {0x9C, "L", false},
                     {0x7F, "^", false}});
    for (int Code = 0; Code < 256; ++Code) {
      ASSERT_EQ(G.Bytes[size_t(Code)].size(), 1u) << Code;
      const char C = G.Bytes[size_t(Code)][0];
      EXPECT_TRUE(C >= 0x20 && C < 0x7F) << Code;
    }
  }
}

TEST(TerminalGlyphs, PlainTextHasNoAlternateSet) {
  const GlyphEncoding G = CharsetGlyphs(Latin1, XtermAcsc, "\x1b(0", "\x1b(B");
  EXPECT_EQ(G.PlainText("\xDA\xC4\xBF Caf\x82"), "+-+ Caf\xe9");
  EXPECT_EQ(platform::terminal::Utf8Glyphs()->PlainText("\xC4\x82"), "\u2500\u00e9");
}

// The environment's locale names the table, set for the one call and put back after.
class LocaleEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* Name : {"LC_ALL", "LC_CTYPE", "LANG", "LOCPATH"}) {
      const char* Value = std::getenv(Name);
      Saved_.push_back({Name, Value ? std::optional<std::string>(Value) : std::nullopt});
      unsetenv(Name);
    }
  }
  void TearDown() override {
    for (const auto& [Name, Value] : Saved_) {
      if (Value) {
        setenv(Name.c_str(), Value->c_str(), 1);
      } else {
        unsetenv(Name.c_str());
      }
    }
  }
  std::shared_ptr<const GlyphEncoding> With(const char* Variable, const char* Locale) {
    setenv(Variable, Locale, 1);
    auto G = platform::terminal::LocaleGlyphs(XtermAcsc, "\x1b(0", "\x1b(B");
    unsetenv(Variable);
    return G;
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> Saved_;
};

TEST_F(LocaleEnvironment, ChoosesTheTable) {
  EXPECT_EQ(With("LC_ALL", "C.UTF-8"), platform::terminal::Utf8Glyphs());
  EXPECT_EQ(With("LANG", "C.UTF-8"), platform::terminal::Utf8Glyphs());
  const auto C = With("LC_ALL", "C");
  EXPECT_EQ(C->Bytes[0x82], "e");
  EXPECT_EQ(C->Bytes[0xC4], "q");
  EXPECT_TRUE(C->Alternate[0xC4]);
  EXPECT_EQ(platform::terminal::LocaleGlyphs("", "", "")->Bytes[0xC4], "-") << "no locale is C";
  // A locale the system lacks: a UTF-8 name is believed, anything else is plain ASCII.
  EXPECT_EQ(With("LC_CTYPE", "xx_YY.UTF-8"), platform::terminal::Utf8Glyphs());
  EXPECT_EQ(With("LC_ALL", "xx_YY.utf8"), platform::terminal::Utf8Glyphs());
  EXPECT_EQ(With("LC_ALL", "xx_YY.ISO-8859-1")->Bytes[0x82], "e");
}

}  // namespace
