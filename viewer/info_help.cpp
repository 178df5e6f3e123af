// The Info window and the help page. The Info window is a pop-up over the text, columns 8
// to 72 and rows 6 to 20, put back cell for cell when it closes; the help page fills the
// whole screen with the first lines of the help file and gives the text view back redrawn.
#include "viewer/info_help.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/runtime/runtime.h"
#include "reading/bars.h"
#include "reading/colours.h"
#include "reading/line_drawing.h"
#include "screen/screen.h"
#include "viewer/command_loop.h"
#include "viewer/program.h"

namespace viewer {

namespace {

constexpr size_t HelpNameLimit = 80;
constexpr uint8_t Yellow = 14;
constexpr std::string_view NoHelp = "Help not available..";
// The text area inside the frame: columns 2 to 79.
constexpr platform::Column HelpFirstColumn(2);
constexpr size_t HelpTextWidth = 78;

std::string CutTo(std::string S, size_t Limit) {
  if (S.size() > Limit) S.resize(Limit);
  return S;
}

// One help line on its row, the text up to the first colon highlighted. A line wider than
// the frame's inside is cut at column 79.
void ShowHelpLine(Program& P, platform::Row Row, uint8_t Fg, uint8_t Bg) {
  const std::string Line = CutTo(P.Reading.LineBuffer, HelpTextWidth);
  const size_t Colon = Line.find(':');
  const size_t Highlighted = Colon == std::string::npos ? 0 : Colon + 1;
  screen::WriteAttrStr(P.Screen, HelpFirstColumn, Row, screen::MakeAttr(Yellow, Bg),
                       std::string_view(Line).substr(0, Highlighted));
  screen::WriteAttrStr(P.Screen, HelpFirstColumn + int(Highlighted), Row, screen::MakeAttr(Fg, Bg),
                       std::string_view(Line).substr(Highlighted));
}

}  // namespace

void FindHelpFile(Program& P) {
  ReadingState& R = P.Reading;
  platform::Runtime& Rt = P.Pc.Rt;
  // A blank name matches no file, so there is nothing to look for along PATH.
  if (R.HelpFileBaseName.find_first_not_of(' ') == std::string::npos) {
    R.HelpFileName.clear();
    R.HelpAvailable = false;
    return;
  }
  const std::string List = ".;" + Rt.GetEnv("PATH");
  R.HelpFileName = CutTo(Rt.FSearch(R.HelpFileBaseName, List), HelpNameLimit);
  R.HelpAvailable = !R.HelpFileName.empty();
  if (R.HelpAvailable) R.HelpFileName = CutTo(Rt.FExpand(R.HelpFileName), HelpNameLimit);
}

void WindowColours(Program& P, uint16_t& Fg, uint16_t& Bg) {
  const bool Colour = screen::IsColourDisplay(P.Screen);
  Fg = Colour ? 15 : 7;
  Bg = Colour ? 1 : 0;
}

void ShowInfo(Program& P) {
  StopAutoScroll(P);
  uint16_t Fg16 = 0, Bg16 = 0;
  WindowColours(P, Fg16, Bg16);
  const auto Fg = uint8_t(Fg16), Bg = uint8_t(Bg16);
  // Only a full window stack or heap refuses the save; then nothing is drawn to put back.
  if (!screen::OpenWindow(P.Screen, platform::Column(8), platform::Row(6), platform::Column(72),
                          platform::Row(20), Fg, Bg, screen::SingleFrame))
    return;
  P.Pc.Console.TextAttr = screen::MakeAttr(Fg, Bg);
  const store::HeaderView& H = P.Book.Header;
  const unsigned Lines = std::min<unsigned>(H.InfoLineCount(), platform::manuscript::InfoLineSlots);
  for (unsigned I = 1; I <= Lines; ++I) {
    screen::WriteCentred(P.Screen, platform::Column(10), platform::Column(70), platform::Row(7 + I),
                         Fg, Bg, H.InfoLine(I));
  }
  screen::AwaitKey(P.Screen);
  screen::CloseWindow(P.Screen);
  SelectTextColour(P);
}

void ShowHelp(Program& P) {
  ReadingState& R = P.Reading;
  platform::Runtime& Rt = P.Pc.Rt;
  StopAutoScroll(P);
  if (!R.HelpAvailable) {
    ShowNoticeAndWait(P, NoHelp);
    return;
  }
  uint16_t Fg16 = 0, Bg16 = 0;
  WindowColours(P, Fg16, Bg16);
  const auto Fg = uint8_t(Fg16), Bg = uint8_t(Bg16);

  platform::TextFile Help;
  std::array<uint8_t, 512> Buffer{};
  Rt.Assign(Help, R.HelpFileName);
  Rt.SetTextBuf(Help, Buffer);
  Rt.Reset(Help);
  if (Rt.IoResult() != 0) {
    ShowNoticeAndWait(P, NoHelp);
    return;
  }

  screen::FillRect(P.Screen, platform::Column(1), platform::Row(1), platform::Column(80),
                   platform::Row(R.ScreenRows), Fg, Bg, ' ');
  screen::DrawFrame(P.Screen, platform::Column(1), platform::Row(1), platform::Column(80),
                    platform::Row(R.ScreenRows), Fg, Bg, screen::SingleFrame);
  screen::WriteCentredAttr(P.Screen, platform::Column(1), platform::Column(80), platform::Row(1),
                           screen::MakeAttr(Yellow, Bg), " Help ");

  // Rows 3 to ScreenRows - 2: the first ScreenRows - 4 lines.
  const unsigned MaxLines = unsigned(R.ScreenRows) - 4;
  for (unsigned Count = 0; Count < MaxLines;) {
    const bool AtEnd = Rt.Eof(Help);
    if (Rt.IoResult() != 0 || AtEnd) break;
    Rt.ReadLn(Help, R.LineBuffer);
    if (Rt.IoResult() != 0) break;
    ++Count;
    ShowHelpLine(P, platform::Row(Count + 2), Fg, Bg);
  }
  Rt.Close(Help);
  Rt.IoResult();  // a failed close changes nothing for the reader

  screen::WriteCentredAttr(P.Screen, platform::Column(1), platform::Column(80),
                           platform::Row(R.ScreenRows), screen::MakeAttr(Yellow, Bg),
                           " Press any key ");
  P.Questions.DialogKey = screen::AwaitKey(P.Screen);
  DrawBars(P);
  RedrawText(P);
}

}  // namespace viewer
