// The terminal's key bytes as the front end keeps them, without a terminal: bracketed
// pastes whose characters come marked pasted however the bytes are cut, mouse reports,
// and bytes read while the too-small notice showed, which make no key but Ctrl+Break.
#include "platform/frontend/terminal_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::terminal::DecodeStep;
using platform::terminal::KeyDecoder;
using platform::terminal::KeyInput;

constexpr uint16_t Enter = 0x1C0D;
constexpr uint16_t PgDn = 0x5100;
constexpr uint16_t Esc = 0x011B;

// A key as the tests write it: the word and whether it came pasted.
struct Taken {
  uint16_t Word;
  bool Pasted;
  bool operator==(const Taken&) const = default;
};

void PrintTo(const Taken& T, std::ostream* Out) {
  *Out << std::hex << T.Word << (T.Pasted ? " pasted" : "");
}

Taken Typed(uint16_t Word) {
  return {Word, false};
}
Taken Pasted(uint16_t Word) {
  return {Word, true};
}
uint16_t Char(char C) {
  static const KeyDecoder Plain;
  return Plain.Decode(std::string(1, C), false).Word;
}

// Everything the bytes make now, with more bytes still to come (More) or not.
std::vector<Taken> TakeAll(KeyInput& In, bool More = true) {
  static const KeyDecoder Decoder;
  std::vector<Taken> Out;
  for (;;) {
    const platform::terminal::InputKey K = In.Take(Decoder, More);
    if (K.Step != DecodeStep::Key) return Out;
    Out.push_back({K.Word, K.Pasted});
  }
}

TEST(TerminalInput, APastesCharactersComeMarkedAndItsMarkersMakeNothing) {
  KeyInput In;
  In.Append("a\x1b[200~b\r\x1b[6~\tc\x1b[201~d", false, 0);
  const std::vector<Taken> Want = {Typed(Char('a')), Pasted(Char('b')),  Pasted(Enter),
                                   Pasted(PgDn),     Pasted(Char('\t')), Pasted(Char('c')),
                                   Typed(Char('d'))};
  EXPECT_EQ(TakeAll(In, false), Want);
  EXPECT_TRUE(In.Empty());
}

// The keys of Bytes read in two parts, cut at Cut; In is left as the reads leave it.
std::vector<Taken> TakenInTwoReads(KeyInput& In, const std::string& Bytes, size_t Cut) {
  In.Append(Bytes.substr(0, Cut), false, 0);
  std::vector<Taken> Got = TakeAll(In);
  In.Append(Bytes.substr(Cut), false, 1);
  for (const Taken& T : TakeAll(In, false)) Got.push_back(T);
  return Got;
}

// However the reads cut the paste, nothing in it comes as a typed key, and its end is
// found even behind an Esc or a cut-off sequence.
TEST(TerminalInput, APasteCutAcrossReadsStaysAPaste) {
  const std::string Bytes = "x\x1b[200~ab\x1b[1\x1b\x1b[201~y";
  for (size_t Cut = 1; Cut < Bytes.size(); ++Cut) {
    KeyInput In;
    const std::vector<Taken> Got = TakenInTwoReads(In, Bytes, Cut);
    ASSERT_FALSE(Got.empty()) << "cut at " << Cut;
    EXPECT_EQ(Got.front(), Typed(Char('x'))) << "cut at " << Cut;
    EXPECT_EQ(Got.back(), Typed(Char('y'))) << "cut at " << Cut;
    for (size_t I = 1; I + 1 < Got.size(); ++I) EXPECT_TRUE(Got[I].Pasted) << "cut at " << Cut;
    EXPECT_FALSE(In.InPaste()) << "cut at " << Cut;
  }
}

