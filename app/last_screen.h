// What the program wrote on the DOS screen after the reader last saw it. A front end that
// passes everything on to the real one keeps a copy of each screen it presents; when the
// program has ended, the rows above the cursor that changed since then are the program's
// last words (the message of a wrong command line, the ^C of Ctrl+Break), which the
// executable writes to the host terminal once the terminal is given back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/front_end.h"
#include "platform/text/cp437.h"

namespace viewer {

class WatchedFrontEnd final : public platform::FrontEnd {
 public:
  explicit WatchedFrontEnd(platform::FrontEnd& Inner) : Inner_(Inner) {}

  // Takes Image as the screen the reader has seen (the screen at start, before any Present).
  void Remember(const platform::ScreenImage& Image);
  // The rows above Now's cursor from the first one that changed since the screen last seen:
  // each changed row from its first to its last changed cell as AsText makes it of the
  // codes (UTF-8 unless told), trailing blanks cut, unchanged rows between them empty, one
  // line end a row. Empty when none changed.
  std::string WrittenSince(
      const platform::ScreenImage& Now,
      const std::function<std::string(std::string_view)>& AsText = platform::Cp437ToUtf8) const;

  void Present(const platform::ScreenImage& Image) override;
  platform::KeyResult NextKey(int TimeoutMs, uint16_t& KeyWord) override {
    return Inner_.NextKey(TimeoutMs, KeyWord);
  }
  void Pause(uint32_t Ms) override { Inner_.Pause(Ms); }
  uint64_t NowMs() override { return Inner_.NowMs(); }
  void HandOver() override { Inner_.HandOver(); }
  void TakeBack() override { Inner_.TakeBack(); }
  void ChildReturned() override { Inner_.ChildReturned(); }
  void Beep() override { Inner_.Beep(); }
  platform::EndReason ClosedReason() const override { return Inner_.ClosedReason(); }
  uint8_t EndRequestCode() const override { return Inner_.EndRequestCode(); }

 private:
  platform::FrontEnd& Inner_;
  // The screen last seen: the inner front end's copy when it keeps one, else this one.
  bool InnerKeeps_ = false;
  std::vector<uint8_t> Seen_;  // 160 bytes a row
  uint8_t SeenRows_ = 0;
};

}  // namespace viewer
