// Key bytes into keys, with bracketed pastes marked. The paste's end is found in the raw
// bytes, never through the decoder, so an Esc or a cut-off sequence at the end of the
// pasted text cannot swallow the marker.
#include "platform/frontend/terminal_input.h"

#include <algorithm>

namespace platform::terminal {

namespace {

constexpr std::string_view PasteStart = "\x1b[200~";
constexpr std::string_view PasteEnd = "\x1b[201~";

// The length of the longest end of Bytes that begins the paste's end marker.
size_t MarkerPrefixAtEnd(std::string_view Bytes) {
  for (size_t Length = std::min(Bytes.size(), PasteEnd.size() - 1); Length > 0; --Length) {
    if (PasteEnd.starts_with(Bytes.substr(Bytes.size() - Length))) return Length;
  }
  return 0;
}

}  // namespace

void KeyInput::Append(std::string_view Bytes, bool Unseen, uint64_t NowMs) {
  if (Bytes.empty()) return;
  if (InPaste_ && NowMs - LastByteMs_ > PasteSilenceMs) {
    // The end marker was lost: what was held of the paste goes, new bytes are keys.
    InPaste_ = false;
    Bytes_.clear();
    Unseen_ = 0;
  }
  if (Unseen) Unseen_ = Bytes_.size() + Bytes.size();
  Bytes_.append(Bytes);
  LastByteMs_ = NowMs;
}

void KeyInput::Consume(size_t Count) {
  Count = std::min(std::max<size_t>(Count, 1), Bytes_.size());
  Bytes_.erase(0, Count);
  Unseen_ -= std::min(Unseen_, Count);
}

InputKey KeyInput::Take(const KeyDecoder& Decoder, bool MoreMayCome) {
  while (!Bytes_.empty()) {
    const bool Unseen = Unseen_ > 0;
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
      // Up to the marker, or short of what may be its start; until the marker has come
      // an unfinished sequence waits for its rest.
      const bool Ended = End != std::string_view::npos;
      const size_t Content = Ended ? End : All.size() - MarkerPrefixAtEnd(All);
      if (Content == 0) return {};
      R = Decoder.Decode(All.substr(0, Content), !Ended);
    }
    if (R.Step == DecodeStep::NeedMore) return {};
    Consume(R.Used);
    if (R.Step != DecodeStep::Key) continue;
    const bool Pasted = InPaste_;
    if (Unseen && (Pasted || R.Word != BreakKeyWord)) continue;
    return {DecodeStep::Key, R.Word, Pasted};
  }
  return {};
}

}  // namespace platform::terminal
