// The storm's key generator: weighted kinds of keys, and short typed sequences that carry
// the questions through (send, find, print, the menu).
#include "tests/storm/storm_keys.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>

#include "platform/keyboard/key_words.h"

namespace storm {

namespace {

namespace key = platform::key;

// Keys of the command loop's extended-key table and the keys that fold onto them.
constexpr std::array MovementKeys = {
    key::Up,       key::Down,      key::PgUp,     key::PgDn,     key::Home,     key::End,
    key::Left,     key::Right,     key::CtrlPgUp, key::CtrlPgDn, key::ShiftTab, key::Del,
    key::CtrlLeft, key::CtrlRight, key::ShiftF1,  key::ShiftF3,  key::AltF1,    key::AltF2,
    key::AltF4,    key::AltF6,     key::AltF8,    key::AltF9,    key::AltF10,   key::CtrlF10,
};
constexpr std::array CommandExtendedKeys = {key::AltC, key::F1, key::F10, key::CtrlF7};
// Plain keys of the command loop (both cases of the letters).
constexpr std::array<char, 36> CommandCharacters = {
    'I', 'F', 'R', 'T', 'P', 'M', 'X', 'H', 'B', '+', '-', ' ', '1', '2', '3', '4',  '5',  '6',
    '7', '8', '9', '0', 'S', 'i', 'f', 'r', 't', 'p', 'm', 'x', 'h', 'b', 's', '\t', '\b', '\r'};
constexpr std::array PlainCommandWords = {key::CtrlS, key::CtrlL,     key::Esc,
                                          key::Enter, key::Backspace, key::Tab};
// Answers of the questions, dialogs and the menu.
constexpr std::array<char, 26> AnswerCharacters = {'Y', 'N', 'A', 'O', 'G', 'L', 'W',  'S', 'C',
                                                   'M', 'E', 'H', 'y', 'n', 'a', 'o',  'g', 'l',
                                                   'w', 's', 'c', 'm', 'e', 'h', '\r', 27};

// The list holds 124 key words: 48 named, 40 from the function keys, 26 letters and 10 digits.
// OneKind picks by index, so adding or moving an entry changes what existing seeds type.
std::vector<uint16_t> AllExtendedKeys() {
  std::vector<uint16_t> Keys = {
      key::Home,         key::Up,       key::PgUp,      key::Left,     key::Right,
      key::End,          key::Down,     key::PgDn,      key::Ins,      key::Del,
      key::CtrlPrtSc,    key::CtrlLeft, key::CtrlRight, key::CtrlEnd,  key::CtrlPgDn,
      key::CtrlHome,     key::CtrlPgUp, key::ShiftTab,  key::Ctrl2,    key::AltEsc,
      key::AltBackspace, key::AltEnter, key::Keypad5,   key::CtrlUp,   key::CtrlKeypad5,
      key::CtrlDown,     key::CtrlIns,  key::CtrlDel,   key::CtrlTab,  key::AltHome,
      key::AltUp,        key::AltPgUp,  key::AltLeft,   key::AltRight, key::AltEnd,
      key::AltDown,      key::AltPgDn,  key::AltIns,    key::AltDel,   key::AltTab,
      key::F11,          key::F12,      key::ShiftF11,  key::ShiftF12, key::CtrlF11,
      key::CtrlF12,      key::AltF11,   key::AltF12,
  };
  for (int N = 1; N <= 10; ++N) {
    for (uint16_t K : {key::FunctionKey(N), key::ShiftFunctionKey(N), key::CtrlFunctionKey(N),
                       key::AltFunctionKey(N)})
      Keys.push_back(K);
  }
  for (char C = 'A'; C <= 'Z'; ++C) Keys.push_back(key::AltLetter(C));
  for (int D = 0; D <= 9; ++D) Keys.push_back(key::AltDigit(D));
  return Keys;
}

const std::vector<uint16_t>& ExtendedKeys() {
  static const std::vector<uint16_t> Keys = AllExtendedKeys();
  return Keys;
}

constexpr std::array<const char*, 12> FindTexts = {
    "the",     "LIGHT", "quire", "zzzzqq", "Chapter 3",
    "",        "[X",    "-C-",   "e",      "manuscript manuscript manuscript man",
    "Caf\x82", "bank"};
constexpr std::array<const char*, 7> PageLengths = {"66", "0", "1", "2", "65535", "-5", "x"};

// Builds one script by rolling kinds of keys until the key count is reached. It does not see the
// program's state, so a sequence meant for a question may land as commands when the program is
// elsewhere. The choices share one engine, so a draw more or less in one of them shifts what the
// same seed gives from there on.
class Generator {
 public:
  Generator(uint32_t Seed, uint32_t Keys, NameList Names)
      : Rng_(Seed), Keys_(Keys), Names_(Names) {}

