// The storm runner and its checks.
#include "tests/storm/storm_run.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/core/front_end.h"
#include "reading/line_drawing.h"
#include "tests/storm/storm_keys.h"
#include "tests/support/big_book.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_snapshot.h"
#include "tests/support/temp_drive.h"
#include "viewer/program.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define QUIRE_STORM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define QUIRE_STORM_SANITIZED 1
#endif
#endif
#ifdef QUIRE_STORM_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace storm {

namespace fs = std::filesystem;

namespace {

constexpr const char* PrinterFile = "LPT1.OUT";
constexpr size_t KeysShownBeforeFailure = 40;
// Steps in one piece of a storm's script.
constexpr size_t MinPiece = 40, MaxPiece = 600;
// Virtual time a run may go on by itself (automatic scrolling) after its piece ran dry.
constexpr uint64_t DryLimitMs = 30 * 1000;

std::string ReadText(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

bool HoldsStormName(const std::string& Name) {
  std::string Lower = Name;
  for (char& C : Lower) C = char(std::tolower(static_cast<unsigned char>(C)));
  return Lower.find("qstorm") != std::string::npos;
}

std::string RowChars(const platform::Pc& M, int Row) {
  std::string S;
  for (int Column = 1; Column <= 80; ++Column) S += char(support::CharAt(M, Column, Row));
  return S;
}

class Checker {
 public:
  // Name says what is checked, e.g. "storm on the default book, seed 7".
  Checker(std::string Name, std::vector<std::string>& Findings)
      : Name_(std::move(Name)), Findings_(Findings) {}

  void Fail(const std::string& What) {
    Findings_.push_back(Name_ + ", run " + std::to_string(Run_) + ": " + What + Context_);
  }
  void SetRun(uint32_t Run, std::string Context) {
    Run_ = Run;
    Context_ = std::move(Context);
  }

  // The reading state stays inside the book whatever the keys did.
  void State(const viewer::Program& P) {
    const uint16_t LineCount = P.Book.LineCount;
    const reading::ReadingState& R = P.Reading;
    if (R.TopLine < 1 || R.TopLine > std::max<uint16_t>(LineCount, 1)) {
      Fail("TopLine " + std::to_string(R.TopLine) + " outside 1 to " + std::to_string(LineCount));
    }
    if (R.TopIndex != R.TopLine - 1) {
      Fail("TopIndex " + std::to_string(R.TopIndex) + " with TopLine " + std::to_string(R.TopLine));
    }
    if (R.ColumnOffset > 193) Fail("ColumnOffset " + std::to_string(R.ColumnOffset));
    if (R.ScreenRows != 25 && R.ScreenRows != 43 && R.ScreenRows != 50) {
      Fail("ScreenRows " + std::to_string(R.ScreenRows));
    }
    if (P.History.HistoryCount > reading::HistorySlots) {
      Fail("HistoryCount " + std::to_string(P.History.HistoryCount));
    }
    const reading::MarkedBlock& K = P.Mark;
    if (K.Marking && (K.MarkFrom < 1 || K.MarkFrom > K.MarkTo || K.MarkTo > LineCount)) {
      Fail("marked block " + std::to_string(K.MarkFrom) + " to " + std::to_string(K.MarkTo));
    }
    const uint8_t Entries = P.Book.Header.MenuEntryCount();
    if (Entries >= 2 && (P.Menu.MenuSelection < 1 || P.Menu.MenuSelection > Entries)) {
      Fail("MenuSelection " + std::to_string(P.Menu.MenuSelection) + " of " +
           std::to_string(Entries));
    }
    if (P.Screen.WindowDepth > screen::MaxWindows) {
      Fail("window depth " + std::to_string(P.Screen.WindowDepth));
    }
  }

  // When the script ran dry in the text view: both bars whole in BarColour, the position
  // display right, and the window just what a fresh RedrawText draws (characters only: a
  // search hit is re-coloured in place).
  bool TextView(viewer::Program& P) {
    platform::Pc& M = P.Pc;
    const int Rows = P.Reading.ScreenRows;
    const std::string Bottom = RowChars(M, Rows);
    if (!Bottom.starts_with(" L: ") || P.Screen.WindowDepth != 0) return false;  // elsewhere
    const uint8_t Bar = P.Colours.BarColour;
    for (int Row : {1, Rows}) {
      const std::string Text = RowChars(M, Row);
      if (Text.find_first_not_of(' ') == std::string::npos) {
        Fail("bar on row " + std::to_string(Row) + " is blank");
      }
      for (int Column = 1; Column <= 80; ++Column) {
        if (support::AttrAt(M, Column, Row) != Bar) {
          Fail("bar on row " + std::to_string(Row) + " has attribute " +
               std::to_string(support::AttrAt(M, Column, Row)) + " at column " +
               std::to_string(Column) + ", not BarColour " + std::to_string(Bar) + "\n" +
               support::Snapshot(M));
          break;
        }
      }
    }
    const unsigned Last = std::min<unsigned>(P.Reading.TopIndex + Rows - 2u, P.Book.LineCount);
    std::string Shown = Bottom.substr(3, 5);  // columns 4 to 8
    Shown.erase(0, Shown.find_first_not_of(' '));
    if (Shown != std::to_string(Last)) {
      Fail("position display shows \"" + Shown + "\" for last line " + std::to_string(Last));
    }
    std::vector<std::string> Before;
    for (int Row = 2; Row < Rows; ++Row) Before.push_back(RowChars(M, Row));
    const std::string Screen = support::Snapshot(M);
    reading::RedrawText(P);
    for (int Row = 2; Row < Rows; ++Row) {
      if (RowChars(M, Row) != Before[size_t(Row - 2)]) {
        Fail("text window row " + std::to_string(Row) + " differs from a fresh redraw at TopLine " +
             std::to_string(P.Reading.TopLine) + "\nshown:\n" + Screen + "redrawn:\n" +
             support::Snapshot(M));
        break;
      }
    }
    return true;
  }

  // Nothing outside the drive: the printer's directory holds only its file, and no name
  // the storm typed stands beside the drive, in the working directory or at the root.
  void Files(const support::TempDrive& Drive, const support::TempDrive& Outside) {
    for (const auto& E : fs::directory_iterator(Outside.Root())) {
      if (E.path().filename() != PrinterFile) {
        Fail("a file appeared beside the printer's: " + E.path().string());
      }
    }
    std::error_code Ec;
    for (const fs::path& Dir :
         {Drive.Root().parent_path(), fs::current_path(Ec), fs::path("/"), fs::path("/tmp")}) {
      for (const auto& E : fs::directory_iterator(Dir, Ec)) {
        if (HoldsStormName(E.path().filename().string())) {
          Fail("a file outside the drive: " + E.path().string());
        }
      }
    }
  }

 private:
  std::string Name_;
  std::vector<std::string>& Findings_;
  uint32_t Run_ = 0;
  std::string Context_;
};

// The drive, the printer beside it and the program, as every storm has them.
struct StormMachine {
  explicit StormMachine(const Book& B) : Run(B.Source, Options(Outside)) {}

  static support::ProgramRunOptions Options(const support::TempDrive& Outside) {
    support::ProgramRunOptions O;
    O.Profile.PrinterTarget = (Outside.Root() / PrinterFile).string();
    O.Environment = {"PATH=C:\\BIN;C:\\", "COMSPEC=C:\\COMMAND.COM"};
    return O;
  }

  support::TempDrive Outside;
  support::ProgramRun Run;
};

enum class RunEnd { RanDry, Ended, Broke };

// The checks after every run, and how the run ended.
RunEnd CheckRun(Checker& Check, support::ProgramRun& Run, const support::RunOutcome& R,
                Outcome& O) {
  viewer::Program& P = Run.Program();
  Check.State(P);
  // No program the directives name exists on the drive, so none may have run.
  if (Run.Front().HandOverCount() != 0) Check.Fail("the terminal was handed to a child program");
  if (!R.Ended) {
    Check.Fail("the entry point returned instead of ending the process");
    return RunEnd::Broke;
  }
  if (R.Reason == platform::EndReason::ScriptExhausted) {
    O.TextViewChecks += Check.TextView(P) ? 1 : 0;
    ++O.DryEnds;
    return RunEnd::RanDry;
  }
  if (R.Reason != platform::EndReason::Normal || R.ExitCode != 0) {
    Check.Fail("the process ended with exit code " + std::to_string(R.ExitCode));
    return RunEnd::Broke;
  }
  ++O.NormalEnds;
  return RunEnd::Ended;
}

// The keys a run was given up to the one it stopped at, for the report.
std::string KeysBefore(const std::vector<Step>& Script, size_t First, size_t Stop) {
  std::string S;
  const size_t From = Stop > First + KeysShownBeforeFailure ? Stop - KeysShownBeforeFailure : First;
  for (size_t I = From; I < Stop && I < Script.size(); ++I) S += Describe(Script[I]) + " ";
  return S;
}

// Crash reporting: the text to print, ready before anything can go wrong.
char CrashText[768];
volatile size_t CrashLength = 0;

void WriteCrashText() {
  if (CrashLength > 0) {
    [[maybe_unused]] ssize_t Ignored = ::write(STDERR_FILENO, CrashText, CrashLength);
  }
}

void OnFatalSignal(int Signal) {
  WriteCrashText();
  ::signal(Signal, SIG_DFL);
  ::raise(Signal);
}

}  // namespace

const Book& DefaultBook() {
  static const Book B{
      "default", ReadText(fs::path(QUIRE_SOURCE_DIR) / "book" / "default" / "quire-guide.book")};
  return B;
}

const Book& SevenBankBook() {
  static const Book B{"big", support::SevenBankBook()};
  return B;
}

const Book* BookNamed(const std::string& Name) {
  if (Name == "default") return &DefaultBook();
  if (Name == "big") return &SevenBankBook();
  return nullptr;
}

std::string ReplayCommand(const Book& B, uint32_t Seed, uint32_t Keys, NameList Names) {
  if (Names == NameList::WithConsole) return ReplayRegressions;
  return "QUIRE_STORM_BOOK=" + B.Name + " QUIRE_STORM_FIRST_SEED=" + std::to_string(Seed) +
         " QUIRE_STORM_SEEDS=1 QUIRE_STORM_KEYS=" + std::to_string(Keys) +
         " test_storm --gtest_filter='KeyStorm.*'";
}

Outcome RunStorm(const Book& B, uint32_t Seed, uint32_t Keys, NameList Names) {
  Outcome O;
  Checker Check("storm on the " + B.Name + " book, seed " + std::to_string(Seed), O.Findings);
  const std::vector<Step> Script = MakeScript(Seed, Keys, Names);

  StormMachine Machine(B);
  support::ProgramRun& Run = Machine.Run;
  const bool WithHelp = Seed % 2 == 1;
  if (WithHelp) Run.Drive.WriteFile("QUIREHLP", "Keys: the help page\r\nQ: quit\r\n");

  // The script is played in pieces that each end by running dry, so that the screen is
  // looked at many times in a storm; within a piece, a program that ends is started again.
  std::mt19937 Cuts(Seed ^ 0x5EEDu);
  size_t Next = 0;  // the first step no run has been given yet
  while (Next < Script.size() && O.Findings.empty()) {
    const size_t PieceEnd =
        std::min(Script.size(), Next + MinPiece + Cuts() % (MaxPiece - MinPiece));
    while (Next < PieceEnd) {
      platform::HeadlessFrontEnd& Front = Run.Fresh();
      Front.DryLimitMs = DryLimitMs;
      if (WithHelp) Run.Program().Reading.HelpFileBaseName = "QUIREHLP";
      std::vector<size_t> KeyAt;  // the step of each key this run was given
      for (size_t I = Next; I < PieceEnd; ++I) {
        if (Script[I].IsKey) {
          Front.Key(Script[I].KeyWord);
          KeyAt.push_back(I);
        } else {
          Front.Wait(Script[I].WaitMs);
        }
      }
      const support::RunOutcome R = Run.Run();
      ++O.Runs;
      const uint32_t Delivered = Front.KeysDelivered();
      O.KeysDelivered += Delivered;
      const size_t Stop =
          Delivered == 0 ? Next : KeyAt[std::min<size_t>(Delivered, KeyAt.size()) - 1] + 1;
      Check.SetRun(O.Runs, "\nlast keys of the run: " + KeysBefore(Script, Next, Stop) +
                               "\nreplay: " + ReplayCommand(B, Seed, Keys, Names));
      if (CheckRun(Check, Run, R, O) == RunEnd::RanDry) {
        Next = PieceEnd;
        break;
      }
      if (!O.Findings.empty()) break;
      if (Delivered == 0) {
        Check.Fail("a run ended without reading a key");
        break;
      }
      Next = Stop;
    }
  }
  Check.Files(Run.Drive, Machine.Outside);
  return O;
}

Outcome RunKeyScript(const Book& B, const std::vector<std::string>& Runs) {
  Outcome O;
  std::string Name = "key script on the " + B.Name + " book:";
  for (const std::string& Keys : Runs) Name += " \"" + Keys + "\"";
  Checker Check(Name, O.Findings);
  StormMachine Machine(B);
  for (const std::string& Keys : Runs) {
    platform::HeadlessFrontEnd& Front = Machine.Run.Fresh();
    Front.DryLimitMs = DryLimitMs;
    Front.Script(Keys);
    const support::RunOutcome R = Machine.Run.Run();
    ++O.Runs;
    O.KeysDelivered += Front.KeysDelivered();
    Check.SetRun(O.Runs, "");
    if (CheckRun(Check, Machine.Run, R, O) == RunEnd::Broke) break;
  }
  Check.Files(Machine.Run.Drive, Machine.Outside);
  return O;
}

CrashNote::CrashNote(const Book& B, uint32_t Seed, uint32_t Keys, unsigned HangSeconds)
    : CrashNote("seed " + std::to_string(Seed) + " on the " + B.Name + " book, " +
                    std::to_string(Keys) + " keys",
                ReplayCommand(B, Seed, Keys), HangSeconds) {}

CrashNote::CrashNote(const std::string& What, const std::string& Replay, unsigned HangSeconds) {
  const int N = std::snprintf(CrashText, sizeof CrashText,
                              "\nstorm: this storm was running (%s); replay: %s\n", What.c_str(),
                              Replay.c_str());
  CrashLength = N > 0 ? std::min<size_t>(size_t(N), sizeof CrashText - 1) : 0;
  static bool Installed = false;
  if (!Installed) {
    Installed = true;
#ifdef QUIRE_STORM_SANITIZED
    // The sanitizers keep their own handlers for faults and report through this.
    __sanitizer_set_death_callback(WriteCrashText);
#else
    for (int Signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(Signal, OnFatalSignal);
#endif
    for (int Signal : {SIGABRT, SIGALRM}) ::signal(Signal, OnFatalSignal);
  }
  ::alarm(HangSeconds);
}

CrashNote::~CrashNote() {
  ::alarm(0);
  CrashLength = 0;
}

}  // namespace storm
