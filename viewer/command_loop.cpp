// The viewer's only main loop: automatic steps while no key waits, then one key read,
// folded, mapped and dispatched through the key tables, and the position display after
// every key. A plain Q ends the loop; the quit question and the menu end the program.
#include "viewer/command_loop.h"

#include <algorithm>

#include "platform/text/ascii.h"
#include "reading/bars.h"
#include "screen/keys.h"
#include "viewer/program.h"

namespace viewer {

namespace {

// The key tested before every step, so a key typed during a pause is taken after it.
void RunAutoScroll(Program& P) {
  AutoScrollState& A = P.Auto;
  while (A.AutoScroll && !P.Pc.Console.KeyPressed()) {
    if (A.AutoScrollDown) {
      ScrollDownLine(P);
    } else {
      ScrollUpLine(P);
    }
    ShowPosition(P);
    P.Pc.Console.Delay(A.AutoScrollDelay);
  }
}

}  // namespace

void CommandLoop(Program& P) {
  AutoScrollState& A = P.Auto;
  for (;;) {
    RunAutoScroll(P);
    // Scan codes 61h to 7Ah are upper-cased like the letters.
    A.CommandKey = platform::UpperAscii(screen::AwaitKey(P.Screen));
    // F10, and Ctrl+F7, whose scan code 64h folds onto F10's 44h.
    if (P.Screen.ExtendedKey && A.CommandKey == screen::ScanCode::F10) {
      P.Screen.ExtendedKey = false;
      A.CommandKey = 'M';
    }
    const bool Extended = P.Screen.ExtendedKey;
    if (!Extended && A.CommandKey == screen::EnterKey) A.CommandKey = 'R';
    if (P.DispatchCommandKey != nullptr) P.DispatchCommandKey(P, Extended);
    ShowPosition(P);
    if (!Extended && A.CommandKey == 'Q') return;
  }
}

}  // namespace viewer
