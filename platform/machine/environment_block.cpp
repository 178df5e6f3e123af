// Building and reading the environment block.
#include "platform/machine/environment_block.h"

namespace platform {

std::vector<uint8_t> BuildEnvironmentBlock(const std::vector<std::string>& Strings,
                                           const std::string& ProgramPath) {
  std::vector<uint8_t> Out;
  for (const std::string& S : Strings) {
    // An entry with an inner zero would read back as two strings. One that is too long is skipped
    // alone, so a shorter one after it can still fit.
    bool Wellformed = S.find('=') != std::string::npos && S.find('\0') == std::string::npos;
    // Room is kept for the closing zero of the list.
    if (!Wellformed || Out.size() + S.size() + 2 > EnvironmentStringsMax) continue;
    Out.insert(Out.end(), S.begin(), S.end());
    Out.push_back(0);
  }
  if (Out.empty()) Out.push_back(0);
  // After a string's own zero this makes the double zero that ends the list.
  Out.push_back(0);
  Out.push_back(0x01);
  Out.push_back(0x00);
  Out.insert(Out.end(), ProgramPath.begin(), ProgramPath.end());
  // ProgramBlock::Load counts back from this last zero to find the path.
  Out.push_back(0);
  return Out;
}

EnvironmentContents ReadEnvironmentBlock(const Memory& Mem, Segment Block) {
  EnvironmentContents C;
  uint32_t Off = 0;
  auto ReadString = [&](std::string& Into) {
    // The limit stops a block without zeros from wrapping round the segment; at FFFFh the string
    // comes back empty, which also ends the caller's loop.
    while (Off < 0xFFFF) {
      uint8_t B = Mem.Byte(FarPtr(Block, Offset(uint16_t(Off++))));
      if (B == 0) return;
      Into.push_back(char(B));
    }
  };
  for (;;) {
    std::string S;
    ReadString(S);
    if (S.empty()) break;
    C.Strings.push_back(std::move(S));
  }
  // An empty list is two zero bytes.
  if (C.Strings.empty() && Mem.Byte(FarPtr(Block, Offset(uint16_t(Off)))) == 0) ++Off;
  if (Mem.Word(FarPtr(Block, Offset(uint16_t(Off)))) != 0x0001) return C;
  // For the single string A=B, Off goes from 5 to 7, where the path starts.
  Off += 2;
  C.ProgramPathOffset = uint16_t(Off);
  ReadString(C.ProgramPath);
  return C;
}

}  // namespace platform