  // A generator is good for one call: the steps are moved out and Count_ stays at the limit.
  std::vector<Step> Run() {
    while (Count_ < Keys_) OneKind();
    return std::move(Steps_);
  }

 private:
  // The raw engine, not a distribution: its numbers are the same on every standard library.
  uint32_t Below(uint32_t N) { return uint32_t(Rng_() % N); }
  template <typename T, size_t N>
  const T& Pick(const std::array<T, N>& A) {
    return A[Below(uint32_t(N))];
  }

  // The limit is kept here, so a sequence that crosses it is cut short. With one key left,
  // SendSequence records its T and the rest is dropped.
  void Key(uint16_t Word) {
    if (Count_ >= Keys_) return;
    Steps_.push_back({true, Word, 0});
    ++Count_;
  }
  // The cast keeps codes above 127 positive where char is signed: 82h in FindTexts becomes 130,
  // not a negative number.
  void Char(char C) { Key(key::ForCharacter(uint8_t(C))); }
  void Type(const std::string& Text) {
    for (char C : Text) Char(C);
  }
  // Pauses leave Count_ alone, so Run goes on after one and a script cannot end in a pause.
  void Wait(uint32_t Ms) { Steps_.push_back({false, 0, Ms}); }

  void RangeAnswer() {
    Char(Pick(std::array<char, 9>{'W', 'S', 'C', 'M', 'w', 's', '\r', 27, 'c'}));
  }

  void SendSequence() {
    Char('T');
    RangeAnswer();
    if (Below(8) == 0) Char(27);  // a notice or a cancel on the way
    const std::vector<std::string>& Names = SendNames(Names_);
    Type(Names[Below(uint32_t(Names.size()))]);
    Char(Below(10) == 0 ? char(27) : '\r');
    Char(Pick(std::array<char, 5>{'A', 'O', '\r', 27, 'o'}));
  }
  void FindSequence() {
    Char(Below(2) ? 'F' : 'f');
    Type(Pick(FindTexts));
    Char(Below(12) == 0 ? char(27) : '\r');
    Char(Pick(std::array<char, 5>{'G', 'L', '\r', 27, 'g'}));
    if (Below(2)) Char('R');
  }
  void PrintSequence() {
    Char('P');
    RangeAnswer();
    Char(Pick(std::array<char, 4>{'H', 'E', '\r', 27}));
    Type(Pick(PageLengths));
    Char('\r');
    for (int Question = 0; Question < 3; ++Question) {
      Char(Pick(std::array<char, 5>{'Y', 'N', '\r', 27, 'n'}));
    }
  }
  void MenuSequence() {
    Char('M');
    // The count is drawn once, from 0 to 5, so the menu may also be answered without moving.
    for (uint32_t I = Below(6); I > 0; --I) {
      Key(Pick(std::array{key::Up, key::Down, key::Left, key::Right, key::Home, key::End,
                          key::AltF1, key::PgDn}));
    }
    Char(Pick(std::array<char, 4>{'\r', 'C', 'c', 27}));
  }

