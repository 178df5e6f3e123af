// The key bytes read from the terminal and not yet taken, and the keys they make. Inside a
// bracketed paste (ESC [ 200 ~ to ESC [ 201 ~) every key is marked pasted, and the markers
// make none. Bytes read while the reader could not see the program's screen make no key
// at all, except Ctrl+Break, the way out that always works. Mouse reports make none either;
// the caller hears of them. Pure: the caller reads the terminal and says when.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/front_end.h"
#include "platform/frontend/terminal_keys.h"

namespace platform::terminal {

struct InputKey {
  DecodeStep Step = DecodeStep::NeedMore;  // Key, or NeedMore: nothing to take yet
  uint16_t Word = 0;
  bool Pasted = false;
};

class KeyInput {
 public:
  // A paste whose end marker has not come after this long without a byte is taken as
  // ended, so a terminal that lost the marker never leaves the keys dead.
  static constexpr uint64_t PasteSilenceMs = 2000;

  // Bytes as read at NowMs; Unseen when the program's screen was hidden from the reader.
  void Append(std::string_view Bytes, bool Unseen, uint64_t NowMs);
  bool Empty() const { return Bytes_.empty(); }
  // Bytes that may be an unfinished sequence which the escape delay resolves (never the
  // inside of a paste, which waits for its end marker).
  bool Unfinished() const { return !Bytes_.empty() && !InPaste_; }
  bool InPaste() const { return InPaste_; }

  // The next key. MoreMayCome says whether an unfinished sequence outside a paste may
  // still get its rest; when false it is resolved (a lone Esc is the Esc key).
  InputKey Take(const KeyDecoder& Decoder, bool MoreMayCome);
  // Whether Take has dropped a mouse report outside a paste since this was asked last.
  bool TakeMouseReport() { return std::exchange(MouseReport_, false); }

 private:
  void Consume(size_t Count);

  std::string Bytes_;
  std::vector<bool> Unseen_;  // for each byte, whether it was read while the screen was hidden
  bool InPaste_ = false;
  bool MouseReport_ = false;
  uint64_t LastByteMs_ = 0;
};

}  // namespace platform::terminal
