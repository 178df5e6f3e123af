// What the real reader sends in each locale, read from its first byte to its last: in a
// UTF-8 locale every glyph as UTF-8; in the C locale nothing but ASCII, line drawing in
// the terminal's alternate character set; in a Latin-1 locale the glyphs Latin-1 has as
// its bytes. Every byte stream is read back through a model terminal of that character
// set, which must show the book as the locale allows, and end in the normal set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/text/cp437.h"
#include "tests/e2e/tmux_harness.h"
#include "tests/support/vt_model.h"

namespace {

// Café ½ ≥ π end, then a frame of single and double lines over two shades.
const std::string Book =
    "@title Glyphs\n"
    "Caf\u00e9 \u00bd \u2265 \u03c0 end\n"
    "\u250c\u2500\u2550\u2510\n"
    "\u2551\u2591\u2592\u2551\n";

std::string RowText(const e2e::VtModel& Vt, int Row, int Count) {
  std::string Out;
  for (int C = 0; C < Count; ++C) platform::AppendUtf8(Out, Vt.At(Row, C).Ch);
  return Out;
}

class TerminalLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  // Runs the viewer on the book with the environment assignments Env, its output recorded
  // from before its first byte, and quits it once the book shows.
  void RunViewer(const std::string& Env) {
    std::ofstream(Tmux.Path("book.txt")) << Book;
    std::filesystem::copy_file(QUIRE_TEST_VIEWER, Tmux.Path("viewer"));
    std::ostringstream S;
    S << "#!/bin/sh\nulimit -c 0\n";
    S << "cd " << e2e::ShellQuote(Tmux.Path("")) << "\n";
    S << "export QUIRE_DRIVE_C=" << e2e::ShellQuote(Tmux.Path("")) << " QUIRE_TEST_BOOK=book.txt\n";
    S << "while [ ! -e go ]; do sleep 0.05; done\n";
    S << "env " << Env << " ./viewer\necho $? > status.part\nmv status.part status\n";
    S << "exec sleep 600\n";
    std::ofstream(Tmux.Path("run.sh")) << S.str();
    ASSERT_TRUE(Tmux.Start(80, 25, "sh " + e2e::ShellQuote(Tmux.Path("run.sh"))));
    ASSERT_TRUE(Tmux.RecordOutput(Tmux.Path("raw.out")));
    std::ofstream(Tmux.Path("go")) << "";
    ASSERT_TRUE(e2e::WaitFor([&] {
      return Tmux.Query("#{alternate_on}") == "1" &&
             Tmux.Capture().find(" end") != std::string::npos;
    })) << Tmux.Capture();
    Tmux.SendKeys({"q"});
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::FileExists(Tmux.Path("status")); }))
        << Tmux.Capture();
    EXPECT_EQ(e2e::ReadFile(Tmux.Path("status")), "0\n");
    // The pipe has the last bytes once the terminal has been given back.
    ASSERT_TRUE(e2e::WaitFor([&] { return Raw().find("\x1b[?1049l") != std::string::npos; }));
  }
  std::string Raw() { return e2e::ReadFile(Tmux.Path("raw.out")); }

  // The model terminal after the whole run, which must have understood every byte; and
  // the normal character set in force at the end.
  void ExpectShown(e2e::VtCharset Charset, const std::string& Text, const std::string& Top,
                   const std::string& Bottom) {
    e2e::VtModel Vt(25, 80, true, Charset);
    ASSERT_TRUE(Vt.Feed(Raw())) << Vt.Error;
    EXPECT_EQ(RowText(Vt, 1, 14), Text);
    EXPECT_EQ(RowText(Vt, 2, 4), Top);
    EXPECT_EQ(RowText(Vt, 3, 4), Bottom);
    ASSERT_TRUE(Vt.Feed("\x1b[1;1Hq"));
    EXPECT_EQ(Vt.At(0, 0).Ch, U'q') << "the alternate set is left on";
  }

  e2e::TmuxSession Tmux;
};

bool AllAscii(const std::string& Bytes) {
  for (unsigned char B : Bytes)
    if (B >= 0x80) return false;
  return true;
}

TEST_F(TerminalLocale, Utf8SendsEveryGlyphAsUtf8) {
  RunViewer("LC_ALL=C.UTF-8");
  EXPECT_NE(Raw().find("Caf\u00e9 \u00bd \u2265 \u03c0 end"), std::string::npos);
  ExpectShown(e2e::VtCharset::Utf8, "Caf\u00e9 \u00bd \u2265 \u03c0 end",
              "\u250c\u2500\u2550\u2510", "\u2551\u2591\u2592\u2551");
}

// The C locale on the two ways terminals switch to line drawing: tmux's own description
// shifts out to G1, xterm's designates G0.
class CLocale : public TerminalLocale, public ::testing::WithParamInterface<const char*> {};

TEST_P(CLocale, GetsAsciiAndTheAlternateSet) {
  RunViewer(std::string("LC_ALL=C TERM=") + GetParam());
  EXPECT_TRUE(AllAscii(Raw()));
  ExpectShown(e2e::VtCharset::Utf8, "Cafe / > n end", "\u250c\u2500\u2500\u2510",
              "\u2502\u2592\u2592\u2502");
}

INSTANTIATE_TEST_SUITE_P(Terminals, CLocale, ::testing::Values("tmux-256color", "xterm-256color"),
                         [](const auto& Info) {
                           std::string Name = Info.param;
                           for (char& C : Name)
                             if (C == '-') C = '_';
                           return Name;
                         });

// A Latin-1 locale made for the test: é and ½ go as their Latin-1 bytes; ≥ and π, which
// Latin-1 lacks, as ASCII; the frame through the alternate set.
TEST_F(TerminalLocale, ALatin1LocaleGetsLatin1) {
  const std::string Locales = Tmux.Path("locales");
  std::filesystem::create_directories(Locales);
  int Status = 0;
  e2e::RunCommand({"localedef", "-i", "en_GB", "-f", "ISO-8859-1", Locales + "/en_GB.ISO-8859-1"},
                  &Status);
  if (Status != 0) GTEST_SKIP() << "localedef cannot make a Latin-1 locale (Debian's locales)";
  RunViewer("LOCPATH=" + e2e::ShellQuote(Locales) + " LC_ALL=en_GB.ISO-8859-1");
  EXPECT_NE(Raw().find("Caf\xe9 \xbd > n end"), std::string::npos);
  EXPECT_EQ(Raw().find("\xc3\xa9"), std::string::npos) << "é went as UTF-8";
  ExpectShown(e2e::VtCharset::Latin1, "Caf\u00e9 \u00bd > n end", "\u250c\u2500\u2500\u2510",
              "\u2502\u2592\u2592\u2502");
}

}  // namespace
