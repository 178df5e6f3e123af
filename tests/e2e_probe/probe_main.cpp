// A small program on the terminal front end for the end-to-end tests: a simulated PC whose
// video memory holds test content (every character code, colour rows, blink and bright
// backgrounds), that logs every key word it receives and acts on the words its arguments
// name (exit, exit at once, raise a signal, pause, hand the terminal over).
//
// quire_e2e_probe [--log FILE] [--pid FILE] [--mono] [--bright] [--rows N|fit] [--cursor]
//                 [--exit WORD=CODE] [--exit-now WORD=CODE] [--signal WORD=NUMBER]
//                 [--pause WORD=MS] [--handover WORD]
// WORD is a key word in hex. Ctrl+Break (Ctrl+C) always ends with exit code 255.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/frontend/terminal_front_end.h"
#include "platform/pc/pc.h"

namespace {

// Plays the program under test: it paints a fixed screen into the simulated video memory, then
// loops showing it, waiting for a key word, logging the word and doing what the options attach to
// it. main parses the options, writes the process id, opens the front end and hands both to Run,
// whose result becomes the exit code. A test outside follows progress through the log, where K
// lines are key words and E lines are events, or through the screen itself. The front end must
// outlive the machine in Run, which refers to it.
struct Options {
  std::string Log;
  std::string PidFile;
  bool Mono = false;
  bool Bright = false;
  bool Cursor = false;
  int Rows = 25;
  // Keyed by key word. One word may stand in several maps; Run tries them in a fixed order, and an
  // exit keeps the later ones from being reached.
  std::map<uint16_t, int> ExitOn, ExitNowOn, SignalOn, PauseOn;
  std::map<uint16_t, bool> HandOverOn;
};

void AppendLog(const Options& O, const std::string& Line) {
  if (O.Log.empty()) return;
  // The file is opened, written and closed for each line, so nothing waits in a buffer of this
  // process and the lines already logged outlast a sudden end by a signal.
  const int Fd = open(O.Log.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (Fd < 0) return;
  const std::string Text = Line + "\n";
  [[maybe_unused]] const ssize_t N = write(Fd, Text.data(), Text.size());
  close(Fd);
}

bool ParseWordValue(const char* Text, std::map<uint16_t, int>& Into) {
  char* End = nullptr;
  const unsigned long Word = std::strtoul(Text, &End, 16);
  // Refused are a text with no hex digits, one without = right after them, and a word above 16
  // bits. "011B=7" stores 7 under 0x011B; a repeated word keeps its last value.
  if (End == Text || *End != '=' || Word > 0xFFFF) return false;
  Into[uint16_t(Word)] = std::atoi(End + 1);
  return true;
}

bool ParseOptions(int Argc, char** Argv, Options& O) {
  for (int I = 1; I < Argc; ++I) {
    const std::string A = Argv[I];
    const char* Next = I + 1 < Argc ? Argv[I + 1] : nullptr;
    // Moves the loop past the value. Next was read before the step, so it is still the argument
    // right after the option; call this once per option.
    auto Take = [&]() -> const char* {
      ++I;
      return Next;
    };
    if (A == "--mono") {
      O.Mono = true;
    } else if (A == "--bright") {
      O.Bright = true;
    } else if (A == "--cursor") {
      O.Cursor = true;
    } else if (Next == nullptr) {
      // The options below all need a value, so from here on Take cannot return null. An unknown
      // last argument ends here too.
      return false;
    } else if (A == "--log") {
      O.Log = Take();
    } else if (A == "--pid") {
      O.PidFile = Take();
    } else if (A == "--rows") {
      const std::string V = Take();
      O.Rows = V == "fit" ? platform::TerminalFrontEnd::FittingRows() : std::atoi(V.c_str());
    } else if (A == "--exit") {
      if (!ParseWordValue(Take(), O.ExitOn)) return false;
    } else if (A == "--exit-now") {
      if (!ParseWordValue(Take(), O.ExitNowOn)) return false;
    } else if (A == "--signal") {
      if (!ParseWordValue(Take(), O.SignalOn)) return false;
    } else if (A == "--pause") {
      if (!ParseWordValue(Take(), O.PauseOn)) return false;
    } else if (A == "--handover") {
      O.HandOverOn[uint16_t(std::strtoul(Take(), nullptr, 16))] = true;
    } else {
      return false;
    }
  }
  // Checks the result of "fit" as well as a typed number; text that is not a number became 0 and
  // is refused.
  return O.Rows == 25 || O.Rows == 43 || O.Rows == 50;
}

class Screen {
 public:
  Screen(platform::Pc& M) : M_(M) {}

  void Put(int Row, int Column, uint8_t Code, uint8_t Attribute) {
    // Cells past the right edge or the last row are dropped, so long text is cut and does not
    // wrap. Rows and columns below 0 are not checked for; callers pass none.
    if (Row >= M_.Video.Rows || Column >= 80) return;
    // A cell is two bytes, the code and then its attribute, 80 cells to a row: row 2, column 8
    // lies at (2 * 80 + 8) * 2 = 336.
    uint8_t* Cell = M_.Mem.At(platform::FarPtr(M_.VideoSegment(), platform::Offset(0)).Linear()) +
                    (Row * 80 + Column) * 2;
    Cell[0] = Code;
    Cell[1] = Attribute;
  }
  void Text(int Row, int Column, const std::string& S, uint8_t Attribute) {
    for (size_t I = 0; I < S.size(); ++I) Put(Row, Column + int(I), uint8_t(S[I]), Attribute);
  }

 private:
  platform::Pc& M_;
};

// Row layout the tests read: 0 title, 2-5 the 256 codes (64 a row from column 8), 7
// foregrounds, 8 backgrounds (8 to 15 with bit 7), 9 blink, 10 monochrome attributes,
// 20 the last key, the last row full to its bottom right cell.
void FillScreen(platform::Pc& M, const Options& O) {
  Screen S(M);
  for (int Row = 0; Row < M.Video.Rows; ++Row) {
    for (int Column = 0; Column < 80; ++Column) S.Put(Row, Column, ' ', 0x07);
  }
  for (int Column = 0; Column < 80; ++Column) S.Put(0, Column, ' ', 0x1F);
  S.Text(0, 1, "quire terminal probe", 0x1F);
  for (int Code = 0; Code < 256; ++Code) {
    // Code 0x41 is 65, so it goes to row 2 + 1 = 3, column 8 + 1 = 9.
    const int Row = 2 + Code / 64;
    if (Code % 64 == 0) {
      char Label[8];
      std::snprintf(Label, sizeof Label, "%02X-%02X", Code, Code + 63);
      S.Text(Row, 1, Label, 0x07);
    }
    S.Put(Row, 8 + Code % 64, uint8_t(Code), 0x07);
  }
  for (int C = 0; C < 16; ++C) {
    char Label[8];
    std::snprintf(Label, sizeof Label, "F%X", C);
    S.Text(7, C * 5, Label, uint8_t(C));
    std::snprintf(Label, sizeof Label, "B%X", C);
    // C is the background half and bright white the text: C = 9 gives 9Fh. For 15 the text is
    // black (F0h), as white on bright white would not show.
    S.Text(8, C * 5, Label, uint8_t(C << 4 | (C == 15 ? 0x00 : 0x0F)));
  }
  S.Text(9, 0, "BLINK", 0x8E);
  const uint8_t MonoAttrs[] = {0x07, 0x0F, 0x70, 0x01, 0x09, 0x00, 0x87};
  for (size_t I = 0; I < sizeof MonoAttrs; ++I) {
    char Label[8];
    std::snprintf(Label, sizeof Label, "M%02X", MonoAttrs[I]);
    S.Text(10, int(I) * 6, Label, MonoAttrs[I]);
  }
  S.Text(20, 0, "Last key: none", 0x07);
  const int Last = M.Video.Rows - 1;
  for (int Column = 0; Column < 80; ++Column) S.Put(Last, Column, '#', 0x4F);
  // Starts at column 1, so a # stays in front of the words.
  S.Text(Last, 1, "bottom row", 0x4F);
  if (O.Cursor) {
    // Column first, then row.
    M.Video.Cursor[0] = {10, 20};
    M.Video.CursorStart = 6;
    M.Video.CursorEnd = 7;
  } else {
    // Bit 5 of the start line is what turns a PC's text cursor off.
    M.Video.CursorStart = 0x20;
  }
}

int Run(platform::TerminalFrontEnd& Front, const Options& O) {
  platform::MachineProfile Profile;
  if (O.Mono) Profile.Display = platform::DisplayProfile::Mda;
  platform::Pc M(Front, Profile);
  M.Video.Mode = O.Mono ? 7 : 3;
  // The mode and the row count must be set before FillScreen, which takes its bounds and its last
  // row from the machine.
  M.Video.Rows = uint8_t(O.Rows);
  M.Video.BlinkEnabled = !O.Bright;
  FillScreen(M, O);
  Screen S(M);
  int Count = 0;
  try {
    for (;;) {
      // Shown before each wait, so the "Last key" line written in the previous round is on the
      // screen while the probe waits.
      M.Present();
      M.FillKeyboard(-1);
      // Taken without a check for an empty queue: the call above must have left at least one word.
      const uint16_t Word = M.Keyboard.Words.front();
      M.Keyboard.Words.pop_front();
      M.Keyboard.BreakPending = false;
      char Hex[8];
      std::snprintf(Hex, sizeof Hex, "%04X", Word);
      AppendLog(O, std::string("K ") + Hex);
      ++Count;
      S.Text(20, 0, "Last key: " + std::string(Hex) + "  keys: " + std::to_string(Count) + "   ",
             0x07);
      // Tested before the maps, so no option can give this word another meaning.
      if (Word == platform::BreakKeyWord) return 255;
      if (auto It = O.ExitOn.find(Word); It != O.ExitOn.end()) return It->second;
      // Unlike the return above, std::exit does not unwind: the destructors of M and of main's
      // Front do not run, though exit handlers and static destructors do.
      if (auto It = O.ExitNowOn.find(Word); It != O.ExitNowOn.end()) std::exit(It->second);
      // If the signal is handled or ignored, raise returns and the round goes on.
      if (auto It = O.SignalOn.find(Word); It != O.SignalOn.end()) raise(It->second);
      if (auto It = O.PauseOn.find(Word); It != O.PauseOn.end()) {
        AppendLog(O, "E pause-begin");
        // Brings the new key count to the screen before the pause, not after it.
        M.Present();
        M.Front.Pause(uint32_t(It->second));
        AppendLog(O, "E pause-end");
      }
      if (O.HandOverOn.count(Word) != 0) {
        // Until TakeBack the probe uses standard input and output directly; the read blocks, so
        // "taken-back" is logged only after input or its end.
        M.Front.HandOver();
        // What a child would do: write on the normal screen and read a line.
        const char Message[] = "child was here; type a line\n";
        [[maybe_unused]] ssize_t N = write(STDOUT_FILENO, Message, sizeof Message - 1);
        AppendLog(O, "E handed-over");
        char Line[128];
        N = read(STDIN_FILENO, Line, sizeof Line);
        M.Front.TakeBack();
        AppendLog(O, "E taken-back");
      }
    }
  } catch (const platform::ProcessEnd& End) {
    AppendLog(O, "E closed");
    return End.ExitCode;
  }
}

}  // namespace

int main(int Argc, char** Argv) {
  Options O;
  if (!ParseOptions(Argc, Argv, O)) {
    std::fprintf(stderr, "quire_e2e_probe: bad arguments\n");
    return 2;
  }
  if (!O.PidFile.empty()) {
    // Written before the terminal is opened, so the file is there even when opening fails.
    if (FILE* F = std::fopen(O.PidFile.c_str(), "w")) {
      std::fprintf(F, "%d\n", int(getpid()));
      std::fclose(F);
    }
  }
  std::string Error;
  std::unique_ptr<platform::TerminalFrontEnd> Front = platform::TerminalFrontEnd::Open(Error);
  if (!Front) {
    std::fprintf(stderr, "quire_e2e_probe: %s\n", Error.c_str());
    return 3;
  }
  AppendLog(O, "E started");
  const int Code = Run(*Front, O);
  // Run's machine is gone by now, so the front end can be destroyed, and that is done before the
  // process returns its code.
  Front.reset();
  return Code;
}
