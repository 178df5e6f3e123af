// The whole program run headless with the input as its keys: every key word the program
// knows, typed text for its questions, waits for the automatic scrolling, and runs again on
// the same drive (the resume file of one run read by the next). Afterwards: the process
// ended normally or because the keys ran out, the reading position lies within the book,
// and nothing was written outside drive C:.
//
// Input: a setup byte (bit 0 the book: the default book or a small one without a section
// menu; bit 1 a help file on drive C:), the machine (fuzzing::ProfileFor), the command line
// (0 to 18 that scheme, 19 a wrong one, 20 two parameters, else none), then keys, one byte
// each: 01h to 7Eh the key that types that character, 00h and 7Fh Ctrl+2 and Ctrl+Backspace,
// 80h to FAh an entry of ExtendedKeys; FBh n a wait of n * 10 ms; FCh the end of this run
// (at most four runs); FDh n the character n with no scan code (typed on the keypad); FEh n
// the extended key with scan code n; FFh n the key with character n and scan code 0E0h.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_block.h"
#include "fuzz/fuzz_machine.h"
#include "fuzz/small_book.h"
#include "platform/keyboard/key_words.h"
#include "viewer/startup.h"

namespace fuzzing {

namespace keystream {

using namespace platform::key;

// The keys with no character, and the enhanced keyboard's grey keys that carry E0h.
constexpr uint16_t ExtendedKeys[] = {
    Up,
    Down,
    Left,
    Right,
    PgUp,
    PgDn,
    Home,
    End,
    Ins,
    Del,
    CtrlPgUp,
    CtrlPgDn,
    CtrlLeft,
    CtrlRight,
    CtrlHome,
    CtrlEnd,
    CtrlPrtSc,
    ShiftTab,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    ShiftF1,
    ShiftF2,
    ShiftF3,
    ShiftF4,
    ShiftF5,
    ShiftF6,
    ShiftF7,
    ShiftF8,
    ShiftF9,
    ShiftF10,
    CtrlF1,
    CtrlF2,
    CtrlF3,
    CtrlF4,
    CtrlF5,
    CtrlF6,
    CtrlF7,
    CtrlF8,
    CtrlF9,
    CtrlF10,
    AltF1,
    AltF2,
    AltF3,
    AltF4,
    AltF5,
    AltF6,
    AltF7,
    AltF8,
    AltF9,
    AltF10,
    AltC,
    AltX,
    AltM,
    AltQ,
    AltH,
    AltF,
    AltS,
    Alt1,
    Alt2,
    Alt3,
    Alt9,
    Alt0,
    AltEsc,
    AltBackspace,
    AltEnter,
    Keypad5,
    CtrlUp,
    CtrlDown,
    CtrlTab,
    AltHome,
    AltUp,
    AltPgUp,
    AltLeft,
    AltRight,
    AltEnd,
    AltDown,
    AltPgDn,
    AltTab,
    Word(0x48, 0xE0),
    Word(0x50, 0xE0),
    Word(0x49, 0xE0),
    Word(0x51, 0xE0),
    Word(0x47, 0xE0),
    Word(0x4F, 0xE0),
    Word(0x4B, 0xE0),
    Word(0x4D, 0xE0),
    Word(0x53, 0xE0),
    Word(0x52, 0xE0),
    Word(0xE0, 0x0D),
    Word(0xE0, 0x2F),
};

constexpr uint8_t WaitPrefix = 0xFB;
constexpr uint8_t NextRun = 0xFC;
constexpr uint8_t KeypadCharacter = 0xFD;
constexpr uint8_t RawScanCode = 0xFE;
constexpr uint8_t GreyKey = 0xFF;
constexpr unsigned MaxRuns = 4;

inline std::string ReadSource(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

inline const BoundSource* BookFor(uint8_t Setup) {
  static const BoundSource* Default =
      BindOnce(ReadSource(QUIRE_SOURCE_DIR "/book/default/quire-guide.book"));
  static const BoundSource* Small = BindOnce(SmallBookSource());
  return Setup & 1 ? Small : Default;
}

inline std::vector<std::string> ArgsFor(uint8_t Choice) {
  Choice %= 32;
  if (Choice <= 18) return {std::to_string(Choice)};
  if (Choice == 19) return {"19"};
  if (Choice == 20) return {"3", "4"};
  return {};
}

constexpr std::string_view HelpName = "HELP.TXT";
constexpr std::string_view HelpText =
    "Keys: the arrows move\r\nF: find text\r\nA line without a colon\r\n:a colon first\r\n";

// The keys of one run, up to its end mark; At moves past them.
inline void ScriptRun(platform::HeadlessFrontEnd& Front, const uint8_t* Data, size_t Size,
                      size_t& At) {
  auto Next = [&]() -> int { return At < Size ? Data[At++] : -1; };
  for (int B = Next(); B >= 0; B = Next()) {
    const auto Byte = uint8_t(B);
    if (Byte == NextRun) return;
    if (Byte == WaitPrefix || Byte == KeypadCharacter || Byte == RawScanCode || Byte == GreyKey) {
      const int N = Next();
      if (N < 0) return;
      const auto Value = uint8_t(N);
      if (Byte == WaitPrefix) {
        Front.Wait(Value * 10u);
      } else if (Byte == KeypadCharacter) {
        if (Value != 0) Front.Key(Word(0, Value));  // word 0 is Ctrl+Break
      } else if (Byte == RawScanCode) {
        if (Value != 0) Front.Key(Word(Value, 0));
      } else {
        Front.Key(Word(0xE0, Value));
      }
    } else if (Byte == 0x00) {
      Front.Key(Ctrl2);
    } else if (Byte == 0x7F) {
      Front.Key(CtrlBackspace);
    } else if (Byte < 0x80) {
      Front.Key(ForCharacter(Byte));
    } else {
      Front.Key(ExtendedKeys[(Byte - 0x80) % std::size(ExtendedKeys)]);
    }
  }
}

// What must hold after every run.
inline std::string CheckRun(const Machine& Run, const Machine::Outcome& O,
                            const ScratchDrive& Drive) {
  if (O.Returned) return "the entry point returned without ending the process";
  const bool Normal = O.End.ExitCode == 0 && O.End.Reason == platform::EndReason::Normal;
  const bool KeysRanOut =
      O.End.ExitCode == 255 && O.End.Reason == platform::EndReason::ScriptExhausted;
  if (!Normal && !KeysRanOut) return "exit code " + std::to_string(O.End.ExitCode);
  for (const std::string& Name : Drive.Strays()) return "a file outside drive C: " + Name;
  const viewer::Program& P = Run.P;
  if (P.Book.Header.Bytes == nullptr) return "";  // ended before the book was opened
  const unsigned Lines = P.Book.LineCount;
  auto Inside = [Lines](unsigned L) { return L >= 1 && L <= Lines; };
  const reading::ReadingState& R = P.Reading;
  if (!Inside(R.TopLine)) return "TopLine " + std::to_string(R.TopLine) + " outside the book";
  if (R.TopIndex != R.TopLine - 1) return "TopIndex is not TopLine - 1";
  if (R.ColumnOffset > 193) return "ColumnOffset above 193";
  const reading::HistoryState& H = P.History;
  if (H.HistoryCount > reading::HistorySlots) return "more than ten history entries";
  // A resumed history counts ten slots; those never filled hold line 0.
  for (unsigned I = 0; I < H.HistoryCount; ++I) {
    if (H.History[I].TopLine != 0 && !Inside(H.History[I].TopLine))
      return "a history entry outside the book";
  }
  if (H.Bookmark.TopLine != 0 && !Inside(H.Bookmark.TopLine)) return "the bookmark is outside";
  return "";
}

}  // namespace keystream

// Empty when the input shows no fault; else what went wrong.
inline std::string KeyStreamBody(const uint8_t* Data, size_t Size) {
  using namespace keystream;
  static const ScratchDrive Drive;
  size_t At = 0;
  auto Next = [&]() -> uint8_t { return At < Size ? Data[At++] : 0; };
  const uint8_t Setup = Next();
  const BoundSource* Book = BookFor(Setup);
  if (Book == nullptr) return "the writer refused a key stream book";
  const platform::MachineProfile Profile = ProfileFor(Next());
  const std::vector<std::string> Args = ArgsFor(Next());

  Drive.Clear();
  if (Setup & 2) {
    std::ofstream((Drive.DriveRoot() / std::string(HelpName)).string(), std::ios::binary)
        << HelpText;
  }
  for (unsigned N = 1; N <= MaxRuns; ++N) {
    Machine Run(Book->Book, Profile, Drive, Args);
    Run.P.Reading.HelpFileBaseName = std::string(HelpName);
    ScriptRun(Run.Front, Data, Size, At);
    const Machine::Outcome O = Run.Run([](viewer::Program& P) { app::MainBlock(P); });
    const std::string Fault = CheckRun(Run, O, Drive);
    if (!Fault.empty()) return "run " + std::to_string(N) + ": " + Fault;
    if (At >= Size) break;
  }
  return "";
}

}  // namespace fuzzing
