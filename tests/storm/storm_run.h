// One storm: a seed's key script played into the whole program, headless, on a temporary
// drive C: and with the printer writing to a file in a directory of its own. The script is
// cut into pieces; each piece runs until it runs dry, and when the program ends before its
// piece does, it is started again on the same drive (so the resume file and the files sent
// meet the next start) with the rest of the piece. After every run the checks are made;
// what they find comes back as text that names the seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/storm/storm_keys.h"

namespace storm {

struct Book {
  std::string Name;  // "default" or "big"
  std::string Source;
};

struct Outcome {
  std::vector<std::string> Findings;  // empty: nothing broke
  uint32_t Runs = 0;                  // program starts
  uint32_t NormalEnds = 0;
  uint32_t KeysDelivered = 0;
  uint32_t DryEnds = 0;         // runs ended by their piece of the script running dry
  uint32_t TextViewChecks = 0;  // of those, ends in the text view, whose screen was checked
};

// The books the storms run on, bound once.
const Book& DefaultBook();
const Book& SevenBankBook();
const Book* BookNamed(const std::string& Name);

Outcome RunStorm(const Book& B, uint32_t Seed, uint32_t Keys,
                 NameList Names = NameList::WithoutConsole);

// A key script in the headless front end's notation ("<Enter>TS..."), one text per run,
// the runs one after the other on one drive, each given the checks a storm's run gets.
Outcome RunKeyScript(const Book& B, const std::vector<std::string>& Runs);

// The command that replays one storm. Storms with CON among the names are the regression
// table's, and KeyStorm.Regressions replays them.
std::string ReplayCommand(const Book& B, uint32_t Seed, uint32_t Keys,
                          NameList Names = NameList::WithoutConsole);
constexpr const char* ReplayRegressions = "test_storm --gtest_filter=KeyStorm.Regressions";

// From here until the call ends, a crash, a sanitizer report or a hang past HangSeconds
// prints which storm was running, so even a storm that kills the process can be replayed.
class CrashNote {
 public:
  CrashNote(const Book& B, uint32_t Seed, uint32_t Keys, unsigned HangSeconds = 600);
  // What names the run ("seed 7 on the default book, 2000 keys"), Replay how to run it again.
  CrashNote(const std::string& What, const std::string& Replay, unsigned HangSeconds = 600);
  ~CrashNote();
};

}  // namespace storm
