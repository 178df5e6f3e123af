// The help page over any file content as the help file: the page is framed, titled and
// prompted, shows the file's first lines as a text file reads them (CR, LF or CR LF ending
// a line, Ctrl+Z ending the file, a line kept to 255 characters) each cut to the frame's
// inside with the text up to its first colon highlighted, writes nothing past column 79,
// and gives the text view back as it was.
//
// Input: the machine (fuzzing::ProfileFor), then the help file's bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_block.h"
#include "fuzz/fuzz_machine.h"
#include "fuzz/small_book.h"
#include "screen/screen.h"
#include "viewer/info_help.h"
#include "viewer/startup.h"

namespace fuzzing {

namespace helpfile {

constexpr std::string_view HelpName = "HELP.TXT";
constexpr uint8_t Yellow = 14;

// The lines a text file gives, as many as Limit, read the way the run-time reads them.
inline std::vector<std::string> TextLines(std::string_view File, size_t Limit) {
  std::vector<std::string> Lines;
  size_t At = 0;
  auto AtEnd = [&] { return At >= File.size() || File[At] == '\x1a'; };
  while (Lines.size() < Limit && !AtEnd()) {
    std::string Line;
    while (At < File.size() && File[At] != '\r' && File[At] != '\n' && File[At] != '\x1a') {
      if (Line.size() < 255) Line += File[At];
      ++At;
    }
    if (At < File.size() && File[At] == '\r') ++At;
    if (At < File.size() && File[At] == '\n') ++At;
    Lines.push_back(std::move(Line));
  }
  return Lines;
}

// The cells of one screen row as the page must show them.
struct ExpectedRow {
  std::vector<uint8_t> Chars = std::vector<uint8_t>(80, ' ');
  std::vector<uint8_t> Attrs;
  explicit ExpectedRow(uint8_t Attr) : Attrs(80, Attr) {}
  void Put(size_t Column, std::string_view Text, uint8_t Attr) {
    for (size_t I = 0; I < Text.size() && Column + I <= 80; ++I) {
      Chars[Column - 1 + I] = uint8_t(Text[I]);
      Attrs[Column - 1 + I] = Attr;
    }
  }
};

// Row R of the page; Lit is how many characters of its line are highlighted.
inline ExpectedRow PageRow(unsigned R, uint8_t Rows, uint8_t Window, uint8_t Title,
                           std::string_view Line, size_t Lit) {
  ExpectedRow E(Window);
  E.Put(1, std::string(1, char(R == 1 ? 0xDA : R == Rows ? 0xC0 : 0xB3)), Window);
  E.Put(80, std::string(1, char(R == 1 ? 0xBF : R == Rows ? 0xD9 : 0xB3)), Window);
  if (R == 1 || R == Rows) E.Put(2, std::string(78, char(0xC4)), Window);
  if (R == 1) E.Put(38, " Help ", Title);
  if (R == Rows) E.Put(33, " Press any key ", Title);
  E.Put(2, Line.substr(0, Lit), Title);
  E.Put(2 + Lit, Line.substr(Lit), Window);
  return E;
}

inline bool Shows(const uint8_t* Cells, const ExpectedRow& E) {
  for (size_t C = 0; C < 80; ++C) {
    if (Cells[2 * C] != E.Chars[C] || Cells[2 * C + 1] != E.Attrs[C]) return false;
  }
  return true;
}

inline std::string CheckPage(const platform::PresentedScreen& Page, uint8_t Rows, uint8_t Fg,
                             uint8_t Bg, const std::vector<std::string>& Lines) {
  if (Page.Rows != Rows) return "the help page has the wrong number of rows";
  const uint8_t Window = screen::MakeAttr(Fg, Bg), Title = screen::MakeAttr(Yellow, Bg);
  for (unsigned R = 1; R <= Rows; ++R) {
    std::string Full, Shown;
    if (R >= 3 && R - 3 < Lines.size()) Full = Lines[R - 3];
    Shown = Full.substr(0, 78);
    const size_t Colon = Full.find(':');
    const size_t Lit = Colon == std::string::npos ? 0 : Colon + 1;
    const uint8_t* Cells = Page.Cells.data() + (R - 1) * 160;
    // A first colon beyond the frame may light the whole cut line or none of it.
    if (Shows(Cells, PageRow(R, Rows, Window, Title, Shown, std::min(Lit, Shown.size())))) continue;
    if (Lit > Shown.size() && Shows(Cells, PageRow(R, Rows, Window, Title, Shown, 0))) continue;
    return "help page row " + std::to_string(R) + " is not what the file gives";
  }
  return "";
}

}  // namespace helpfile

// Empty when the input shows no fault; else what went wrong.
inline std::string HelpFileBody(const uint8_t* Data, size_t Size) {
  using namespace helpfile;
  static const BoundSource* Book = BindOnce(SmallBookSource());
  static const ScratchDrive Drive;
  if (Book == nullptr) return "the writer refused the small book";
  if (Size == 0) return "";
  const std::string_view File(reinterpret_cast<const char*>(Data + 1), Size - 1);
  Drive.Clear();
  std::ofstream((Drive.DriveRoot() / std::string(HelpName)).string(), std::ios::binary) << File;

  Machine Run(Book->Book, ProfileFor(Data[0]), Drive);
  viewer::Program& P = Run.P;
  P.Reading.HelpFileBaseName = std::string(HelpName);
  std::vector<uint8_t> TextView;
  const Machine::Outcome O = Run.Run([&](viewer::Program& Q) {
    app::InitModules(Q);
    viewer::StartUp(Q);
    const platform::ScreenImage Before = Q.Pc.Screen();
    TextView.assign(Before.Cells, Before.Cells + size_t(Before.Rows) * 160);
    Run.Front.Type("x");
    viewer::ShowHelp(Q);
  });
  if (!O.Returned) return "the help page ended the process";
  if (!P.Reading.HelpAvailable) return "the help file was not found";
  if (P.Questions.DialogKey != 'x') return "the key that closed the page is not in DialogKey";

  uint16_t Fg = 0, Bg = 0;
  viewer::WindowColours(P, Fg, Bg);
  const uint8_t Rows = P.Reading.ScreenRows;
  const std::string Fault = CheckPage(Run.Front.LastPresented(), Rows, uint8_t(Fg), uint8_t(Bg),
                                      TextLines(File, Rows - 4u));
  if (!Fault.empty()) return Fault;
  const platform::ScreenImage After = P.Pc.Screen();
  if (!std::equal(TextView.begin(), TextView.end(), After.Cells))
    return "the text view did not come back as it was";
  return "";
}

}  // namespace fuzzing
