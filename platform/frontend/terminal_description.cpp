// Reads the terminal database through the terminfo library. Padding marks ("$<5>") are
// dropped: nothing here waits for a slow terminal.
#include "platform/frontend/terminal_description.h"

#include <term.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace platform::terminal {

namespace {

std::string Capability(const char* Name) {
  const char* Value = tigetstr(Name);
  if (Value == nullptr || Value == reinterpret_cast<char*>(-1)) return {};
  std::string Out;
  for (const char* P = Value; *P != '\0'; ++P) {
    if (P[0] == '$' && P[1] == '<') {
      const char* End = std::strchr(P, '>');
      if (End != nullptr) {
        P = End;
        continue;
      }
    }
    Out.push_back(*P);
  }
  return Out;
}

bool Flag(const char* Name) {
  return tigetflag(Name) > 0;
}

std::string CapabilityOr(const char* Name, const char* Otherwise) {
  const std::string Value = Capability(Name);
  return Value.empty() ? Otherwise : Value;
}

// Every mouse report a child may have asked for, and the encodings, in one reset. A
// terminal ignores a private mode it does not have.
constexpr const char* MouseOff = "\x1b[?9;1000;1002;1003;1005;1006;1015l";
// When a report comes only the reports: an encoding left on sends nothing by itself.
constexpr const char* MouseReportsOff = "\x1b[?9;1000;1002;1003l";
constexpr const char* PasteOn = "\x1b[?2004h";

// The keypad keys and bracketed paste on: where the keypad's sequence starts with one
// private mode set alone (xterm's "\e[?1h\e="), paste's mode joins it in that sequence.
std::string KeypadAndPasteOn(const std::string& Keypad, const std::string& Paste) {
  constexpr std::string_view Set = "\x1b[?";
  if (Paste != PasteOn || !Keypad.starts_with(Set)) return Keypad + Paste;
  size_t End = Set.size();
  while (End < Keypad.size() && Keypad[End] >= '0' && Keypad[End] <= '9') ++End;
  if (End == Set.size() || End == Keypad.size() || Keypad[End] != 'h') return Keypad + Paste;
  return Keypad.substr(0, End) + ";2004" + Keypad.substr(End);
}

}  // namespace

bool ReadTerminalDescription(int Fd, TerminalDescription& D, std::string& Error) {
  const char* Term = std::getenv("TERM");
  int Status = 0;
  if (Term == nullptr || *Term == '\0' || setupterm(Term, Fd, &Status) != 0) {
    Error = std::string("the terminal type \"") + (Term ? Term : "") + "\" is unknown";
    return false;
  }
  // Every sequence the writer sends is ECMA-48; a terminal that addresses its cursor so
  // takes the rest too.
  if (Capability("cup") != "\x1b[%i%p1%d;%p2%dH") {
    Error = std::string("the terminal type \"") + Term + "\" cannot show the screen";
    del_curterm(cur_term);
    return false;
  }
  TerminalTraits& T = D.Traits;
  const int Colours = tigetnum("colors");
  T.Colours = Colours > 0 ? Colours : 0;
  T.BackColourErase = Flag("bce");
  T.ScrollRegion = !Capability("csr").empty() && !Capability("ri").empty();
  T.ScrollMany = T.ScrollRegion && !Capability("indn").empty() && !Capability("rin").empty();
  T.WrapGlitch = Flag("xenl") || !Flag("am");
  T.ColumnAddress = !Capability("hpa").empty();
  T.RowAddress = !Capability("vpa").empty();
  T.Repeat = Capability("rep") == "%p1%c\x1b[%p2%{1}%-%db";
  T.CursorInvisible = Capability("civis");
  T.CursorNormal = Capability("cnorm");
  T.Glyphs = LocaleGlyphs(Capability("acsc"), Capability("smacs"), Capability("rmacs"));
  // Line drawing in the alternate set: made ready with the other modes (some terminals
  // need it named first), and the normal set put back on every way out.
  const bool Alternate = T.Glyphs->UsesAlternate;
  const std::string Normal =
      (Alternate ? T.Glyphs->LeaveAlternate : "") + CapabilityOr("sgr0", "\x1b[m");
  // Bracketed paste as the description names it; descriptions that lack it (screen's)
  // run on terminals that have it or ignore the private mode.
  D.ModesOn = KeypadAndPasteOn(Capability("smkx"), CapabilityOr("BE", PasteOn)) +
              (Alternate ? Capability("enacs") : "");
  D.ModesOff = Capability("rmkx") + MouseOff + CapabilityOr("BD", "\x1b[?2004l");
  D.MouseReportsOff = MouseReportsOff;
  D.ResetLooks = Normal + T.CursorNormal + D.ModesOff;
  D.Enter = Capability("smcup") + D.ModesOn;
  const std::string Screen = Capability("rmcup");
  // Without an alternate screen the DOS screen is given back as on a PC: cleared, the
  // cursor at the top.
  D.Leave = (T.ScrollRegion ? "\x1b[r" : "") + D.ResetLooks +
            (Screen.empty() ? CapabilityOr("clear", "\x1b[H\x1b[2J") : Screen);
  D.Bell = Capability("bel").empty() ? "\a" : Capability("bel");
  for (const KeyCapability& Cap : KeyCapabilities()) {
    const std::string Bytes = Capability(Cap.Name.c_str());
    if (!Bytes.empty()) D.Keys.push_back({Bytes, Cap.Key, Cap.Mods});
  }
  del_curterm(cur_term);
  return true;
}

}  // namespace platform::terminal
