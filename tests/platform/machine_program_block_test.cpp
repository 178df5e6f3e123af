// The loaded program's memory as DOS would leave it: the control block chain, the
// environment, the prefix with its command tail and FCBs, the resident head, and the
// image with the book copied in, or its whole pages mapped from a file that holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/environment_block.h"
#include "platform/machine/memory_control_block.h"
#include "platform/machine/program_block.h"
#include "platform/machine/program_segment_prefix.h"
#include "tests/platform/bios_test_machine.h"
#include "tests/support/temp_drive.h"

namespace platform {
namespace {

using testing::Machine;

// The second argument carries a drive letter for the FCB test, and the path's file name is what
// the program's control block is expected to show as QUIRE. No book is set, so Load fills the
// manuscript itself.
ProgramImage SampleImage() {
  ProgramImage I;
  I.ProgramPath = "C:\\BOOKS\\QUIRE.EXE";
  I.Args = {"7", "b:notes.txt"};
  I.Environment = {"PATH=C:\\DOS;C:\\BIN", "COMSPEC=C:\\COMMAND.COM"};
  return I;
}

// Has no length limit: P must point at a string that ends in a zero byte.
std::string ReadString(const Memory& Mem, FarPtr P) {
  std::string S;
  for (uint8_t B; (B = Mem.Byte(P)) != 0; P = P + 1) S.push_back(char(B));
  return S;
}

// The control blocks from the first to the one of type 'Z' (an invalid one ends the walk).
std::vector<MemoryControlBlock> ChainOf(Memory& Mem) {
  std::vector<MemoryControlBlock> Chain;
  MemoryControlBlock B(Mem, FirstMcbSegment);
  // The bound ends the walk should damaged blocks form a loop; a loaded machine has three.
  for (int Guard = 0; Guard < 16 && B.IsValid(); ++Guard) {
    Chain.push_back(B);
    if (B.IsLast()) break;
    B = B.Next();
  }
  return Chain;
}

// The three blocks as loaded: environment, program, the free rest up to 640 KiB.
void ExpectLoadedChain(Memory& Mem, const ProgramBlock& P) {
  const std::vector<MemoryControlBlock> Chain = ChainOf(Mem);
  // A failed ASSERT leaves only this helper, not the test that called it. It guards the indexing
  // below.
  ASSERT_EQ(Chain.size(), 3u);
  ASSERT_TRUE(Chain[2].IsLast());
  EXPECT_EQ(Chain[0].Data(), P.EnvironmentSegment());
  // The environment's block belongs to the program too, so it carries the prefix segment as its
  // owner.
  EXPECT_EQ(Chain[0].Owner(), P.PspSegment().Value);
  EXPECT_EQ(Chain[1].Data(), P.PspSegment());
  EXPECT_EQ(Chain[1].Seg(), P.ProgramMcbSegment());
  EXPECT_EQ(Chain[1].Owner(), P.PspSegment().Value);
  EXPECT_EQ(Chain[1].Name(), "QUIRE");
  EXPECT_EQ(Chain[1].Size(), P.BlockParagraphs());
  EXPECT_TRUE(Chain[2].IsFree());
  EXPECT_EQ(Chain[2].Seg(), P.FreeMcbSegment());
  // Data is the segment after the control block and Size counts paragraphs, so their sum is the
  // first segment past the block: A000h, the end of 640 KiB.
  EXPECT_EQ(Chain[2].Data().Value + Chain[2].Size(), ConventionalTopSegment.Value);
}

TEST(ProgramBlockLayout, TheControlBlockChainCoversMemoryUpTo640KiB) {
  Machine T;
  T.M.Program.Load(SampleImage());
  ExpectLoadedChain(T.M.Mem, T.M.Program);
}

TEST(ProgramBlockLayout, ThePrefixHoldsTheDosFields) {
  Machine T;
  T.M.Program.Load(SampleImage());
  ProgramSegmentPrefix Prefix(T.M.Mem, T.M.Program.PspSegment());
  // The bytes CD 20, an INT 20h instruction, read as a little-endian word; 21CDh below is INT 21h
  // in the same way.
  EXPECT_EQ(Prefix.Int20(), 0x20CD);
  EXPECT_EQ(Prefix.MemoryTop(), T.M.Program.PspSegment().Value + T.M.Program.BlockParagraphs());
  EXPECT_EQ(Prefix.EnvironmentSegment(), T.M.Program.EnvironmentSegment().Value);
  // Handles 0 to 4 are open when a program starts and the entries after them are free, marked FFh.
  EXPECT_EQ(Prefix.JobFile(0), 0x01);
  EXPECT_EQ(Prefix.JobFile(4), 0x02);
  EXPECT_EQ(Prefix.JobFile(5), 0xFF);
  EXPECT_EQ(T.M.Mem.Word(Prefix.At(psp::DosService)), 0x21CD);
}

TEST(ProgramBlockLayout, CommandTailJoinsTheArgumentsBehindBlanks) {
  struct Case {
    std::vector<std::string> Args;
    std::string Tail;
  } Cases[] = {{{}, ""}, {{"7"}, " 7"}, {{"7", "b:notes.txt"}, " 7 b:notes.txt"}};
  for (const Case& C : Cases) {
    Machine T;
    ProgramImage I = SampleImage();
    I.Args = C.Args;
    T.M.Program.Load(I);
    ProgramSegmentPrefix Prefix(T.M.Mem, T.M.Program.PspSegment());
    // The length byte leaves out the carriage return that ends the tail.
    EXPECT_EQ(Prefix.CommandTailLength(), C.Tail.size());
    EXPECT_EQ(Prefix.CommandTail(), C.Tail);
    // The tail's text starts at 81h: " 7" fills 81h and 82h, and the carriage return stands at
    // 83h.
    EXPECT_EQ(T.M.Mem.Byte(Prefix.At(uint16_t(0x81 + C.Tail.size()))), 0x0D);
  }
}

TEST(ProgramBlockLayout, ALongTailIsCutTo126Characters) {
  Machine T;
  ProgramImage I = SampleImage();
  I.Args = {std::string(200, 'x')};
  T.M.Program.Load(I);
  ProgramSegmentPrefix Prefix(T.M.Mem, T.M.Program.PspSegment());
  // The blank and 200 characters make 201. Of these 126 fit, from 81h to FEh, which leaves FFh,
  // the last byte of the prefix, for the carriage return. One more would push it into the code
  // behind the prefix.
  EXPECT_EQ(Prefix.CommandTailLength(), 126);
  EXPECT_EQ(T.M.Mem.Byte(Prefix.At(0xFF)), 0x0D);
}

TEST(ProgramBlockLayout, TheFirstTwoArgumentsFillTheFcbs) {
  Machine T;
  T.M.Program.Load(SampleImage());
  ProgramSegmentPrefix Prefix(T.M.Mem, T.M.Program.PspSegment());
  // Twelve bytes: the drive, eight characters of name and three of extension, padded with blanks
  // and without a terminating zero.
  char First[12] = {}, Second[12] = {};
  T.M.Mem.Read(Prefix.FirstFcb(), First, 12);
  T.M.Mem.Read(Prefix.SecondFcb(), Second, 12);
  // The literal is split because "\07" would be read as a single octal escape, and the length is
  // given because the text begins with a zero byte.
  EXPECT_EQ(std::string(First, 12), std::string("\0"
                                                "7          ",
                                                12));
  // Drive byte 2 stands for B:, taken from the argument's "b:"; the 0 above means the default
  // drive.
  EXPECT_EQ(std::string(Second, 12), std::string("\2"
                                                 "NOTES   TXT",
                                                 12));
}

TEST(FcbParse, NamesExtensionsDrivesAndWildcards) {
  // An asterisk fills the rest of its field with question marks, names are cut to eight characters
  // and extensions to three, and a slash ends the name. An empty text still leaves the name fields
  // blank.
  struct Case {
    const char* Text;
    const char* Fcb;  // 12 bytes after the drive byte's letter offset
    uint8_t Drive;
  } Cases[] = {
      {"readme.txt", "README  TXT", 0},
      {"a:*.bak", "????????BAK", 1},
      {"longfilename.text", "LONGFILETEX", 0},
      {"name/x", "NAME       ", 0},
      {"", "           ", 0},
  };
  for (const Case& C : Cases) {
    // A fresh memory for each case, so nothing from an earlier name can pass for a result.
    Memory Mem;
    ParseIntoFcb(Mem, FarPtr(Segment(0x1000), Offset(0)), C.Text);
    char Name[11];
    Mem.Read(FarPtr(Segment(0x1000), Offset(1)), Name, 11);
    EXPECT_EQ(std::string(Name, 11), C.Fcb) << C.Text;
    EXPECT_EQ(Mem.Byte(FarPtr(Segment(0x1000), Offset(0))), C.Drive) << C.Text;
  }
}

TEST(ProgramBlockLayout, TheEnvironmentHoldsTheStringsThenTheProgramPath) {
  Machine T;
  T.M.Program.Load(SampleImage());
  Segment Env = T.M.Program.EnvironmentSegment();
  EXPECT_EQ(ReadString(T.M.Mem, FarPtr(Env, Offset(0))), "PATH=C:\\DOS;C:\\BIN");
  EnvironmentContents C = ReadEnvironmentBlock(T.M.Mem, Env);
  EXPECT_EQ(C.Strings, SampleImage().Environment);
  EXPECT_EQ(C.ProgramPath, "C:\\BOOKS\\QUIRE.EXE");
  EXPECT_EQ(ReadString(T.M.Mem, T.M.Program.ProgramPathPtr()), "C:\\BOOKS\\QUIRE.EXE");
  // The word 0001h stands right before the path.
  EXPECT_EQ(T.M.Mem.Word(FarPtr(Env, Offset(uint16_t(C.ProgramPathOffset - 2)))), 0x0001);
}

TEST(EnvironmentBlock, AnEmptyEnvironmentIsTwoZeroBytes) {
  std::vector<uint8_t> B = BuildEnvironmentBlock({}, "C:\\Q.EXE");
  // Two zeros for the empty list, then the word 0001h with its low byte first, then the path.
  ASSERT_GE(B.size(), 4u);
  EXPECT_EQ(B[0], 0);
  EXPECT_EQ(B[1], 0);
  EXPECT_EQ(B[2], 1);
  EXPECT_EQ(B[3], 0);
  Memory Mem;
  Mem.Write(FarPtr(Segment(0x2000), Offset(0)), B.data(), B.size());
  EnvironmentContents C = ReadEnvironmentBlock(Mem, Segment(0x2000));
  EXPECT_TRUE(C.Strings.empty());
  EXPECT_EQ(C.ProgramPath, "C:\\Q.EXE");
}

TEST(EnvironmentBlock, StringsBeyond32KiBAndMalformedOnesAreLeftOut) {
  // Each long string takes 20,003 bytes with its zero, so A fits into 32 KiB and B no longer does.
  // PATH comes after B and still fits, so one string too many must not end the list. NOEQUALS is
  // dropped for having no equals sign.
  std::vector<std::string> Strings = {"NOEQUALS", "A=" + std::string(20000, 'a'),
                                      "B=" + std::string(20000, 'b'), "PATH=C:\\"};
  std::vector<uint8_t> B = BuildEnvironmentBlock(Strings, "C:\\Q.EXE");
  Memory Mem;
  Mem.Write(FarPtr(Segment(0x2000), Offset(0)), B.data(), B.size());
  EnvironmentContents C = ReadEnvironmentBlock(Mem, Segment(0x2000));
  ASSERT_EQ(C.Strings.size(), 2u);
  EXPECT_EQ(C.Strings[0].substr(0, 2), "A=");
  EXPECT_EQ(C.Strings[1], "PATH=C:\\");
}

TEST(ProgramBlockLayout, TheImageStartsRightAfterTheResidentHead) {
  Machine T;
  T.M.Program.Load(SampleImage());
  const ProgramBlock& P = T.M.Program;
  // Divides as floating point, so an address off a paragraph boundary gives a fraction and fails
  // the comparison.
  auto Paragraph = [&](FarPtr F) {
    return (F.Linear() - FarPtr(P.PspSegment(), Offset(0)).Linear()) / 16.0;
  };
  // The prefix is 256 bytes, which is 16 paragraphs.
  EXPECT_EQ(Paragraph(P.EntryCode()), 16);
  EXPECT_EQ(Paragraph(P.ImageStart()), ResidentHeadParagraphs);
  EXPECT_EQ(P.ManuscriptPtr(), P.ImageStart());
  EXPECT_EQ(P.ManuscriptPtr().Off.Value, 0);
  // From here on each area must begin where the one before it ends: manuscript, data area, stack,
  // heap, and then the control block of the free memory.
  EXPECT_EQ(P.DataArea().Linear() - P.ManuscriptPtr().Linear(), manuscript::ImageBytes);
  EXPECT_EQ(P.StackBottom().Linear() - P.DataArea().Linear(), DataAreaBytes);
  EXPECT_EQ(P.StackTop().Linear() - P.StackBottom().Linear(), StackBytes);
  EXPECT_EQ(P.HeapOrg().Linear(), P.StackTop().Linear());
  EXPECT_EQ(P.ImageTop().Linear() - P.HeapOrg().Linear(), HeapBytes);
  EXPECT_EQ(P.ImageTop().Linear(), FarPtr(P.FreeMcbSegment(), Offset(0)).Linear());
  EXPECT_EQ(ReadString(T.M.Mem, P.EmsDeviceName()), "EMMXXXX0");
  // Adding one turns "less than" into "at most": the work area may end exactly where the image
  // starts, but not overlap it.
  EXPECT_LT(P.SwapWorkArea().Linear() + SwapWorkAreaBytes, P.ImageStart().Linear() + 1);
}

TEST(ProgramBlockLayout, TheBookIsCopiedIntoTheManuscript) {
  std::vector<uint8_t> Book(manuscript::ImageBytes);
  // I * 7 alone repeats every 256 bytes, which would hide a block copied to the wrong place. The
  // slow second term breaks that: byte 0 is 0, while byte 256 is 1792 + 8 bits cut off, plus 1,
  // hence 1.
  for (size_t I = 0; I < Book.size(); ++I) Book[I] = uint8_t(I * 7 + I / 251);
  Machine T;
  ProgramImage I = SampleImage();
  I.Book = Book.data();
  I.BookBytes = Book.size();
  T.M.Program.Load(I);
  FarPtr M = T.M.Program.ManuscriptPtr();
  std::vector<uint8_t> Back(manuscript::ImageBytes);
  T.M.Mem.Read(M, Back.data(), Back.size());
  EXPECT_EQ(Back, Book);
  // Bank 3 starts at header + 906h + 2 * FC0h paragraphs.
  FarPtr Bank3(Segment(uint16_t(M.Seg.Value + 0x906 + 2 * 0xFC0)), Offset(0));
  // A bank of FC0h paragraphs is FC00h bytes, less than 64 KiB, so each bank can be reached whole
  // from offset 0 of its own segment.
  EXPECT_EQ(T.M.Mem.Byte(Bank3), Book[manuscript::HeaderBytes + 2 * manuscript::TextBankBytes]);
}

std::vector<uint8_t> PatternBook() {
  std::vector<uint8_t> Book(manuscript::ImageBytes);
  for (size_t I = 0; I < Book.size(); ++I) Book[I] = uint8_t(I * 7 + I / 251);
  return Book;
}

// A book in a host file two pages in, as the program file holds its constant data.
class MappedBook : public ::testing::Test {
 protected:
  // A multiple of the page size, as a mapping needs; the refusal of other offsets is tested below.
  static constexpr uint64_t At = 2 * BookPageBytes;

