// Any bytes in the banks and in the header fields the line readers use (LeftMargin,
// PhrasesOn, PageBreakChar, BankLastLine, the line counts, the LineOffset table), over a
// small book on a started-up machine: GetLineText, ClassifyLine, ReadColourRun, DrawLine and
// RedrawText read nothing outside the book and write nothing outside their row.
//
// Input: ten setting bytes, then patches. Settings: ColumnOffset (mod 194); the machine
// (fuzzing::ProfileFor); flags (bit 0 marking, bit 1 DrawBeyondEnd); MarkFrom and MarkTo
// (words); the colour scheme (mod 19); TopLine for RedrawText (word). A patch is an area
// byte (mod 10: 0 the header fields in the order above, 1 to 7 a bank, 8 the bytes of a line
// from its start), an offset word (a line number for area 8), a length byte and the bytes;
// area 9 fills a line from its start: a line number, a length byte N and one byte written
// N * 64 times, for the long damaged lines that run on without a CR.
// Start-up runs on the sound book, once per display; each input's patches then damage a copy
// of the book it reads, which lies in host blocks of exactly the header's and each bank's
// size, so that the address sanitizer sees any read past them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_block.h"
#include "fuzz/fuzz_machine.h"
#include "reading/colours.h"
#include "reading/line_drawing.h"
#include "screen/screen.h"
#include "store/header.h"
#include "store/line_kind.h"
#include "store/line_text.h"
#include "store/manuscript.h"
#include "viewer/startup.h"

namespace fuzzing {

namespace linetext {

namespace manuscript = platform::manuscript;

// Every line kind, mark and in-line byte once, a line past the right edge, a colour
// picture and a menu screen.
inline std::string BookSource() {
  std::string S =
      "@title Line text\n"
      "@margin 2\n"
      "@page-break ~\n"
      "@phrases on\n"
      "@legend w 1F\n"
      "@legend r 4E\n"
      "@legend z 00\n"
      "@legend c 0D\n"
      "@legend t 09\n"
      "A plain line of the book, where the words of the book come again and again.\n"
      "The {b}bold{/b}, {i}italic{/i} and {u}underlined{/u} words of the line.\n"
      "A tab\there and {tab}there, a page{page}break and a form{ff}feed.\n"
      "\n"
      "-C-This line shows on screen only.\n"
      "[X -P Show the date:date]Press X to see the date.\n"
      "[X a directive without its closing bracket\n"
      "Caf\xc3\xa9 cr\xc3\xa8me makes a literal line.\n"
      "@literal A line forced to be literal.\n"
      "A bell {#07} and a face {#01} and {b}bold to the end.\n";
  S += std::string(200, 'w') + "\n";
  for (int I = 0; I < 30; ++I) S += "{tab}";
  S += "\n";
  S += "@cells |Quire  \xe2\x97\x8b\xe2\x97\x99\xe2\x99\xaa|\n"
       "@paint |wwwwwrrztc|\n"
       "@plain |\xe2\x95\x90\xe2\x95\x90 a plain row \xe2\x95\x90\xe2\x95\x90|\n";
  S += "@cells |" + std::string(100, '=') + "|\n@paint |" + std::string(100, 'r') + "|\n";
  S += "The last line.\n@menu-screen\n";
  S += "@cells |" + std::string(80, ' ') + "|\n@paint |" + std::string(80, 'w') + "|\n";
  S += "@cells |" + std::string(80, '*') + "|\n@paint |" + std::string(40, 'r') +
       std::string(40, 'c') + "|\n";
  return S;
}

constexpr size_t SettingBytes = 10;

// The header fields the line readers use, in the order patches of area 0 address them.
struct FieldRange {
  uint16_t Offset;
  uint16_t Bytes;
};
constexpr FieldRange StoreFields[] = {
    {0x0001, 1},          // LeftMargin
    {0x8E08, 1},          // PhrasesOn
    {0x9059, 1},          // PageBreakChar
    {0x099F, 16},         // BankLastLine[1..6], StoredLineCount, LineCount
    {0x09AF, 2 * 16800},  // LineOffset
};
constexpr size_t StoreFieldBytes = 3 + 16 + 2 * 16800;

inline uint16_t StoreFieldOffset(size_t Virtual) {
  Virtual %= StoreFieldBytes;
  for (const FieldRange& F : StoreFields) {
    if (Virtual < F.Bytes) return uint16_t(F.Offset + Virtual);
    Virtual -= F.Bytes;
  }
  return StoreFields[0].Offset;
}

struct Reader {
  const uint8_t* Data;
  size_t Size;
  size_t At = 0;
  bool Done() const { return At >= Size; }
  uint8_t Byte() { return At < Size ? Data[At++] : 0; }
  uint16_t Word() {
    const uint8_t Low = Byte();
    return uint16_t(Low | Byte() << 8);
  }
};

// The book as the store reads it: one host block per part, each exactly its size.
struct HostBook {
  std::unique_ptr<uint8_t[]> Header;
  std::array<std::unique_ptr<uint8_t[]>, manuscript::BankCount> Banks;

