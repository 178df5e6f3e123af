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

// Where the digits and semicolons of a sequence's parameters from From end.
size_t ParametersEnd(std::string_view Bytes, size_t From) {
  while (From < Bytes.size() &&
         ((Bytes[From] >= '0' && Bytes[From] <= '9') || Bytes[From] == ';')) {
    ++From;
  }
  return From;
}

// The length of the private mode set Bytes begins with ("\e[?1049h", "\e[?1;2004h"), 0
// for none.
size_t LeadingModeSet(std::string_view Bytes) {
  constexpr std::string_view Set = "\x1b[?";
  if (!Bytes.starts_with(Set)) return 0;
  const size_t End = ParametersEnd(Bytes, Set.size());
  if (End == Set.size() || End == Bytes.size() || Bytes[End] != 'h') return 0;
  return End + 1;
}

// First then Second, where both begin with a private mode set, with the two sets as one:
// xterm's alternate screen, keypad and bracketed paste become "\e[?1049;1;2004h\e=". The
// modes joined (the screen, the keypad, paste) do not depend on each other's order.
std::string JoinModeSets(const std::string& First, const std::string& Second) {
  const size_t A = LeadingModeSet(First), B = LeadingModeSet(Second);
  if (A == 0 || B == 0) return First + Second;
  constexpr size_t Prefix = 3;  // ESC [ ?
  return First.substr(0, A - 1) + ";" + Second.substr(Prefix, B - Prefix) + First.substr(A) +
         Second.substr(B);
}

// The reader never sets the terminal's title, so a description's save of the title on the
// way in ("\e[22;0;0t") and its restore on the way out ("\e[23;0;0t") go, as a pair.
void DropTitleSave(std::string& In, std::string& Out) {
  auto Find = [](const std::string& S, std::string_view Start, size_t& Length) {
    const size_t At = S.find(Start);
    if (At == std::string::npos) return At;
    const size_t End = ParametersEnd(S, At + Start.size());
    if (End == S.size() || S[End] != 't') return std::string::npos;
    Length = End + 1 - At;
    return At;
  };
  size_t SaveLength = 0, RestoreLength = 0;
  const size_t Save = Find(In, "\x1b[22;", SaveLength);
  const size_t Restore = Find(Out, "\x1b[23;", RestoreLength);
  if (Save == std::string::npos || Restore == std::string::npos) return;
  In.erase(Save, SaveLength);
  Out.erase(Restore, RestoreLength);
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
  D.ModesOn = JoinModeSets(Capability("smkx"), CapabilityOr("BE", PasteOn)) +
              (Alternate ? Capability("enacs") : "");
  D.ModesOff = Capability("rmkx") + MouseOff + CapabilityOr("BD", "\x1b[?2004l");
  D.MouseReportsOff = MouseReportsOff;
  D.ResetLooks = Normal + T.CursorNormal + D.ModesOff;
  std::string Screen = Capability("rmcup"), ScreenIn = Capability("smcup");
  DropTitleSave(ScreenIn, Screen);
  D.Enter = JoinModeSets(ScreenIn, D.ModesOn);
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
