// Random key scripts for the storms: a seed gives the same script every time. The keys are
// those a reader can press: every key of the command loop's two tables, the menu keys, the
// answers of the questions and dialogs, Esc, digits, letters and control characters, every
// extended key with its Shift, Ctrl and Alt forms, text and file names typed into the find,
// send and print questions, and now and then a pause that lets automatic scrolling run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace storm {

struct Step {
  bool IsKey = true;
  uint16_t KeyWord = 0;
  uint32_t WaitMs = 0;
};

// Which file names the send question is given (see SendNames).
enum class NameList { WithoutConsole, WithConsole };

// Steps holding exactly Keys keys (pauses come on top).
std::vector<Step> MakeScript(uint32_t Seed, uint32_t Keys,
                             NameList Names = NameList::WithoutConsole);

// A short readable form of a step for failure reports ("PgDn", "'t'", "<wait 300>").
std::string Describe(const Step& S);

// The file names the storms type into the send question: names in the drive, names that
// try to climb out of it, devices and names no file can have. Every name that could make a
// file holds "QSTORM", so the checks can look for it outside the drive. CON is not among
// them: what is sent to it is written over the screen, which the screen checks cannot allow
// for (storm_findings_test covers it). WithConsole gives the list as it was when CON was
// among them (after NUL), for the storms of that time that KeyStorm.Regressions replays.
const std::vector<std::string>& SendNames(NameList Names = NameList::WithoutConsole);

}  // namespace storm