  uint16_t Word(uint16_t Off) const { return uint16_t(Header[Off] | Header[Off + 1] << 8); }
  // The bank of a line and its offset, found the plain way, apart from the store's code.
  unsigned BankOf(unsigned Line) const {
    for (unsigned K = 1; K <= 6; ++K) {
      if (Line <= Word(uint16_t(0x099D + 2 * K))) return K;
    }
    return 7;
  }
  bool HasOffset(unsigned Line) const { return Line >= 1 && Line <= manuscript::MaxLines; }
  uint16_t OffsetOf(unsigned Line) const { return Word(uint16_t(0x09AD + 2 * Line)); }
  uint8_t FirstByte(unsigned Line) const {
    if (!HasOffset(Line)) return store::CarriageReturn;
    const uint16_t Off = OffsetOf(Line);
    return Off < manuscript::TextBankBytes ? Banks[BankOf(Line) - 1][Off] : store::CarriageReturn;
  }

  void Write(uint8_t* Block, size_t BlockBytes, size_t At, const uint8_t* From, size_t N) {
    if (At >= BlockBytes || N == 0) return;
    std::memcpy(Block + At, From, std::min(N, BlockBytes - At));
  }

  void Fill(uint16_t Line, uint8_t Byte, size_t N) {
    if (!HasOffset(Line)) return;
    const std::vector<uint8_t> Bytes(N, Byte);
    Write(Banks[BankOf(Line) - 1].get(), manuscript::TextBankBytes, OffsetOf(Line), Bytes.data(),
          N);
  }

