// The console driver reports an extended key as a 0 byte and its scan code on the next
// read; AwaitKey folds the two into one key and the ExtendedKey flag.
#include "screen/keys.h"

#include "platform/pc/pc.h"
#include "platform/text/ascii.h"

namespace screen {

namespace {

constexpr uint8_t DosIdle = 0x28;

}  // namespace

uint8_t AwaitKey(Screen& S) {
  platform::Pc& M = *S.Machine;
  do {
    platform::Registers R;
    M.Interrupt(DosIdle, R);
  } while (!M.Console.KeyPressed());
  uint8_t Key = M.Console.ReadKey();
  S.ExtendedKey = Key == 0;
  return S.ExtendedKey ? M.Console.ReadKey() : Key;
}

std::string UpperStr(std::string_view Text) {
  return platform::UpperAscii(Text);
}

}  // namespace screen