  MappedBook() { WriteBookFile(Book); }
  void WriteBookFile(const std::vector<uint8_t>& Bytes) {
    // The bytes before and after the book differ from it, so a mapping that starts too early or
    // runs on too far shows up in the comparisons.
    FileBytes = std::string(At, 'p') + std::string(Bytes.begin(), Bytes.end()) + "phrases";
    Drive.WriteFile("quire", FileBytes);
  }
  ProgramImage Image(uint64_t Offset = At) {
    ProgramImage I = SampleImage();
    // Points into the fixture's own Book, which outlives the load. The bytes go along with the
    // file because Load needs them for the tail and whenever it cannot map.
    I.Book = Book.data();
    I.BookBytes = Book.size();
    I.BookFile = HostFileRange{Drive.HostPath("quire").string(), Offset};
    return I;
  }
  std::vector<uint8_t> Manuscript(Machine& T) {
    std::vector<uint8_t> Back(manuscript::ImageBytes);
    T.M.Mem.Read(T.M.Program.ManuscriptPtr(), Back.data(), Back.size());
    return Back;
  }

  const std::vector<uint8_t> Book = PatternBook();
  support::TempDrive Drive;
  std::string FileBytes;
};

TEST_F(MappedBook, WholePagesAreMappedOnAPageAndTheRestCopied) {
  Machine T;
  T.M.Program.Load(Image());
  const ProgramBlock& P = T.M.Program;
  ExpectLoadedChain(T.M.Mem, P);
  // The image must start on a page boundary, because the host can map file pages only onto whole
  // pages of memory.
  EXPECT_EQ(P.ImageStart().Linear() % BookPageBytes, 0u);
  EXPECT_EQ(P.ManuscriptPtr(), P.ImageStart());
  // Integer division rounds down to whole host pages. With pages of 4096 bytes, 10,000 bytes would
  // give 8192 mapped and 1808 copied.
  EXPECT_EQ(P.MappedBookBytes(),
            manuscript::ImageBytes / Memory::HostPageBytes() * Memory::HostPageBytes());
  EXPECT_EQ(Manuscript(T), Book);
  // Mapping the last, partly filled page as well would have brought the file's "phrases" in here.
  EXPECT_EQ(T.M.Mem.Byte(P.DataArea()), 0) << "the data area behind the tail";
  EXPECT_EQ(ReadEnvironmentBlock(T.M.Mem, P.EnvironmentSegment()).Strings,
            SampleImage().Environment);
  EXPECT_EQ(ReadString(T.M.Mem, P.ProgramPathPtr()), "C:\\BOOKS\\QUIRE.EXE");

  // Writes into a mapped page; the program may change its manuscript, but the file on the host
  // must keep its bytes.
  T.M.Mem.Fill(P.ManuscriptPtr(), 0xEE, 0x100);
  EXPECT_EQ(T.M.Mem.Byte(P.ManuscriptPtr() + 0xFF), 0xEE);
  EXPECT_EQ(Drive.ReadFile("quire"), FileBytes) << "writes stay in memory";
}

TEST_F(MappedBook, EveryEnvironmentSizePutsTheImageOnAPage) {
  // The lengths lie on both sides of a paragraph boundary, reach past a page and come close to the
  // 32 KiB limit. The gap up to the next page differs each time and must still be covered by the
  // chain of three blocks.
  for (size_t Length : {0, 1, 15, 16, 1000, 2000, 4096, 20000, 32700}) {
    Machine T;
    ProgramImage I = Image();
    I.Environment = {"A=" + std::string(Length, 'a')};
    T.M.Program.Load(I);
    const ProgramBlock& P = T.M.Program;
    EXPECT_EQ(P.ImageStart().Linear() % BookPageBytes, 0u) << Length;
    ExpectLoadedChain(T.M.Mem, P);
    EXPECT_EQ(ReadEnvironmentBlock(T.M.Mem, P.EnvironmentSegment()).Strings, I.Environment);
    EXPECT_GT(P.MappedBookBytes(), 0u) << Length;
    EXPECT_EQ(Manuscript(T), Book) << Length;
  }
}

TEST_F(MappedBook, ABookThatCannotBeMappedIsCopied) {
  struct Case {
    const char* Why;
    std::string Path;
    uint64_t Offset;
  } Cases[] = {
      {"no such file", "/nonexistent/quire", At},
      {"an offset inside a page", "", At + 16},
      {"an offset past the file's end", "", At + BookPageBytes * 200},
  };
  for (const Case& C : Cases) {
    Machine T;
    ProgramImage I = Image(C.Offset);
    // An empty path keeps the fixture's real file, so that the offset alone is wrong in those
    // cases.
    if (!C.Path.empty()) I.BookFile->Path = C.Path;
    T.M.Program.Load(I);
    // Zero mapped bytes mean the whole book came from the copy, and the manuscript must read the
    // same as if it had been mapped.
    EXPECT_EQ(T.M.Program.MappedBookBytes(), 0u) << C.Why;
    EXPECT_EQ(Manuscript(T), Book) << C.Why;
    ExpectLoadedChain(T.M.Mem, T.M.Program);
  }
}

TEST_F(MappedBook, AFileWithOtherBytesIsNotTrusted) {
  std::vector<uint8_t> Other = Book;
  // A single changed byte near the start is enough: Load has to compare the file with the book it
  // was given, and fall back to copying that one.
  Other[5] ^= 0xFF;
  WriteBookFile(Other);
  Machine T;
  T.M.Program.Load(Image());
  EXPECT_EQ(T.M.Program.MappedBookBytes(), 0u);
  EXPECT_EQ(Manuscript(T), Book);
}

TEST(ProgramBlockLayout, WithoutABookTheHeaderIs49hAndTheBanksBlank) {
  Machine T;
  T.M.Program.Load(SampleImage());
  FarPtr M = T.M.Program.ManuscriptPtr();
  EXPECT_EQ(T.M.Mem.Byte(M), 0x49);
  // The header's last byte, so the fill is checked at both ends before the first bank begins.
  EXPECT_EQ(T.M.Mem.Byte(FarPtr(M.Seg, Offset(uint16_t(manuscript::HeaderBytes - 1)))), 0x49);
  FarPtr Bank1(Segment(uint16_t(M.Seg.Value + 0x906)), Offset(0));
  EXPECT_EQ(T.M.Mem.Byte(Bank1), 0x20);
  EXPECT_EQ(T.M.Mem.Byte(T.M.Program.DataArea() + 0xFFF), 0);  // the data area is zeroed
}

TEST(DataArea, PiecesAreHandedOutUntilItIsUsedUp) {
  Machine T;
  EXPECT_TRUE(T.M.Program.ReserveData(16).IsNull()) << "nothing before the load";
  T.M.Program.Load(SampleImage());
  FarPtr A = T.M.Program.ReserveData(3);
  FarPtr B = T.M.Program.ReserveData(128);
  EXPECT_EQ(A, T.M.Program.DataArea());
  // Three bytes take up four, so the next piece starts on an even address.
  EXPECT_EQ(B.Linear() - A.Linear(), 4u);
  // 4 + 128 = 132 bytes are gone, so this asks for exactly the rest, and after it not even one
  // byte is left.
  EXPECT_FALSE(T.M.Program.ReserveData(DataAreaBytes - 132).IsNull());
  EXPECT_TRUE(T.M.Program.ReserveData(1).IsNull());
}

}  // namespace
}  // namespace platform