  void Apply(uint8_t Area, uint16_t Offset, const uint8_t* Bytes, size_t N) {
    if (Area == 0) {
      for (size_t I = 0; I < N; ++I) Header[StoreFieldOffset(Offset + I)] = Bytes[I];
    } else if (Area <= manuscript::BankCount) {
      Write(Banks[Area - 1].get(), manuscript::TextBankBytes, Offset % manuscript::TextBankBytes,
            Bytes, N);
    } else if (HasOffset(Offset)) {
      Write(Banks[BankOf(Offset) - 1].get(), manuscript::TextBankBytes, OffsetOf(Offset), Bytes, N);
    }
  }
};

// A machine started up on the sound book, kept for every input on the same display: the
// drawing reads only the book, the reading state and the colours, all set afresh per input.
struct StartedMachine {
  std::unique_ptr<Machine> Run;
  uint8_t* SoundHeader = nullptr;  // the book as start-up left it in simulated memory
  std::array<const uint8_t*, manuscript::BankCount> SoundBanks{};
};

inline StartedMachine* StartedOn(const BoundSource& Book, const ScratchDrive& Drive,
                                 uint8_t Selector) {
  static std::map<uint8_t, std::unique_ptr<StartedMachine>> Machines;
  std::unique_ptr<StartedMachine>& S = Machines[Selector];
  if (S) return S.get();
  auto New = std::make_unique<StartedMachine>();
  New->Run = std::make_unique<Machine>(Book.Book, ProfileFor(Selector), Drive);
  const Machine::Outcome Started = New->Run->Run([](viewer::Program& Q) {
    app::InitModules(Q);
    viewer::StartUp(Q);
  });
  if (!Started.Returned) return nullptr;
  store::Manuscript& M = New->Run->P.Book;
  New->SoundHeader = M.Header.Bytes;
  for (unsigned K = 0; K < manuscript::BankCount; ++K) New->SoundBanks[K] = M.BankBytes[K];
  S = std::move(New);
  return S.get();
}

// Copies the sound book into host blocks and points the open book at them.
inline HostBook MoveBookToHost(const StartedMachine& S) {
  store::Manuscript& M = S.Run->P.Book;
  HostBook H;
  H.Header.reset(new uint8_t[manuscript::HeaderBytes]);
  std::memcpy(H.Header.get(), S.SoundHeader, manuscript::HeaderBytes);
  M.Header.Bytes = H.Header.get();
  for (unsigned K = 0; K < manuscript::BankCount; ++K) {
    H.Banks[K].reset(new uint8_t[manuscript::TextBankBytes]);
    std::memcpy(H.Banks[K].get(), S.SoundBanks[K], manuscript::TextBankBytes);
    M.BankBytes[K] = H.Banks[K].get();
  }
  M.CurrentBankBytes = M.BankBytes[M.CurrentBankNumber - 1];
  return H;
}

inline bool IsCode(char C) {
  return store::IsAttributeCode(uint8_t(C));
}

// The plain text of a line, both ways, against what every reader may rely on.
inline std::string CheckLineText(viewer::Program& P, const HostBook& H, unsigned Line) {
  store::Manuscript& M = P.Book;
  std::string Kept, Dropped;
  store::GetLineText(M, uint16_t(Line), Kept, true);
  const bool Esc = M.LineIsEscColour, Nul = M.LineIsNulColour, Literal = M.LineIsLiteral;
  store::GetLineText(M, uint16_t(Line), Dropped, false);
  if (Kept.size() > store::MaxLineText || Dropped.size() > store::MaxLineText)
    return "GetLineText gave more than 255 characters";
  if (Line == 0 || Line > M.LineCount) {
    return Kept.empty() && Dropped.empty() ? "" : "a line outside the book has text";
  }
  const uint8_t First = H.FirstByte(Line);
  if (Esc != (First == store::EscColourMarker) || Nul != (First == store::NulColourMarker) ||
      M.LineIsColour != (Esc || Nul))
    return "the line-kind flags do not describe the line's first byte";
  if (!Esc && !Nul && Literal != (M.Header.PhrasesOn() && First == store::LiteralMarker))
    return "LineIsLiteral does not describe the line's first byte";
  for (char C : Dropped) {
    if (IsCode(C) || C == '\r' || C == '\t') return "a dropped code, CR or tab in the plain text";
  }
  for (char C : Kept) {
    if (C == '\r' || C == '\t') return "a CR or tab in the plain text";
  }
  std::string Stripped;
  for (char C : Kept) {
    if (!IsCode(C)) Stripped += C;
  }
  const bool Cut = Kept.size() == store::MaxLineText;
  if (Cut ? Dropped.compare(0, Stripped.size(), Stripped) != 0 : Dropped != Stripped)
    return "the text without codes differs from the text with its codes taken out";
  return "";
}

// The runs of a colour line read one by one: each takes at most nine bytes, none of them a
// CR, and the reading ends on the line's CR.
inline std::string CheckColourRuns(viewer::Program& P, unsigned Line) {
  store::Manuscript& M = P.Book;
  if (Line == 0) return "";
  store::SelectTextBank(M, uint16_t(Line));
  store::BankPos Pos = store::LineStart(M, uint16_t(Line));
  store::ClassifyLine(M, Pos);
  if (M.LineIsColour != (M.LineIsEscColour || M.LineIsNulColour)) return "LineIsColour is wrong";
  if (!M.LineIsColour) return "";
  Pos += 1;
  store::ColourRun Run;
  for (unsigned Runs = 0; Runs <= manuscript::TextBankBytes; ++Runs) {
    const store::BankPos Before = Pos;
    const bool Read = store::ReadColourRun(M, Pos, Run, P.Colours.TextColour);
    if (Run.Size > 9) return "a colour run took more than nine bytes";
    if (uint16_t(Pos.Value - Before.Value) != Run.Size) return "a run's size is not its bytes";
    for (store::BankPos B = Before; B != Pos; B += 1) {
      if (store::ByteAt(M, B) == store::CarriageReturn) return "a run read past a CR";
    }
    if (!Read) {
      return store::ByteAt(M, Pos) == store::CarriageReturn ? "" : "a run ended off the CR";
    }
    if (Run.Size < (M.LineIsEscColour ? 3 : 2)) return "a whole run took too few bytes";
    if (!M.LineIsEscColour && Run.Attr != P.Colours.TextColour)
      return "a run of a NUL-marked line is not in the text colour";
  }
  return "the runs of a line never ended";
}

// The video memory the program can reach: 32 KiB from the display's segment.
constexpr size_t VideoBytes = 0x8000;

inline uint8_t* VideoMemory(viewer::Program& P) {
  return P.Pc.Mem.At(platform::FarPtr(P.Pc.VideoSegment(), platform::Offset(0)).Linear());
}

// Two fills that differ in every byte.
inline const std::vector<uint8_t>& VideoFill(bool Second) {
  static const std::array<std::vector<uint8_t>, 2> Fills = [] {
    std::array<std::vector<uint8_t>, 2> F;
    for (size_t I = 0; I < VideoBytes; ++I) {
      F[0].push_back(uint8_t(I * 7 + 3));
      F[1].push_back(uint8_t(~F[0].back()));
    }
    return F;
  }();
  return Fills[Second];
}

// Draw runs Draw over each of the two fills; the rows From to To must come out the same
// both times (every cell written) and every other byte must keep its fill.
template <typename DrawFn>
std::string CheckDrawn(viewer::Program& P, unsigned From, unsigned To, DrawFn Draw,
                       std::vector<uint8_t>& Rows) {
  const size_t Begin = (From - 1) * 160, End = To * 160;
  for (bool Second : {false, true}) {
    const std::vector<uint8_t>& Fill = VideoFill(Second);
    uint8_t* V = VideoMemory(P);
    std::memcpy(V, Fill.data(), VideoBytes);
    Draw();
    if (std::memcmp(V, Fill.data(), Begin) != 0 ||
        std::memcmp(V + End, Fill.data() + End, VideoBytes - End) != 0)
      return "drawing wrote outside its rows";
    if (!Second) {
      Rows.assign(V + Begin, V + End);
    } else if (std::memcmp(Rows.data(), V + Begin, End - Begin) != 0) {
      return "drawing left cells of its rows unwritten";
    }
  }
  return "";
}

// One column further sideways the row's characters move one cell left. Columns 2 to 9 may
// differ (the element that straddles the edge shows as fill there), and so may the cells
// next to the cut sign in column 80; attributes may too, since codes skipped over at the
// edge leave the colour alone.
inline std::string CheckOneColumnOn(viewer::Program& P, unsigned Line, uint8_t Row,
                                    const std::vector<uint8_t>& Cells) {
  uint8_t& Offset = P.Reading.ColumnOffset;
  if (Offset >= 193) return "";
  ++Offset;
  reading::DrawLine(P, uint16_t(Line), platform::Row(Row));
  --Offset;
  const uint8_t* Moved = VideoMemory(P) + (Row - 1) * 160;
  for (size_t C = 10; C <= 78; ++C) {
    if (Moved[2 * (C - 1)] != Cells[2 * C])
      return "one column further sideways, column " + std::to_string(C) + " does not show " +
             "what column " + std::to_string(C + 1) + " showed";
  }
  return "";
}

inline std::string CheckDrawLine(viewer::Program& P, unsigned Line, uint8_t Row) {
  std::vector<uint8_t> Cells;
  std::string Fault = CheckDrawn(
      P, Row, Row, [&] { reading::DrawLine(P, uint16_t(Line), platform::Row(Row)); }, Cells);
  if (!Fault.empty()) return Fault;
  if (Line > P.Book.LineCount && !P.Draw.DrawBeyondEnd) {
    for (size_t C = 0; C < 80; ++C) {
      if (Cells[2 * C] != ' ') return "a line beyond the book is not blank";
    }
    return "";
  }
  if (P.Reading.ColumnOffset > 0 && Cells[0] != reading::LeftScrollSign)
    return "a line scrolled sideways does not start with the left sign";
  return CheckOneColumnOn(P, Line, Row, Cells);
}

// The lines worth reading in a damaged book: the first ones, both ends of the counts and of
// every bank, the marked block's ends, and the ends of the offset table and of the numbers.
inline std::set<unsigned> LinesToRead(const viewer::Program& P, const HostBook& H) {
  std::set<unsigned> Lines;
  for (unsigned L = 0; L <= 40; ++L) Lines.insert(L);
  auto Around = [&](unsigned L) {
    for (unsigned D : {0u, 1u, 2u}) {
      if (L >= D) Lines.insert(L - D);
      if (L + D <= 0xFFFF) Lines.insert(L + D);
    }
  };
  Around(P.Book.LineCount);
  Around(H.Word(0x09AB));
  for (unsigned K = 1; K <= 6; ++K) Around(H.Word(uint16_t(0x099D + 2 * K)));
  Around(P.Mark.MarkFrom);
  Around(P.Mark.MarkTo);
  Around(manuscript::MaxLines);
  Lines.insert(0xFFFF);
  return Lines;
}

}  // namespace linetext

// Empty when the input shows no fault; else what went wrong.
inline std::string LineTextBody(const uint8_t* Data, size_t Size) {
  using namespace linetext;
  static const BoundSource* Book = BindOnce(BookSource());
  static const ScratchDrive Drive;
  if (Book == nullptr) return "the writer refused the line text book";

  Reader In{Data, Size};
  const uint8_t ColumnOffset = uint8_t(In.Byte() % 194);
  StartedMachine* Started = StartedOn(*Book, Drive, uint8_t(In.Byte() % 15));
  if (Started == nullptr) return "start-up ended the process";
  const uint8_t Flags = In.Byte();
  const uint16_t MarkFrom = In.Word(), MarkTo = In.Word();
  const uint8_t Scheme = uint8_t(In.Byte() % 19);
  const uint16_t TopLine = In.Word();

  viewer::Program& P = Started->Run->P;
  HostBook H = MoveBookToHost(*Started);
  while (!In.Done()) {
    const uint8_t Area = uint8_t(In.Byte() % 10);
    const uint16_t Offset = In.Word();
    const uint8_t Count = In.Byte();
    if (Area == 9) {
      H.Fill(Offset, In.Byte(), Count * 64u);
      continue;
    }
    const size_t Length = std::min<size_t>(Count, In.Size - std::min(In.At, In.Size));
    H.Apply(Area, Offset, In.Data + In.At, Length);
    In.At += Length;
  }
  // What start-up derives from the header, as a start over this book would have it.
  P.Book.LineCount = P.Book.Header.LineCount();
  P.Reading.MarginText = std::string(std::min<uint8_t>(P.Book.Header.LeftMargin(), 80), ' ');
  P.Reading.ColumnOffset = ColumnOffset;
  P.Mark.Marking = Flags & 1;
  P.Mark.MarkFrom = MarkFrom;
  P.Mark.MarkTo = MarkTo;
  P.Draw.DrawBeyondEnd = Flags & 2;
  reading::ApplyColourScheme(P, Scheme);

  const uint8_t Rows = P.Reading.ScreenRows;
  unsigned Count = 0;
  for (unsigned Line : LinesToRead(P, H)) {
    std::string Fault = CheckLineText(P, H, Line);
    if (Fault.empty()) Fault = CheckColourRuns(P, Line);
    if (Fault.empty() && Line > 0) Fault = CheckDrawLine(P, Line, uint8_t(1 + Count++ % Rows));
    if (!Fault.empty()) return "line " + std::to_string(Line) + ": " + Fault;
  }

  const unsigned Lines = std::max<unsigned>(P.Book.LineCount, 1);
  P.Reading.TopLine = uint16_t(1 + TopLine % Lines);
  P.Reading.TopIndex = uint16_t(P.Reading.TopLine - 1);
  std::vector<uint8_t> Window;
  std::string Fault = CheckDrawn(
      P, 2, Rows - 1u, [&] { reading::RedrawText(P); }, Window);
  return Fault.empty() ? "" : "RedrawText: " + Fault;
}

}  // namespace fuzzing
