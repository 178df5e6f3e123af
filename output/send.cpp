// SendToFile. Every file operation's result is taken through NoteIoResult at once, so a
// failure never stays pending to stop the operations after it. The key test after each
// line lets Esc stop a long send; a write failure ends it with the file kept as written.
#include "output/send.h"

#include <string>
#include <string_view>

#include "output/letter_question.h"
#include "output/output_range.h"
#include "output/program.h"
#include "output/questions.h"
#include "output/send_line.h"
#include "reading/bars.h"
#include "reading/line_drawing.h"
#include "reading/scrolling.h"
#include "reading/session.h"
#include "store/line_kind.h"
#include "store/line_text.h"

namespace output {

namespace {

constexpr size_t LongestLine = 255;

enum class SendEnd { Done, WriteFailed, Cancelled };

// The run-time takes an empty name for standard input and output, which is the screen
// here; an empty answer names no file, so it can be neither tried nor created.
bool NamesAFile(std::string_view Name) {
  return !Name.empty();
}

bool Exists(output::Program& P, platform::TextFile& F) {
  platform::Runtime& Rt = P.Pc.Rt;
  Rt.Reset(F);
  reading::NoteIoResult(P);
  if (P.IoFailed) return false;
  Rt.Close(F);
  reading::NoteIoResult(P);
  return true;
}

// EnterKey, CancelKey, 'A' or 'O'.
uint8_t AskAppendOrOverwrite(output::Program& P) {
  SendState& S = P.Send;
  screen::ShowCursor(P.Screen);
  screen::MoveCursorTo(P.Screen, platform::Column(1), platform::Row(P.Reading.ScreenRows));
  reading::DrawBars(P);
  uint8_t Key = AskLetter(P, " File already exists, <A>ppend or <O>verwrite ? (or Esc) ",
                          S.AppendDefault, "AO");
  reading::DrawBars(P);
  if (Key == 'A' || Key == 'O') S.AppendDefault = char(Key);
  if (Key == screen::EnterKey) Key = uint8_t(S.AppendDefault);
  return Key;
}

bool Failed(output::Program& P) {
  reading::NoteIoResult(P);
  return P.IoFailed;
}

SendEnd SendLines(output::Program& P, platform::TextFile& F) {
  platform::Runtime& Rt = P.Pc.Rt;
  const OutputRange& Range = P.Range;
  std::string& Text = P.Reading.LineBuffer;
  const uint8_t PageBreak = P.Book.Header.PageBreakChar();
  std::string Sent;

  Rt.WriteLn(F);
  if (Failed(P)) return SendEnd::WriteFailed;
  Rt.WriteLn(F);
  if (Failed(P)) return SendEnd::WriteFailed;

  for (uint32_t L = Range.RangeFrom; L <= Range.RangeTo; ++L) {
    if (P.Book.LineCount < P.Send.FirstLineNumber) continue;
    store::GetLineText(P.Book, store::LineNumber(L), Text, true);
    if (!P.Book.LineIsColour && Text.starts_with("-C-")) continue;
    Text.insert(0, P.Reading.MarginText);
    if (Text.size() > LongestLine) Text.resize(LongestLine);

    Sent.clear();
    AppendSentLine(Text, PageBreak, Sent);
    // A write that fails loses the rest of the line; the line end is still written.
    Rt.Write(F, Sent);
    bool LineFailed = Failed(P);
    Rt.WriteLn(F);
    LineFailed = Failed(P) || LineFailed;

    if (P.Pc.Console.KeyPressed()) {
      const uint8_t Key = screen::AwaitKey(P.Screen);
      if (Key == CancelKey && !P.Screen.ExtendedKey) return SendEnd::Cancelled;
    }
    if (LineFailed) return SendEnd::WriteFailed;
  }
  return SendEnd::Done;
}

}  // namespace

void SendToFile(output::Program& P) {
  SendState& S = P.Send;
  platform::Runtime& Rt = P.Pc.Rt;
  reading::StopAutoScroll(P);
  ChooseOutputRange(P);
  if (P.Questions.PromptKey == CancelKey) return;
  S.SendFileName = AskText(P, "Filename to send to: ", S.SendFileName);
  if (P.Questions.PromptKey == CancelKey) {
    reading::DrawBars(P);
    return;
  }

  platform::TextFile F;
  bool Appending = false;
  if (NamesAFile(S.SendFileName)) {
    Rt.Assign(F, S.SendFileName);
    if (Exists(P, F)) {
      const uint8_t Answer = AskAppendOrOverwrite(P);
      if (Answer == CancelKey) return;
      Appending = Answer == 'A';
    }
    if (Appending) {
      Rt.Append(F);
    } else {
      Rt.Rewrite(F);
    }
  }
  if (!NamesAFile(S.SendFileName) || Failed(P)) {
    reading::ShowNoticeAndWait(P, "Cannot create " + S.SendFileName);
    reading::DrawBars(P);
    return;
  }

  Rt.SetTextBuf(F, S.SendBuffer);
  screen::WriteAttrStr(P.Screen, platform::Column(1), platform::Row(P.Reading.ScreenRows),
                       P.Colours.PromptColour,
                       " . . . sending text to " + screen::UpperStr(S.SendFileName) + " ");

  switch (SendLines(P, F)) {
    case SendEnd::WriteFailed:
      reading::ShowNoticeAndWait(P, "File write error");
      Rt.Close(F);
      reading::NoteIoResult(P);
      reading::DrawBars(P);
      return;
    case SendEnd::Cancelled:
      Rt.Close(F);
      reading::NoteIoResult(P);
      if (!Appending) {
        Rt.Erase(F);
        reading::NoteIoResult(P);
      }
      reading::DrawBars(P);
      reading::RedrawText(P);
      return;
    case SendEnd::Done:
      // The close writes out the last buffer; a full disk there is a write error too.
      Rt.Close(F);
      const bool CloseFailed = Failed(P);
      store::ClearLineKind(P.Book);
      if (CloseFailed) reading::ShowNoticeAndWait(P, "File write error");
      reading::DrawBars(P);
      return;
  }
}

}  // namespace output
