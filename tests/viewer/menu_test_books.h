// Book sources for the section, menu, resume, Info and help tests: numbered lines ("Line 1"
// ...), optionally in front matter and sections, with any settings put first.
#pragma once

#include <string>
#include <vector>

namespace menutest {

struct TestSection {
  std::string Name;  // empty: a section without a menu entry
  unsigned Lines = 1;
};

inline std::string NumberedLines(unsigned From, unsigned Count) {
  std::string S;
  for (unsigned I = From; I < From + Count; ++I) S += "Line " + std::to_string(I) + "\n";
  return S;
}

// FrontLines lines before the first section, then each section with its lines.
inline std::string SectionBook(unsigned FrontLines, const std::vector<TestSection>& Sections,
                               const std::string& Settings = "") {
  std::string S = "@title Sections\n@phrases off\n" + Settings;
  unsigned Next = 1;
  S += NumberedLines(Next, FrontLines);
  Next += FrontLines;
  for (const TestSection& Sec : Sections) {
    S += "@section" + (Sec.Name.empty() ? std::string() : " " + Sec.Name) + "\n";
    S += NumberedLines(Next, Sec.Lines);
    Next += Sec.Lines;
  }
  return S;
}

// Count named sections ("Entry 1" ...) of LinesEach lines, with no front matter.
inline std::string MenuBook(unsigned Count, unsigned LinesEach = 3,
                            const std::string& Settings = "") {
  std::vector<TestSection> Sections;
  for (unsigned I = 1; I <= Count; ++I)
    Sections.push_back({"Entry " + std::to_string(I), LinesEach});
  return SectionBook(0, Sections, Settings);
}

}  // namespace menutest
