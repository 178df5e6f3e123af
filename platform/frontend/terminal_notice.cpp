// The too-small notice, worded for the reader and wrapped to the terminal's width.
#include "platform/frontend/terminal_notice.h"

#include <algorithm>

namespace platform::terminal {

// Builds the sentence, packs its words greedily into lines, and cuts overlong lines only at the
// end.
std::vector<std::string> NoticeLines(int Rows, int Lines, int Columns, int Width) {
  const std::string Text = "quire needs a terminal of 80 x " + std::to_string(Rows) +
                           "; this one is " + std::to_string(Columns) + " x " +
                           std::to_string(Lines);
  std::vector<std::string> Out;
  std::string Line;
  size_t Pos = 0;
  while (Pos < Text.size()) {
    size_t End = Text.find(' ', Pos);
    if (End == std::string::npos) End = Text.size();
    const std::string Word = Text.substr(Pos, End - Pos);
    // The 1 is the joining blank: at Width 10, "quire" and "needs" make 11 and split.
    if (!Line.empty() && int(Line.size() + 1 + Word.size()) > Width) {
      Out.push_back(Line);
      Line.clear();
    }
    Line += (Line.empty() ? "" : " ") + Word;
    Pos = End + 1;
  }
  if (!Line.empty()) Out.push_back(Line);
  for (std::string& L : Out) {
    // Only a lone word can still be too long here; the clamp keeps a negative Width from becoming
    // a huge size_t.
    if (int(L.size()) > Width) L.resize(size_t(std::max(Width, 0)));
  }
  return Out;
}

}  // namespace platform::terminal