// Inside a paste an unfinished piece waits for the marker, not for the escape delay.
TEST(TerminalInput, APasteWaitsForItsEndMarker) {
  KeyInput In;
  In.Append("\x1b[200~ab\x1b[20", false, 0);
  EXPECT_EQ(TakeAll(In, false), (std::vector<Taken>{Pasted(Char('a')), Pasted(Char('b'))}));
  EXPECT_TRUE(In.InPaste());
  EXPECT_FALSE(In.Unfinished()) << "no escape delay inside a paste";
  In.Append("1~q", false, 10);
  EXPECT_EQ(TakeAll(In, false), std::vector<Taken>{Typed(Char('q'))});
}

// A terminal that lost the end marker does not leave the keys dead: after a silence the
// next bytes are keys again.
TEST(TerminalInput, APasteWhoseEndIsLostEndsAfterASilence) {
  KeyInput In;
  In.Append("\x1b[200~abc", false, 0);
  EXPECT_EQ(TakeAll(In).size(), 3u);
  In.Append("d", false, KeyInput::PasteSilenceMs / 2);
  EXPECT_EQ(TakeAll(In), std::vector<Taken>{Pasted(Char('d'))});
  In.Append("q", false, KeyInput::PasteSilenceMs * 2);
  EXPECT_EQ(TakeAll(In), std::vector<Taken>{Typed(Char('q'))});
  EXPECT_FALSE(In.InPaste());
}

// Bytes read while the reader saw only the notice make no key, whatever they are, but
// Ctrl+Break; a paste among them is still followed to its end.
TEST(TerminalInput, BytesReadUnseenMakeNoKeyButCtrlBreak) {
  KeyInput In;
  In.Append("q\x1b[6~\x03\x1b[200~\x03x\r", true, 0);
  In.Append("y\x1b[201~", false, 1);
  In.Append("z", false, 2);
  EXPECT_EQ(TakeAll(In, false), (std::vector<Taken>{Typed(platform::BreakKeyWord),
                                                    Pasted(Char('y')), Typed(Char('z'))}));
}

// Keys read before the notice came are the reader's still.
TEST(TerminalInput, KeysReadBeforeTheNoticeStillCount) {
  KeyInput In;
  In.Append("a\x1b[6~", false, 0);
  In.Append("b\x1b[6~", true, 1);
  In.Append("c", false, 2);
  EXPECT_EQ(TakeAll(In, false),
            (std::vector<Taken>{Typed(Char('a')), Typed(PgDn), Typed(Char('c'))}));
}

// However the reads cut a mouse report, it makes no key and the caller hears of it once;
// the keys either side of it stand. Inside a paste the same bytes are pasted text.
TEST(TerminalInput, AMouseReportCutAcrossReadsMakesNoKey) {
  for (const std::string Report :
       {"\x1b[M I%", "\x1b[M \xc2\x80\xc2\x85", "\x1b[<0;41;5M", "\x1b[32;41;5M"}) {
    const std::string Bytes = "x" + Report + "y";
    for (size_t Cut = 1; Cut < Bytes.size(); ++Cut) {
      KeyInput In;
      EXPECT_EQ(TakenInTwoReads(In, Bytes, Cut),
                (std::vector<Taken>{Typed(Char('x')), Typed(Char('y'))}))
          << "cut at " << Cut;
      EXPECT_TRUE(In.TakeMouseReport()) << "cut at " << Cut;
      EXPECT_FALSE(In.TakeMouseReport()) << "cut at " << Cut;
    }
  }
  KeyInput In;
  In.Append("\x1b[200~\x1b[<0;41;5M\x1b[201~", false, 0);
  EXPECT_TRUE(TakeAll(In, false).empty());
  EXPECT_FALSE(In.TakeMouseReport());
}

TEST(TerminalInput, ALoneEscOutsideAPasteWaitsForTheEscapeDelay) {
  KeyInput In;
  In.Append("\x1b", false, 0);
  EXPECT_TRUE(In.Unfinished());
  EXPECT_TRUE(TakeAll(In, true).empty());
  EXPECT_EQ(TakeAll(In, false), std::vector<Taken>{Typed(Esc)});
}

}  // namespace
