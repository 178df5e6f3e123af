// Key names of the test scripts, resolved against the key word table.
#include "platform/frontend/headless_key_names.h"

#include <cctype>
#include <string>

#include "platform/keyboard/key_words.h"

namespace platform {

namespace {

// Finds the key word for a key name. KeyWordByName lowers the name and looks for it whole in a
// table; failing that, it strips one modifier prefix and works out function keys, letters and
// digits from the rest. When nothing matches it returns false and leaves KeyWord as it was.
struct NamedKey {
  std::string_view Name;
  uint16_t Word;
};

// Names here must be lower case, since they are compared with the lowered input. Two names may
// share one key word, as "enter" and "cr" do.
constexpr NamedKey NamedKeys[] = {
    {"esc", key::Esc},
    {"enter", key::Enter},
    {"cr", key::Enter},
    {"backspace", key::Backspace},
    {"bs", key::Backspace},
    {"tab", key::Tab},
    {"space", key::Space},
    {"shift+tab", key::ShiftTab},
    {"ctrl+enter", key::CtrlEnter},
    {"ctrl+backspace", key::CtrlBackspace},
    {"ctrl+break", key::CtrlBreak},
    {"up", key::Up},
    {"down", key::Down},
    {"left", key::Left},
    {"right", key::Right},
    {"home", key::Home},
    {"end", key::End},
    {"pgup", key::PgUp},
    {"pgdn", key::PgDn},
    {"ins", key::Ins},
    {"del", key::Del},
    {"ctrl+prtsc", key::CtrlPrtSc},
    {"ctrl+left", key::CtrlLeft},
    {"ctrl+right", key::CtrlRight},
    {"ctrl+home", key::CtrlHome},
    {"ctrl+end", key::CtrlEnd},
    {"ctrl+pgup", key::CtrlPgUp},
    {"ctrl+pgdn", key::CtrlPgDn},
    {"lt", key::ForCharacter('<')},
};

std::string Lower(std::string_view S) {
  // The cast below matters for bytes above 7Fh: tolower is undefined for negative values other
  // than EOF.
  std::string Out(S);
  for (char& C : Out) C = char(std::tolower(static_cast<unsigned char>(C)));
  return Out;
}

// "f1" to "f10" after an optional modifier.
bool FunctionKeyNumber(std::string_view S, int& N) {
  // A lone "f" is too short to pass, so "alt+f" goes on to the letter test.
  if (S.size() < 2 || S.size() > 3 || S[0] != 'f') return false;
  N = 0;
  for (char C : S.substr(1)) {
    if (C < '0' || C > '9') return false;
    N = N * 10 + (C - '0');
  }
  // "f10" builds 1, then 10 and passes; "f0" and "f11" fail here.
  return N >= 1 && N <= 10;
}

}  // namespace

bool KeyWordByName(std::string_view Name, uint16_t& KeyWord) {
  const std::string L = Lower(Name);
  for (const auto& K : NamedKeys) {
    if (K.Name == L) {
      KeyWord = K.Word;
      return true;
    }
  }
  // S is a view into L, so L has to stay alive and unchanged until the end.
  std::string_view S = L;
  enum class Modifier { None, Shift, Ctrl, Alt } Mod = Modifier::None;
  for (auto [Prefix, M] : {std::pair{std::string_view("shift+"), Modifier::Shift},
                           std::pair{std::string_view("ctrl+"), Modifier::Ctrl},
                           std::pair{std::string_view("alt+"), Modifier::Alt}}) {
    if (S.starts_with(Prefix)) {
      Mod = M;
      S.remove_prefix(Prefix.size());
      // One modifier at most: "ctrl+alt+x" leaves "alt+x", which none of the tests below accepts.
      break;
    }
  }
  int N = 0;
  if (FunctionKeyNumber(S, N)) {
    switch (Mod) {
      case Modifier::None:
        KeyWord = key::FunctionKey(N);
        break;
      case Modifier::Shift:
        KeyWord = key::ShiftFunctionKey(N);
        break;
      case Modifier::Ctrl:
        KeyWord = key::CtrlFunctionKey(N);
        break;
      case Modifier::Alt:
        KeyWord = key::AltFunctionKey(N);
        break;
    }
    return true;
  }
  if (S.size() == 1 && S[0] >= 'a' && S[0] <= 'z') {
    // A letter alone or with Shift is no key name; scripts type those as text.
    if (Mod == Modifier::Alt)
      KeyWord = key::AltLetter(S[0]);
    else if (Mod == Modifier::Ctrl)
      KeyWord = key::CtrlLetter(S[0]);
    else
      return false;
    return true;
  }
  if (S.size() == 1 && S[0] >= '0' && S[0] <= '9' && Mod == Modifier::Alt) {
    KeyWord = key::AltDigit(S[0] - '0');
    return true;
  }
  return false;
}

}  // namespace platform
