// Key bytes into keys, with bracketed pastes marked. The paste's end is found in the raw
// bytes, never through the decoder, so an Esc or a cut-off sequence at the end of the
// pasted text cannot swallow the marker.
#include "platform/frontend/terminal_input.h"

#include <algorithm>

namespace platform::terminal {

namespace {

constexpr std::string_view PasteStart = "\x1b[200~";
constexpr std::string_view PasteEnd = "\x1b[201~";

}  // namespace

void KeyInput::Append(std::string_view Bytes, bool Unseen, uint64_t NowMs) {
  if (Bytes.empty()) return;
  if (InPaste_ && NowMs - LastByteMs_ > PasteSilenceMs) {
    // The end marker was lost: what was held of the paste goes, new bytes are keys.
    InPaste_ = false;
    Bytes_.clear();
    Unseen_.clear();
  }
  Bytes_.append(Bytes);
  Unseen_.insert(Unseen_.end(), Bytes.size(), Unseen);
  LastByteMs_ = NowMs;
}

void KeyInput::Consume(size_t Count) {
  Count = std::min(std::max<size_t>(Count, 1), Bytes_.size());
  Bytes_.erase(0, Count);
  Unseen_.erase(Unseen_.begin(), Unseen_.begin() + ptrdiff_t(Count));
}

InputKey KeyInput::Take(const KeyDecoder& Decoder, bool MoreMayCome) {
  while (!Bytes_.empty()) {
    const std::string_view All(Bytes_);
    DecodeResult R;
    if (!InPaste_) {
      if (All.starts_with(PasteStart)) {
        InPaste_ = true;
        Consume(PasteStart.size());
        continue;
      }
      R = Decoder.Decode(All, MoreMayCome);
    } else {
      const size_t End = All.find(PasteEnd);
      if (End == 0) {
        InPaste_ = false;
        Consume(PasteEnd.size());
        continue;
      }
      // Up to the marker; until it has come an unfinished sequence, the marker's own
      // start among them, waits for its rest.
      const bool Ended = End != std::string_view::npos;
      R = Decoder.Decode(All.substr(0, Ended ? End : All.size()), !Ended);
    }
    if (R.Step == DecodeStep::NeedMore) return {};
    const size_t Used = std::min(std::max<size_t>(R.Used, 1), Bytes_.size());
    const bool Unseen = std::find(Unseen_.begin(), Unseen_.begin() + ptrdiff_t(Used), true) !=
                        Unseen_.begin() + ptrdiff_t(Used);
    Consume(Used);
    if (R.Step == DecodeStep::Report && !InPaste_) MouseReport_ = true;
    if (R.Step != DecodeStep::Key) continue;
    const bool Pasted = InPaste_;
    if (Unseen && (Pasted || R.Word != BreakKeyWord)) continue;
    return {DecodeStep::Key, R.Word, Pasted};
  }
  return {};
}

}  // namespace platform::terminal
