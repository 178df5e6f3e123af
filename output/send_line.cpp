// One pass over the line; the page break test comes after the code and form feed
// conversions, so it applies to what would be written.
#include "output/send_line.h"

#include "store/line_kind.h"

namespace output {

namespace {

char SentChar(uint8_t C) {
  switch (C) {
    case store::BoldOn:
    case store::ItalicOn:
    case store::UnderlineOn:
      return '<';
    case store::BoldOff:
    case store::ItalicOff:
    case store::UnderlineOff:
      return '>';
    case store::FormFeed:
      return ' ';
    default:
      return char(C);
  }
}

}  // namespace

void AppendSentLine(std::string_view Line, uint8_t PageBreakChar, std::string& Out) {
  for (char C : Line) {
    const char Sent = SentChar(uint8_t(C));
    if (uint8_t(Sent) != PageBreakChar) Out += Sent;
  }
}

}  // namespace output