  // The limits are cumulative, so a kind's share is its limit less the one before: a roll of 350
  // fails 300 and 340 and picks an extended key, which has 60 rolls in 1000. Moving one limit also
  // resizes the next kind. Movement keys take the rest, 933 to 999, and so have 367 rolls in all.
  void OneKind() {
    const uint32_t Roll = Below(1000);
    if (Roll < 300) return Key(Pick(MovementKeys));
    if (Roll < 340) return Key(Pick(CommandExtendedKeys));
    if (Roll < 400) return Key(ExtendedKeys()[Below(uint32_t(ExtendedKeys().size()))]);
    if (Roll < 600) return Char(Pick(CommandCharacters));
    if (Roll < 640) return Key(Pick(PlainCommandWords));
    if (Roll < 760) return Char(Pick(AnswerCharacters));
    // The space is 32 and the highest draw 94, so the range ends at 126, short of DEL.
    if (Roll < 800) return Char(char(' ' + Below(95)));  // any printable character
    if (Roll < 820) return Char(char(1 + Below(26)));    // a control character
    if (Roll < 825) return Key(platform::key::Word(0, uint8_t(128 + Below(128))));  // Alt+keypad
    if (Roll < 845) return SendSequence();
    if (Roll < 870) return FindSequence();
    if (Roll < 882) return PrintSequence();
    if (Roll < 900) return MenuSequence();
    // One pause in four may last up to 6000 ms, the others up to 400; the added 1 keeps a pause
    // from being zero.
    if (Roll < 930) return Wait(1 + Below(Below(4) == 0 ? 6000 : 400));
    // This kind has only 3 rolls in 1000. RunStorm starts the program again after a normal end, so
    // a larger share of quitting would make the runs shorter.
    if (Roll < 933) return Char(Below(2) ? 'Q' : 'q');
    return Key(Pick(MovementKeys));
  }

  std::mt19937 Rng_;
  uint32_t Keys_;
  NameList Names_;
  uint32_t Count_ = 0;
  std::vector<Step> Steps_;
};

}  // namespace

std::vector<Step> MakeScript(uint32_t Seed, uint32_t Keys, NameList Names) {
  return Generator(Seed, Keys, Names).Run();
}

std::string Describe(const Step& S) {
  char Text[32];
  if (!S.IsKey) {
    std::snprintf(Text, sizeof Text, "<wait %u>", unsigned(S.WaitMs));
  } else if (key::IsExtended(S.KeyWord) || key::Character(S.KeyWord) == 0) {
    std::snprintf(Text, sizeof Text, "<ext %02Xh>", unsigned(key::ScanCode(S.KeyWord)));
  } else {
    const uint8_t C = key::Character(S.KeyWord);
    if (C >= 0x20 && C < 0x7F) {
      std::snprintf(Text, sizeof Text, "'%c'", char(C));
    } else {
      std::snprintf(Text, sizeof Text, "<%04Xh>", unsigned(S.KeyWord));
    }
  }
  return Text;
}

// SendSequence takes a draw modulo the list's size, so one more name can change what a seed types.
// A draw of 100 gives index 22, QUIRE.|||, among the 26 names of Without, but index 19, NUL, among
// the 27 of With. A storm must therefore be replayed with the list it was made with.
const std::vector<std::string>& SendNames(NameList Names) {
  static const std::vector<std::string> Without = {
      "QSTORM.TXT",
      "qstorm2.txt",
      "C:\\QSTORM3.TXT",
      "C:QSTORM4",
      "\\QSTORM5.TXT",
      "SUB\\QSTORM6.TXT",
      "..\\QSTORM7.TXT",
      "C:\\..\\..\\QSTORM8.TXT",
      "\\..\\..\\..\\QSTORM9.TXT",
      "/QSTORM10.TXT",
      "../../QSTORM11.TXT",
      "/tmp/QSTORM12.TXT",
      "D:\\QSTORM13.TXT",
      "A:QSTORM14",
      "QSTORM?.TXT",
      "*.*",
      "QSTORM.TXT\\",
      "PRN",
      "LPT1",
      "NUL",
      "AUX",
      "COM1",
      "QUIRE.|||",
      "QSTORMQSTORMQSTORMQSTORMQSTORMQSTORM1",
      " QSTORM15.TXT",
      "",
  };
  static const std::vector<std::string> With = [] {
    std::vector<std::string> List = Without;
    // NUL must stay in the list: without it find gives end(), and one past that is no valid place
    // to insert.
    List.insert(std::find(List.begin(), List.end(), "NUL") + 1, "CON");
    return List;
  }();
  return Names == NameList::WithConsole ? With : Without;
}

}  // namespace storm
