// Function 29h: one file name from text into an unopened file control block (drive byte,
// eight name and three extension characters, upper case, blank-padded, "*" widened to
// "?"), leaving the text position just after the name.
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/pc/pc.h"
#include "platform/text/ascii.h"

namespace platform {
namespace {

constexpr uint8_t SkipSeparator = 0x01;
constexpr uint8_t KeepDrive = 0x02;
constexpr uint8_t KeepName = 0x04;
constexpr uint8_t KeepExtension = 0x08;
constexpr uint8_t HasWildcards = 0x01;
constexpr uint8_t InvalidDriveResult = 0xFF;

bool IsBlank(uint8_t C) {
  return C == ' ' || C == '\t';
}
bool IsSeparator(uint8_t C) {
  return std::string_view(":.;,=+").find(char(C)) != std::string_view::npos;
}
bool EndsName(uint8_t C) {
  return C <= ' ' || std::string_view(".\"/\\[]:|<>+=;,").find(char(C)) != std::string_view::npos;
}

}  // namespace

uint8_t Dos::ParseFileName(FarPtr Text, FarPtr Fcb, uint8_t Options, uint16_t& Used) {
  Memory& Mem = M_.Mem;
  uint16_t I = 0;
  auto At = [&](uint16_t K) { return Mem.Byte(Text + K); };
  while (IsBlank(At(I))) ++I;
  if ((Options & SkipSeparator) && IsSeparator(At(I))) {
    ++I;
    while (IsBlank(At(I))) ++I;
  }
  uint8_t Result = 0;
  uint8_t Letter = UpperAscii(At(I));
  if (Letter >= 'A' && Letter <= 'Z' && At(uint16_t(I + 1)) == ':') {
    uint8_t Drive = uint8_t(Letter - 'A');
    if (!DriveExists(Drive)) Result = InvalidDriveResult;
    Mem.SetByte(Fcb, uint8_t(Drive + 1));
    I = uint16_t(I + 2);
  } else if (!(Options & KeepDrive)) {
    Mem.SetByte(Fcb, 0);
  }
  bool Wild = false;
  // One field: the characters up to a terminator, cut to Width.
  auto Field = [&](uint16_t FieldAt, uint16_t Width, bool Keep) {
    uint16_t N = 0;
    bool Any = false;
    while (!EndsName(At(I))) {
      uint8_t C = UpperAscii(At(I++));
      Any = true;
      if (C == '*') {
        Wild = true;
        for (; N < Width; ++N) Mem.SetByte(Fcb + uint16_t(FieldAt + N), '?');
        continue;
      }
      if (C == '?') Wild = true;
      if (N < Width) Mem.SetByte(Fcb + uint16_t(FieldAt + N++), C);
    }
    if (!Any && Keep) return;
    for (; N < Width; ++N) Mem.SetByte(Fcb + uint16_t(FieldAt + N), ' ');
  };
  Field(1, 8, (Options & KeepName) != 0);
  bool Dot = At(I) == '.';
  if (Dot) ++I;
  if (Dot || !(Options & KeepExtension)) Field(9, 3, !Dot && (Options & KeepExtension));
  Used = I;
  if (Result != InvalidDriveResult && Wild) Result = HasWildcards;
  return Result;
}

}  // namespace platform
