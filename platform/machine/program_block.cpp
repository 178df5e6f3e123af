// Loading the program: the control block chain, environment, prefix, head and image, laid
// out as DOS lays out a loaded program with its own environment copy.
#include "platform/machine/program_block.h"

#include <algorithm>

#include "platform/core/pc.h"
#include "platform/machine/constant_pages.h"
#include "platform/machine/environment_block.h"
#include "platform/machine/memory_control_block.h"
#include "platform/machine/program_segment_prefix.h"

namespace platform {

namespace {

static_assert(ManuscriptHeaderBytes % ParagraphBytes == 0 && TextBankBytes % ParagraphBytes == 0);
static_assert(DataAreaBytes % ParagraphBytes == 0 && StackBytes % ParagraphBytes == 0 &&
              HeapBytes % ParagraphBytes == 0);
static_assert(HeapBytes % HeapGranule == 0);

constexpr uint16_t ManuscriptParagraphs = uint16_t(ManuscriptBytes / ParagraphBytes);
constexpr uint16_t DataParagraphs = DataAreaBytes / ParagraphBytes;
constexpr uint16_t StackParagraphs = StackBytes / ParagraphBytes;
constexpr uint16_t HeapParagraphs = HeapBytes / ParagraphBytes;
constexpr uint16_t ImageParagraphs =
    ManuscriptParagraphs + DataParagraphs + StackParagraphs + HeapParagraphs;
constexpr uint16_t HeadBytes = ResidentHeadParagraphs * ParagraphBytes;
constexpr uint16_t EngineOffset = 0x0100 + EntryCodeBytes;

static_assert(EngineOffset <= EmsDeviceNameOffset && EmsDeviceNameOffset + 9 <= SwapWorkAreaOffset);
static_assert(SwapWorkAreaOffset + SwapWorkAreaBytes <= HeadBytes);
// The largest environment still leaves the block inside conventional memory.
static_assert(FirstMcbSegment.Value + 2 + (EnvironmentStringsMax + 256) / 16 + 1 +
                  ResidentHeadParagraphs + ImageParagraphs + 1 <
              ConventionalTopSegment.Value);

constexpr uint8_t BlankHeaderByte = 0x49;
constexpr uint8_t BlankBankByte = 0x20;

Segment Plus(Segment S, uint32_t Paragraphs) {
  return Segment(uint16_t(S.Value + Paragraphs));
}

// The block's name as DOS records it: the file name without its extension.
std::string ProgramName(const std::string& Path) {
  size_t Start = Path.find_last_of("\\/:");
  std::string Name = Path.substr(Start == std::string::npos ? 0 : Start + 1);
  Name = Name.substr(0, Name.find('.'));
  if (Name.size() > 8) Name.resize(8);
  std::transform(Name.begin(), Name.end(), Name.begin(),
                 [](char C) { return C >= 'a' && C <= 'z' ? char(C - 32) : C; });
  return Name;
}

// Entry code and the head's code bytes: NOPs, the entry ending in MOV AX,4C00h / INT 21h.
void WriteHeadCode(Memory& Mem, Segment Psp) {
  Mem.Fill(FarPtr(Psp, Offset(0x0100)), 0x90, HeadBytes - 0x0100);
  const uint8_t Exit[] = {0xB8, 0x00, 0x4C, 0xCD, 0x21};
  Mem.Write(FarPtr(Psp, Offset(uint16_t(EngineOffset - sizeof Exit))), Exit, sizeof Exit);
  const char Device[] = "EMMXXXX0";  // with its zero byte
  Mem.Write(FarPtr(Psp, Offset(EmsDeviceNameOffset)), Device, sizeof Device);
  Mem.Fill(FarPtr(Psp, Offset(SwapWorkAreaOffset)), 0, SwapWorkAreaBytes);
}

void WriteManuscript(Memory& Mem, FarPtr At, const ProgramImage& Image) {
  Mem.Fill(At, BlankHeaderByte, ManuscriptHeaderBytes);
  FarPtr Banks(Plus(At.Seg, ManuscriptHeaderBytes / ParagraphBytes), Offset(0));
  Mem.Fill(Banks, BlankBankByte, ManuscriptBytes - ManuscriptHeaderBytes);
  if (Image.Book == nullptr) return;
  const size_t Bytes = std::min<size_t>(Image.BookBytes, ManuscriptBytes);
  // In pieces, so that the host pages of a constant source can be handed back as the copy
  // goes instead of all being resident at once.
  constexpr size_t Piece = 0x10000;
  for (size_t Done = 0; Done < Bytes; Done += Piece) {
    const size_t Run = std::min(Piece, Bytes - Done);
    Mem.Write(FarPtr(Plus(At.Seg, uint32_t(Done / ParagraphBytes)), At.Off), Image.Book + Done,
              Run);
    if (Image.ReleaseBookPages) ReleaseConstantPages(Image.Book + Done, Run);
  }
}

}  // namespace

void ProgramBlock::Load(const ProgramImage& Image) {
  Memory& Mem = M_.Mem;
  std::vector<uint8_t> Env = BuildEnvironmentBlock(Image.Environment, Image.ProgramPath);
  uint16_t EnvParagraphs = ParagraphsFor(uint32_t(Env.size()));

  MemoryControlBlock EnvMcb(Mem, FirstMcbSegment);
  Environment_ = EnvMcb.Data();
  MemoryControlBlock ProgramMcb(Mem, Plus(Environment_, EnvParagraphs));
  Psp_ = ProgramMcb.Data();
  uint16_t Block = BlockParagraphs();
  MemoryControlBlock FreeMcb(Mem, Plus(Psp_, Block));

  EnvMcb.Write(McbMiddle, Psp_.Value, EnvParagraphs);
  ProgramMcb.Write(McbMiddle, Psp_.Value, Block, ProgramName(Image.ProgramPath));
  FreeMcb.Write(McbLast, McbOwnerFree,
                uint16_t(ConventionalTopSegment.Value - FreeMcb.Data().Value));

  Mem.Fill(FarPtr(Environment_, Offset(0)), 0, uint32_t(EnvParagraphs) * ParagraphBytes);
  Mem.Write(FarPtr(Environment_, Offset(0)), Env.data(), Env.size());
  ProgramPath_ = FarPtr(Environment_, Offset(uint16_t(Env.size() - Image.ProgramPath.size() - 1)));

  ProgramSegmentPrefix Prefix(Mem, Psp_);
  // No shell lies in memory: the program is its own parent, as the first shell is.
  Prefix.Build(Plus(Psp_, Block).Value, Environment_.Value, Psp_.Value);
  Prefix.SetCommandTail(CommandTailOf(Image.Args));
  if (Image.Args.size() > 0) ParseIntoFcb(Mem, Prefix.FirstFcb(), Image.Args[0]);
  if (Image.Args.size() > 1) ParseIntoFcb(Mem, Prefix.SecondFcb(), Image.Args[1]);
  WriteHeadCode(Mem, Psp_);

  Manuscript_ = ImageStart();
  WriteManuscript(Mem, Manuscript_, Image);
  // The run-time zeroes every variable without an initial value.
  Mem.Fill(DataArea(), 0, uint32_t(DataAreaBytes) + StackBytes);
  Loaded_ = true;
  DataUsed_ = 0;
  ResetHeap();
  // The run-time's start-up points the vectors of its handlers into the image.
  M_.Rt.TakeVectors();
}

uint16_t ProgramBlock::BlockParagraphs() const {
  return ResidentHeadParagraphs + ImageParagraphs;
}

FarPtr ProgramBlock::DataArea() const {
  return FarPtr(Plus(Manuscript_.Seg, ManuscriptParagraphs), Offset(0));
}
FarPtr ProgramBlock::StackBottom() const {
  return FarPtr(Plus(DataArea().Seg, DataParagraphs), Offset(0));
}
FarPtr ProgramBlock::StackTop() const {
  return FarPtr(StackBottom().Seg, Offset(StackBytes));
}
FarPtr ProgramBlock::HeapOrg() const {
  return FarPtr(HeapSegment(), Offset(0));
}
FarPtr ProgramBlock::ImageTop() const {
  return FarPtr(Plus(HeapSegment(), HeapParagraphs), Offset(0));
}
Segment ProgramBlock::HeapSegment() const {
  return Plus(StackBottom().Seg, StackParagraphs);
}

FarPtr ProgramBlock::ReserveData(uint16_t Bytes) {
  uint32_t Size = (uint32_t(Bytes) + 1) & ~1u;
  if (!Loaded_ || Bytes == 0 || DataUsed_ + Size > DataAreaBytes) return {};
  FarPtr P = DataArea() + DataUsed_;
  DataUsed_ = uint16_t(DataUsed_ + Size);
  return P;
}

}  // namespace platform
