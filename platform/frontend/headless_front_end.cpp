// The scripted front end. Script steps are keys and waits; a wait counts down as virtual
// time passes and the keys behind it become available once it has passed.
#include "platform/frontend/headless_front_end.h"

#include <stdexcept>
#include <string>

#include "platform/frontend/headless_key_names.h"
#include "platform/keyboard/key_words.h"
#include "platform/text/cp437.h"

namespace platform {

namespace {

// Decodes one UTF-8 character at Text[I], moving I past it; a malformed byte reads as
// itself so that a test sees the failure as a wrong key, not a hang.
char32_t NextUtf8(std::string_view Text, size_t& I) {
  auto B = static_cast<unsigned char>(Text[I++]);
  // The lead byte tells how many bytes follow. C3h A9h: one more, 03h kept from the lead, then
  // (03h << 6) | 29h = E9h.
  int More = B >= 0xF0 ? 3 : B >= 0xE0 ? 2 : B >= 0xC0 ? 1 : 0;
  char32_t Ch = More == 3 ? B & 0x07 : More == 2 ? B & 0x0F : More == 1 ? B & 0x1F : B;
  // The size test ends a sequence cut off by the end of the text, with the bits gathered so far.
  for (; More > 0 && I < Text.size(); --More) {
    Ch = (Ch << 6) | (static_cast<unsigned char>(Text[I++]) & 0x3F);
  }
  return Ch;
}

uint8_t CodeOf(char32_t Ch) {
  if (Ch < 0x20 || Ch == 0x7F) return uint8_t(Ch);  // control keys type themselves
  uint8_t Code = 0;
  if (!Cp437FromUnicode(Ch, Code)) {
    throw std::invalid_argument("no code page 437 character for U+" + std::to_string(Ch));
  }
  return Code;
}

}  // namespace

ScreenImage PresentedScreen::Image() const {
  ScreenImage I;
  I.Cells = Cells.data();
  I.Rows = Rows;
  I.CursorColumn = CursorColumn;
  I.CursorRow = CursorRow;
  I.CursorVisible = CursorVisible;
  I.BrightBackgrounds = BrightBackgrounds;
  I.Monochrome = Monochrome;
  return I;
}

HeadlessFrontEnd& HeadlessFrontEnd::Key(uint16_t KeyWord) {
  Append({StepKind::Key, KeyWord, 0});
  return *this;
}

HeadlessFrontEnd& HeadlessFrontEnd::Paste(std::string_view Utf8Text) {
  for (size_t I = 0; I < Utf8Text.size();) {
    Append({StepKind::Pasted, key::ForCharacter(CodeOf(NextUtf8(Utf8Text, I))), 0});
  }
  return *this;
}

HeadlessFrontEnd& HeadlessFrontEnd::EndRequest(uint8_t ExitCode) {
  Append({StepKind::End, ExitCode, 0});
  return *this;
}

HeadlessFrontEnd& HeadlessFrontEnd::Type(std::string_view Utf8Text) {
  for (size_t I = 0; I < Utf8Text.size();) Key(key::ForCharacter(CodeOf(NextUtf8(Utf8Text, I))));
  return *this;
}

HeadlessFrontEnd& HeadlessFrontEnd::Press(std::string_view Name) {
  uint16_t Word = 0;
  if (!KeyWordByName(Name, Word)) throw std::invalid_argument("unknown key " + std::string(Name));
  return Key(Word);
}

HeadlessFrontEnd& HeadlessFrontEnd::Wait(uint32_t Ms) {
  if (Ms > 0) Append({StepKind::Wait, 0, Ms});
  return *this;
}

HeadlessFrontEnd& HeadlessFrontEnd::Script(std::string_view Text) {
  size_t I = 0;
  while (I < Text.size()) {
    if (Text[I] != '<') {
      size_t Start = I;
      while (I < Text.size() && Text[I] != '<') ++I;
      Type(Text.substr(Start, I - Start));
      continue;
    }
    size_t Close = Text.find('>', I);
    if (Close == std::string_view::npos) {
      throw std::invalid_argument("unclosed < in script: " + std::string(Text.substr(I)));
    }
    std::string_view Name = Text.substr(I + 1, Close - I - 1);
    I = Close + 1;
    // Matched in lower case only; "<Wait 5>" goes to Press, which throws.
    if (Name.starts_with("wait ")) {
      std::string_view Digits = Name.substr(5);
      uint32_t Ms = 0;
      if (Digits.empty()) throw std::invalid_argument("wait without milliseconds");
      for (char C : Digits) {
        if (C < '0' || C > '9') throw std::invalid_argument("bad wait: " + std::string(Name));
        Ms = Ms * 10 + uint32_t(C - '0');
      }
      Wait(Ms);
    } else {
      Press(Name);
    }
  }
  return *this;
}

void HeadlessFrontEnd::Append(Step S) {
  // Close runs only on an empty script, so the first step added afterwards is what reopens the
  // run.
  if (Steps_.empty()) Closed_ = false;
  Steps_.push_back(S);
}

void HeadlessFrontEnd::Present(const ScreenImage& Image) {
  ++Presents_;
  Last_.Rows = Image.Rows;
  Last_.Cells.assign(Image.Cells, Image.Cells + size_t(Image.Rows) * 160);
  Last_.CursorColumn = Image.CursorColumn;
  Last_.CursorRow = Image.CursorRow;
  Last_.CursorVisible = Image.CursorVisible;
  Last_.BrightBackgrounds = Image.BrightBackgrounds;
  Last_.Monochrome = Image.Monochrome;
}

ScreenImage HeadlessFrontEnd::KeptImage() const {
  if (Presents_ == 0) return {};
  ScreenImage Kept;
  Kept.Cells = Last_.Cells.data();
  Kept.Rows = Last_.Rows;
  Kept.CursorColumn = Last_.CursorColumn;
  Kept.CursorRow = Last_.CursorRow;
  Kept.CursorVisible = Last_.CursorVisible;
  Kept.BrightBackgrounds = Last_.BrightBackgrounds;
  Kept.Monochrome = Last_.Monochrome;
  return Kept;
}

void HeadlessFrontEnd::Advance(uint64_t Ms) {
  if (Ms == 0) return;
  Now_ += Ms;
  BusyPolls_ = 0;
  while (Ms > 0 && !Steps_.empty() && Steps_.front().IsWait()) {
    Step& W = Steps_.front();
    if (W.WaitMs > Ms) {
      W.WaitMs -= uint32_t(Ms);
      return;
    }
    Ms -= W.WaitMs;
    Steps_.pop_front();
    NoteIfDry();
  }
}

void HeadlessFrontEnd::NoteIfDry() {
  if (Steps_.empty()) DrySince_ = Now_;
}

KeyResult HeadlessFrontEnd::Close() {
  Closed_ = true;
  return KeyResult::Closed;
}

KeyResult HeadlessFrontEnd::NextKey(int TimeoutMs, uint16_t& KeyWord) {
  if (EndCode_ != 0) return KeyResult::EndRequested;
  if (Closed_) return KeyResult::Closed;
  const bool Unlimited = TimeoutMs < 0;
  const bool Poll = TimeoutMs == 0;
  uint64_t Budget = Unlimited ? 0 : uint64_t(TimeoutMs);
  for (;;) {
    if (!Steps_.empty() && !Steps_.front().IsWait()) {
      const Step S = Steps_.front();
      Steps_.pop_front();
      NoteIfDry();
      BusyPolls_ = 0;
      if (S.Kind == StepKind::End) {
        EndCode_ = uint8_t(S.KeyWord);
        return KeyResult::EndRequested;
      }
      KeyWord = S.KeyWord;
      ++KeysDelivered_;
      return S.Kind == StepKind::Pasted ? KeyResult::Pasted : KeyResult::Key;
    }
    if (!Steps_.empty()) {
      const uint32_t Pending = Steps_.front().WaitMs;
      if (Poll && ++BusyPolls_ < BusyPollLimit) return KeyResult::Timeout;
      if (!Unlimited && !Poll) {
        if (Budget < Pending) {
          Advance(Budget);
          return KeyResult::Timeout;
        }
        Budget -= Pending;
      }
      Advance(Pending);
      continue;
    }
    // The script has run dry.
    if (Unlimited || Now_ - DrySince_ >= DryLimitMs) return Close();
    if (Poll && ++BusyPolls_ >= BusyPollLimit) return Close();
    Advance(Budget);
    return KeyResult::Timeout;
  }
}

void HeadlessFrontEnd::Pause(uint32_t Ms) {
  Advance(Ms);
}

}  // namespace platform
