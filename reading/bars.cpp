// The two bars and the position display. The title bar is the book's title, blanks and the
// key labels at the right; the section name sits centred in the span between them. The
// command bar carries the position display in columns 4 to 13 and the command keys.
#include "reading/bars.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/number_text.h"
#include "platform/text/trailing_blanks.h"
#include "reading/session.h"

namespace reading {

namespace {

constexpr char UpArrow = char(24);
constexpr char DownArrow = char(25);
constexpr char SectionSign = char(21);

std::string TitleBarRight(const Session& P) {
  if (P.Book.Header.MenuEntryCount() == 0) return "         <I>nfo ";
  if (P.Reading.HelpAvailable) return "     <M>enu, <I>nfo ";
  return "<M>enu, <I>nfo ";
}

std::string CommandBar() {
  std::string Bar = " L: ";
  Bar += std::string(10, ' ');
  Bar += UpArrow;
  Bar += '/';
  Bar += DownArrow;
  Bar += ", PgUp/Dn,Hm,End, <F>ind, <R>epeat, ";
  Bar += "<P>rint            ";
  Bar += " <Q>uit ";
  return Bar;
}

// Row 1 after the title: the blanks and the key labels, up to column 80.
std::string TitleBarTail(const Session& P, size_t TitleLength) {
  const std::string Right = TitleBarRight(P);
  const size_t Blanks = 80 - std::min<size_t>(80, TitleLength + Right.size());
  return (std::string(Blanks, ' ') + Right).substr(0, 80 - std::min<size_t>(80, TitleLength));
}

}  // namespace

uint16_t PercentOf(uint16_t L, uint16_t LineCount) {
  if (LineCount == 0) return 100;  // a book always has lines; never divide by zero
  const double Share = double(L) / double(LineCount) * 100.0;
  return uint16_t(std::round(Share));
}

void DrawBars(Session& P) {
  const std::string Title = P.Book.Header.Title();
  const std::string TitleBar = (Title + TitleBarTail(P, Title.size())).substr(0, 80);
  screen::WriteAttrStr(P.Screen, platform::Column(1), platform::Row(1), P.Colours.BarColour,
                       TitleBar);
  screen::WriteAttrStr(P.Screen, platform::Column(1), platform::Row(P.Reading.ScreenRows),
                       P.Colours.BarColour, CommandBar());
  ShowPosition(P);
}

void ShowPosition(Session& P) {
  const ReadingState& R = P.Reading;
  const uint16_t LineCount = P.Book.LineCount;
  const uint16_t L = uint16_t(std::min<unsigned>(R.TopIndex + R.ScreenRows - 2u, LineCount));
  const std::string Display =
      platform::NumberToText(L, 5) + platform::NumberToText(PercentOf(L, LineCount), 4) + "%";
  screen::WriteAttrStr(P.Screen, platform::Column(4), platform::Row(R.ScreenRows),
                       P.Colours.BarColour, Display);

  const store::HeaderView& H = P.Book.Header;
  const uint8_t Entries = H.MenuEntryCount();
  if (Entries == 0) return;
  const platform::Column Left(int(H.Title().size() + 3));
  const platform::Column Right(R.HelpAvailable ? 60 : 65);
  uint16_t Index = Entries;
  for (uint16_t I = 1; I < Entries; ++I) {
    if (H.SectionStart(I + 1u) > R.TopLine) {
      Index = I;
      break;
    }
  }
  ShowSectionName(P, Index, Left, Right);
}

void ShowSectionName(Session& P, uint16_t Index, platform::Column Left, platform::Column Right) {
  const store::HeaderView& H = P.Book.Header;
  const size_t TitleLength = H.Title().size();
  std::string& Name = P.Reading.LineBuffer;
  Name = H.MenuEntry(Index);
  platform::StripTrailingBlanks(Name);
  // A long title gives the name one more column on the left.
  if (!(Name.size() + Left.Value < size_t(Right.Value - 1)) && TitleLength >= 10) Left = Left - 1;
  // Everything after the title is written again, key labels included: a name that did not
  // fit ran on over them, and a shorter one must not leave any of it behind.
  if (TitleLength < 80)
    screen::WriteAttrStr(P.Screen, platform::Column(int(TitleLength) + 1), platform::Row(1),
                         P.Colours.BarColour, TitleBarTail(P, TitleLength));
  std::string Shown;
  Shown += SectionSign;
  Shown += '-';
  Shown += Name;
  screen::WriteCentredAttr(P.Screen, Left, Right, platform::Row(1), P.Colours.BarColour, Shown);
}

}  // namespace reading
