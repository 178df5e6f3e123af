// Building and reading the program segment prefix, and the file control blocks DOS fills
// from the command tail.
#include "platform/machine/program_segment_prefix.h"

#include <cctype>

#include "platform/text/ascii.h"

namespace platform {

// The tail shares its bytes with the default transfer area, so the program may have overwritten
// the length byte. A stored 200 is read as 126, which keeps the last character at FEh, inside the
// prefix.
std::string ProgramSegmentPrefix::CommandTail() const {
  std::string Out;
  uint8_t Length = CommandTailLength();
  if (Length > psp::CommandTailMax) Length = psp::CommandTailMax;
  for (uint16_t I = 0; I < Length; ++I)
    Out.push_back(char(Mem_->Byte(At(uint16_t(psp::CommandTail + 1 + I)))));
  return Out;
}

void ProgramSegmentPrefix::SetCommandTail(std::string_view Tail) {
  size_t Length = Tail.size() < psp::CommandTailMax ? Tail.size() : psp::CommandTailMax;
  // Clears 80h to FFh first, so a shorter tail leaves nothing of a longer one behind its CR.
  Mem_->Fill(At(psp::CommandTail), 0, 0x80);
  Mem_->SetByte(At(psp::CommandTail), uint8_t(Length));
  Mem_->Write(At(psp::CommandTail + 1), Tail.data(), Length);
  // With the full 126 characters the CR lands on FFh, the last byte of the prefix; a higher limit
  // would write into the program behind it.
  Mem_->SetByte(At(uint16_t(psp::CommandTail + 1 + Length)), 0x0D);
}

void ProgramSegmentPrefix::Build(uint16_t MemoryTopSeg, uint16_t EnvironmentSeg,
                                 uint16_t ParentSeg) {
  // Must come first: the writes below set only their own bytes and rely on the rest being zero.
  Mem_->Fill(At(0), 0, psp::Bytes);
  Mem_->SetWord(At(psp::Int20), 0x20CD);
  SetMemoryTop(MemoryTopSeg);
  // CALL FAR F01D:FEF0, the address old CP/M-style programs expect.
  const uint8_t Call[] = {0x9A, 0xF0, 0xFE, 0x1D, 0xF0};
  Mem_->Write(At(psp::DosCall), Call, sizeof Call);
  SetParentPsp(ParentSeg);
  // Handles 0-2 share the console, 3 the auxiliary device, 4 the printer.
  const uint8_t Files[] = {0x01, 0x01, 0x01, 0x00, 0x02};
  // Marks all 20 entries free, then the first five are overwritten, which leaves handles 5 to 19
  // free.
  Mem_->Fill(At(psp::JobFileTable), 0xFF, psp::JobFileTableEntries);
  Mem_->Write(At(psp::JobFileTable), Files, sizeof Files);
  SetEnvironmentSegment(EnvironmentSeg);
  Mem_->SetWord(At(psp::JobFileTableSize), psp::JobFileTableEntries);
  // The far pointer, offset before segment, leads back to the table inside this same prefix.
  Mem_->SetWord(At(psp::JobFileTablePointer), psp::JobFileTable);
  Mem_->SetWord(At(psp::JobFileTablePointer + 2), Seg_.Value);
  Mem_->SetWord(At(psp::DosVersion), 0x0005);  // DOS 5.0
  const uint8_t Service[] = {0xCD, 0x21, 0xCB};
  Mem_->Write(At(psp::DosService), Service, sizeof Service);
  // Empty text still gives a valid block: drive 0 and eleven blanks for name and extension.
  ParseIntoFcb(*Mem_, FirstFcb(), {});
  ParseIntoFcb(*Mem_, SecondFcb(), {});
  SetCommandTail({});
}

void ParseIntoFcb(Memory& Mem, FarPtr Fcb, std::string_view Text) {
  uint8_t Drive = 0;
  // The cast matters because isalpha is undefined for negative char values. "b:" gives drive 2;
  // without a letter and colon the drive stays 0, the default drive.
  if (Text.size() >= 2 && Text[1] == ':' && std::isalpha(static_cast<unsigned char>(Text[0]))) {
    Drive = uint8_t(UpperAscii(Text[0]) - 'A' + 1);
    Text.remove_prefix(2);
  }
  // A field ends at a DOS file name terminator, the dot included.
  auto Field = [&Text](size_t Width) {
    constexpr std::string_view Terminators = " \t/\"[]<>|+=;,.:";
    std::string Out;
    while (!Text.empty() && Terminators.find(Text.front()) == std::string_view::npos) {
      char C = Text.front();
      if (C == '*') {
        Out.resize(Width, '?');
      } else if (Out.size() < Width) {
        Out.push_back(UpperAscii(C));
      }
      Text.remove_prefix(1);
    }
    Out.resize(Width, ' ');
    return Out;
  };
  std::string Name = Field(8);
  std::string Extension;
  if (!Text.empty() && Text.front() == '.') {
    Text.remove_prefix(1);
    Extension = Field(3);
  }
  Extension.resize(3, ' ');
  Mem.Fill(Fcb, 0, 16);
  Mem.SetByte(Fcb, Drive);
  Mem.Write(Fcb + 1, Name.data(), 8);
  Mem.Write(Fcb + 9, Extension.data(), 3);
}

// {"A", "B"} becomes " A B", and no arguments give an empty tail. Nothing is cut here;
// SetCommandTail does that.
std::string CommandTailOf(const std::vector<std::string>& Args) {
  std::string Tail;
  for (const std::string& A : Args) Tail += " " + A;
  return Tail;
}

}  // namespace platform
