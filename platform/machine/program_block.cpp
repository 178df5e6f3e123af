// Loading the program: the control block chain, environment, prefix, head and image, laid
// out as DOS lays out a loaded program with its own environment copy.
#include "platform/machine/program_block.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/machine/constant_pages.h"
#include "platform/machine/environment_block.h"
#include "platform/machine/memory_control_block.h"
#include "platform/machine/program_segment_prefix.h"
#include "platform/pc/pc.h"
#include "platform/text/ascii.h"

namespace platform {

namespace {

static_assert(manuscript::HeaderBytes % ParagraphBytes == 0 &&
              manuscript::TextBankBytes % ParagraphBytes == 0);
static_assert(DataAreaBytes % ParagraphBytes == 0 && StackBytes % ParagraphBytes == 0 &&
              HeapBytes % ParagraphBytes == 0);
static_assert(HeapBytes % HeapGranule == 0);

constexpr uint16_t ManuscriptParagraphs = uint16_t(manuscript::ImageBytes / ParagraphBytes);
constexpr uint16_t DataParagraphs = DataAreaBytes / ParagraphBytes;
constexpr uint16_t StackParagraphs = StackBytes / ParagraphBytes;
constexpr uint16_t HeapParagraphs = HeapBytes / ParagraphBytes;
constexpr uint16_t ImageParagraphs =
    ManuscriptParagraphs + DataParagraphs + StackParagraphs + HeapParagraphs;
constexpr uint16_t HeadBytes = ResidentHeadParagraphs * ParagraphBytes;
constexpr uint16_t EngineOffset = 0x0100 + EntryCodeBytes;

static_assert(EngineOffset <= EmsDeviceNameOffset && EmsDeviceNameOffset + 9 <= SwapWorkAreaOffset);
static_assert(SwapWorkAreaOffset + SwapWorkAreaBytes <= HeadBytes);
constexpr uint32_t BookPageParagraphs = BookPageBytes / ParagraphBytes;

// The largest environment, with the room that puts a mapped book on a page, still leaves
// the block inside conventional memory.
static_assert(FirstMcbSegment.Value + 2 + (EnvironmentStringsMax + 256) / 16 + 1 +
                  BookPageParagraphs + ResidentHeadParagraphs + ImageParagraphs + 1 <
              ConventionalTopSegment.Value);

Segment Plus(Segment S, uint32_t Paragraphs) {
  return Segment(uint16_t(S.Value + Paragraphs));
}

// The block's name as DOS records it: the file name without its extension.
std::string ProgramName(const std::string& Path) {
  size_t Start = Path.find_last_of("\\/:");
  std::string Name = Path.substr(Start == std::string::npos ? 0 : Start + 1);
  Name = Name.substr(0, Name.find('.'));
  if (Name.size() > 8) Name.resize(8);
  return UpperAscii(Name);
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

// The environment block's paragraphs with room added so that the image behind the
// program's control block, prefix and head starts on a book page (a parent may give the
// block more room than its strings need).
uint16_t PaddedForBookPage(uint16_t EnvParagraphs) {
  const uint32_t ImageSegment =
      FirstMcbSegment.Value + 1 + EnvParagraphs + 1 + ResidentHeadParagraphs;
  const uint32_t Over = ImageSegment % BookPageParagraphs;
  return uint16_t(EnvParagraphs + (Over == 0 ? 0 : BookPageParagraphs - Over));
}

FarPtr LinearPtr(uint32_t Linear) {
  return FarPtr(Segment(uint16_t(Linear >> 4)), Offset(uint16_t(Linear & 15)));
}

// Maps the book's whole pages from the file that holds the same bytes; the bytes mapped,
// 0 when nothing was. A file that does not hold the book is caught by its first page.
uint32_t MapBook(Memory& Mem, uint32_t Linear, const ProgramImage& Image, uint32_t Bytes) {
  const uint32_t Page = Memory::HostPageBytes();
  const uint32_t Whole = Bytes / Page * Page;
  if (!Image.BookFile || Image.Book == nullptr || Whole == 0) return 0;
  const int Fd = open(Image.BookFile->Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) return 0;
  const bool Mapped = Mem.MapFile(Linear, Whole, Fd, Image.BookFile->Offset);
  close(Fd);
  // A wrong file's pages are simply overwritten by the copy.
  if (!Mapped || std::memcmp(Mem.At(Linear), Image.Book, Page) != 0) return 0;
  return Whole;
}

// The manuscript from the book: whole pages mapped where it can, the rest copied. Without
// a book the header reads as blanks of its own and the banks as spaces.
uint32_t WriteManuscript(Memory& Mem, FarPtr At, const ProgramImage& Image) {
  const uint32_t Start = At.Linear();
  const uint32_t Bytes = Image.Book == nullptr
                             ? 0
                             : uint32_t(std::min<size_t>(Image.BookBytes, manuscript::ImageBytes));
  const uint32_t Mapped = MapBook(Mem, Start, Image, Bytes);
  auto FillFrom = [&](uint32_t From, uint32_t To, uint8_t V) {
    From = std::max(From, Mapped);
    if (From < To) Mem.Fill(LinearPtr(Start + From), V, To - From);
  };
  FillFrom(0, manuscript::HeaderBytes, manuscript::HeaderFill);
  FillFrom(manuscript::HeaderBytes, manuscript::ImageBytes, manuscript::BankFill);
  // In pieces, so that the host pages of a constant source can be handed back as the copy
  // goes instead of all being resident at once.
  constexpr uint32_t Piece = 0x10000;
  for (uint32_t Done = Mapped; Done < Bytes; Done += Piece) {
    const uint32_t Run = std::min(Piece, Bytes - Done);
    Mem.Write(LinearPtr(Start + Done), Image.Book + Done, Run);
    if (Image.ReleaseBookPages) ReleaseConstantPages(Image.Book + Done, Run);
  }
  // The check of the first page read the source's.
  if (Mapped > 0 && Image.ReleaseBookPages) ReleaseConstantPages(Image.Book, Mapped);
  return Mapped;
}

}  // namespace

void ProgramBlock::Load(const ProgramImage& Image) {
  Memory& Mem = M_.Mem;
  std::vector<uint8_t> Env = BuildEnvironmentBlock(Image.Environment, Image.ProgramPath);
  uint16_t EnvParagraphs = ParagraphsFor(uint32_t(Env.size()));
  if (Image.BookFile) EnvParagraphs = PaddedForBookPage(EnvParagraphs);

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
  MappedBookBytes_ = WriteManuscript(Mem, Manuscript_, Image);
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
