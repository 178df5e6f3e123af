// Bottom-row notices, written straight into video memory over the command bar, which
// comes back once a key is read.
#include <string>

#include "reading/bars.h"
#include "reading/session.h"

namespace reading {

void ShowNoticeAndWait(Session& P, std::string_view Msg) {
  std::string Notice = "  ";
  Notice += Msg.substr(0, 80);
  Notice += ".  Press any key.  ";
  if (Notice.size() > 80) Notice.resize(80);
  screen::WriteAttrStr(P.Screen, platform::Column(1), platform::Row(P.Reading.ScreenRows),
                       P.Colours.PromptColour, Notice);
  screen::AwaitKey(P.Screen);
  DrawBars(P);
}

}  // namespace reading
