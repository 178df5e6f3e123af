// The resume file, read once at start-up and written at every normal quit. It is a file of
// one 69-byte record; file operations run with their results pending until taken, so every
// step takes its result before the next, and no failure is ever shown.
#include "viewer/resume.h"

#include <algorithm>

#include "platform/runtime/runtime.h"
#include "platform/text/ascii.h"
#include "reading/colours.h"
#include "viewer/program.h"

namespace viewer {

namespace {

constexpr uint16_t SlotBytes = 6;
constexpr uint16_t HistoryAt = 2;
constexpr uint16_t BookmarkAt = 62;
constexpr uint16_t SchemeAt = 68;
constexpr uint8_t SavedSlots = 10;

void PutWord(ResumeBytes& B, uint16_t At, uint16_t W) {
  B[At] = uint8_t(W & 0xFF);
  B[At + 1] = uint8_t(W >> 8);
}

uint16_t GetWord(std::span<const uint8_t, ResumeRecordBytes> B, uint16_t At) {
  return uint16_t(B[At] | (B[At + 1] << 8));
}

void PutPosition(ResumeBytes& B, uint16_t At, const Position& Pos) {
  PutWord(B, At, Pos.TopLine);
  PutWord(B, uint16_t(At + 2), Pos.TopIndex);
  PutWord(B, uint16_t(At + 4), Pos.ColumnOffset);
}

Position GetPosition(std::span<const uint8_t, ResumeRecordBytes> B, uint16_t At) {
  return {GetWord(B, At), GetWord(B, uint16_t(At + 2)), GetWord(B, uint16_t(At + 4))};
}

// A column no key could have reached would leave every row scrolled out of sight.
Position Restored(Position Pos) {
  if (Pos.ColumnOffset > MaxColumnOffset) Pos.ColumnOffset = 0;
  return Pos;
}

// The question on the cleared screen; true for Y. The console's key read makes no idle
// calls; an extended key comes as 0 and its scan code, both ignored.
bool AskToContinue(Program& P) {
  screen::WriteCentredAttr(P.Screen, platform::Column(1), platform::Column(80),
                           platform::Row(P.Reading.ScreenRows / 2), 0x0E,
                           "Continue where you left off last time? (Y/N)");
  platform::ConsoleDriver& Console = P.Pc.Console;
  for (;;) {
    uint8_t Key = Console.ReadKey();
    if (Key == 0) {
      Console.ReadKey();
      continue;
    }
    Key = platform::UpperAscii(Key);
    P.Questions.DialogKey = Key;
    if (Key == 'Y') return true;
    if (Key == 'N' || Key == screen::EscKey) return false;
  }
}

}  // namespace

ResumeBytes EncodeResumeRecord(const ResumeRecord& R) {
  ResumeBytes B{};
  B[0] = R.Exit;
  B[1] = R.SlotCount;
  for (size_t I = 0; I < R.History.size(); ++I) {
    PutPosition(B, uint16_t(HistoryAt + I * SlotBytes), R.History[I]);
  }
  PutPosition(B, BookmarkAt, R.Bookmark);
  B[SchemeAt] = R.SchemeNumber;
  return B;
}

ResumeRecord DecodeResumeRecord(std::span<const uint8_t, ResumeRecordBytes> Bytes) {
  ResumeRecord R;
  R.Exit = Bytes[0];
  R.SlotCount = Bytes[1];
  for (size_t I = 0; I < R.History.size(); ++I) {
    R.History[I] = GetPosition(Bytes, uint16_t(HistoryAt + I * SlotBytes));
  }
  R.Bookmark = GetPosition(Bytes, BookmarkAt);
  R.SchemeNumber = Bytes[SchemeAt];
  return R;
}

std::string ResumeFileName(Program& P) {
  std::string Path = P.Pc.Rt.ParamStr(0);
  // Cut in the file name, never in a directory's: a dot there would put the file outside
  // the program's directory, shared by every program in it.
  const size_t NameStart = Path.find_last_of("\\/:") + 1;
  const size_t Dot = Path.find('.', NameStart);
  std::string Name = Dot == std::string::npos ? std::string() : Path.substr(0, Dot + 1);
  Name += "|||";
  if (Name.size() > 255) Name.resize(255);
  return Name;
}

bool ReadResume(Program& P) {
  platform::Runtime& Rt = P.Pc.Rt;
  platform::RecordFile F;
  Rt.Assign(F, ResumeFileName(P));
  Rt.Reset(F, ResumeRecordBytes);
  NoteIoResult(P);
  if (P.IoFailed) return false;

  ResumeBytes Bytes{};
  Rt.Read(F, Bytes);
  NoteIoResult(P);
  P.Resume.ResumeLoaded = !P.IoFailed;
  bool Continues = false;
  if (P.Resume.ResumeLoaded) {
    const ResumeRecord R = DecodeResumeRecord(Bytes);
    HistoryState& H = P.History;
    H.HistoryCount = std::min(R.SlotCount, SavedSlots);
    for (size_t I = 0; I < H.History.size(); ++I) H.History[I] = Restored(R.History[I]);
    P.Book.Header.SetSchemeNumber(R.SchemeNumber);
    H.Bookmark = Restored(R.Bookmark);
    ChooseColourScheme(P);
    if (R.Exit == ExitFromText) Continues = AskToContinue(P);
    if (Continues && H.HistoryCount > 0) GoBack(P);
  }
  Rt.Close(F);
  NoteIoResult(P);
  return Continues;
}

void SaveResume(Program& P, ExitKind Kind) {
  platform::Runtime& Rt = P.Pc.Rt;
  platform::RecordFile F;
  Rt.Assign(F, ResumeFileName(P));
  Rt.Reset(F, ResumeRecordBytes);
  NoteIoResult(P);
  if (!P.IoFailed) {
    // A file of any other size is not ours to replace.
    const uint32_t Records = Rt.FileSize(F);
    NoteIoResult(P);
    const bool MayWrite = !P.IoFailed && Records == 1;
    Rt.Close(F);
    NoteIoResult(P);
    if (!MayWrite) return;
  }
  Rt.Rewrite(F, ResumeRecordBytes);
  NoteIoResult(P);
  if (P.IoFailed) return;

  PushPosition(P);
  ResumeRecord R;
  R.Exit = Kind;
  R.SlotCount = SavedSlots;
  R.History = P.History.History;
  R.Bookmark = P.History.Bookmark;
  R.SchemeNumber = P.Book.Header.SchemeNumber();
  const ResumeBytes Bytes = EncodeResumeRecord(R);
  Rt.Write(F, Bytes);
  NoteIoResult(P);
  Rt.Close(F);
  NoteIoResult(P);
}

}  // namespace viewer
