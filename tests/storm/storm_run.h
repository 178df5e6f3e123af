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

Outcome RunStorm(const Book& B, uint32_t Seed, uint32_t Keys);

// The command that replays one storm.
std::string ReplayCommand(const Book& B, uint32_t Seed, uint32_t Keys);

// From here until the call ends, a crash, a sanitizer report or a hang past HangSeconds
// prints which storm was running, so even a storm that kills the process can be replayed.
class CrashNote {
 public:
  CrashNote(const Book& B, uint32_t Seed, uint32_t Keys, unsigned HangSeconds = 600);
  ~CrashNote();
};

}  // namespace storm
