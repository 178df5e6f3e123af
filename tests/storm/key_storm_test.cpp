// Random key storms over the whole program, on the default book and on the seven-bank book.
// A short run by default; the environment asks for more:
//   QUIRE_STORM_SEEDS=1000 QUIRE_STORM_KEYS=10000   seeds and keys per seed
//   QUIRE_STORM_FIRST_SEED=N                        the first seed (default 1)
//   QUIRE_STORM_BOOK=default|big                    one book only
// Every failure names its seed and the command that replays it. Storms that once found a
// fault are replayed by KeyStorm.Regressions.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/storm/storm_run.h"

namespace {

uint32_t Setting(const char* Name, uint32_t Default) {
  const char* Value = std::getenv(Name);
  if (Value == nullptr || *Value == '\0') return Default;
  return uint32_t(std::strtoul(Value, nullptr, 10));
}

bool BookChosen(const storm::Book& B) {
  const char* Only = std::getenv("QUIRE_STORM_BOOK");
  return Only == nullptr || *Only == '\0' || B.Name == Only;
}

void Storms(const storm::Book& B) {
  if (!BookChosen(B)) GTEST_SKIP() << "QUIRE_STORM_BOOK names the other book";
  const uint32_t First = Setting("QUIRE_STORM_FIRST_SEED", 1);
  const uint32_t Seeds = Setting("QUIRE_STORM_SEEDS", 20);
  const uint32_t Keys = Setting("QUIRE_STORM_KEYS", 2000);
  const auto Start = std::chrono::steady_clock::now();
  uint64_t Delivered = 0, Runs = 0, NormalEnds = 0, DryEnds = 0, TextViews = 0, Findings = 0;
  for (uint32_t Seed = First; Seed < First + Seeds; ++Seed) {
    storm::CrashNote Note(B, Seed, Keys);
    const storm::Outcome O = storm::RunStorm(B, Seed, Keys);
    for (const std::string& F : O.Findings) ADD_FAILURE() << F;
    Delivered += O.KeysDelivered;
    Runs += O.Runs;
    NormalEnds += O.NormalEnds;
    DryEnds += O.DryEnds;
    TextViews += O.TextViewChecks;
    Findings += O.Findings.empty() ? 0 : 1;
  }
  const double Seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  std::printf(
      "[storm] %s book: seeds %u to %u, %u keys each: %llu keys read, %llu starts, "
      "%llu normal ends, %llu dry ends (%llu in the text view), %llu seeds with findings, "
      "%.1f s\n",
      B.Name.c_str(), unsigned(First), unsigned(First + Seeds - 1), unsigned(Keys),
      (unsigned long long)Delivered, (unsigned long long)Runs, (unsigned long long)NormalEnds,
      (unsigned long long)DryEnds, (unsigned long long)TextViews, (unsigned long long)Findings,
      Seconds);
}

TEST(KeyStorm, DefaultBook) {
  Storms(storm::DefaultBook());
}

TEST(KeyStorm, SevenBankBook) {
  Storms(storm::SevenBankBook());
}

// Storms and key scripts that once broke something, replayed as they were found: each
// failed before its fault was mended.
struct StormRegression {
  const char* Book;
  uint32_t Seed;
  uint32_t Keys;
  storm::NameList Names;
};
struct ScriptRegression {
  const char* Book;
  std::vector<std::string> Runs;  // one key script per run, on one drive
};

// Appending to CON read the keyboard for an old end mark, and the keys after the answer
// were echoed over the screen as a console line (storms of the time sent to CON).
const std::vector<StormRegression> RegressionStorms = {
    {"default", 733, 2000, storm::NameList::WithConsole},
    {"default", 892, 2000, storm::NameList::WithConsole},
    {"big", 724, 2000, storm::NameList::WithConsole},
};
const std::vector<ScriptRegression> RegressionScripts = {
    {"default", {"<Enter>TSCON<Enter>A<wait 10>M"}},
};

TEST(KeyStorm, Regressions) {
  for (const StormRegression& R : RegressionStorms) {
    const storm::Book* B = storm::BookNamed(R.Book);
    ASSERT_NE(B, nullptr) << R.Book;
    storm::CrashNote Note("regression seed " + std::to_string(R.Seed) + " on the " + B->Name +
                              " book, " + std::to_string(R.Keys) + " keys",
                          storm::ReplayRegressions);
    for (const std::string& F : storm::RunStorm(*B, R.Seed, R.Keys, R.Names).Findings) {
      ADD_FAILURE() << F;
    }
  }
  for (const ScriptRegression& R : RegressionScripts) {
    const storm::Book* B = storm::BookNamed(R.Book);
    ASSERT_NE(B, nullptr) << R.Book;
    storm::CrashNote Note("a regression key script on the " + B->Name + " book",
                          storm::ReplayRegressions);
    for (const std::string& F : storm::RunKeyScript(*B, R.Runs).Findings) ADD_FAILURE() << F;
  }
}

}  // namespace
