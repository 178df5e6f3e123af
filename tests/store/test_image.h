// A tiny hand-made book image for tests and benchmarks: header fields written at their
// offsets, unused header bytes 49h, banks of lines ended by CR and filled with spaces. It
// knows the layout on its own, apart from the store, so a wrong offset in either shows.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/memory.h"
#include "platform/core/units.h"

namespace storetest {

constexpr uint32_t HeaderSize = 36960;
constexpr uint32_t BankSize = 64512;

class TestImage {
 public:
  TestImage() : Bytes_(HeaderSize + 7 * BankSize, 0x20) {
    std::fill_n(Bytes_.begin(), HeaderSize, uint8_t(0x49));
  }

  // Appends a line (its bytes without the CR) to the bank in use, bank 1 at first.
  // Returns its line number.
  uint16_t Line(std::string_view Text) {
    uint16_t L = ++Stored_;
    SetWord(0x09AD + 2 * L, uint16_t(Fill_));
    Bank(Bank_, Fill_, Text);
    Fill_ += Text.size();
    Bank(Bank_, Fill_, "\r");
    ++Fill_;
    return L;
  }
  // Starts the next bank: the lines so far end the one in use.
  void NextBank() {
    Last_[Bank_ - 1] = Stored_;
    ++Bank_;
    Fill_ = 0;
  }
  uint8_t BankInUse() const { return uint8_t(Bank_); }
  size_t BankFill() const { return Fill_; }

  // Writes raw bytes into bank K (1 to 7) at Offset, for damaged banks.
  void Bank(unsigned K, size_t Offset, std::string_view Raw) {
    std::copy(Raw.begin(), Raw.end(), Bytes_.begin() + HeaderSize + (K - 1) * BankSize + Offset);
  }

  // Fills in BankLastLine, StoredLineCount and LineCount (all stored lines viewable unless
  // Viewable is given).
  void Finish(int Viewable = -1) {
    for (unsigned K = Bank_; K <= 7; ++K) Last_[K - 1] = Stored_;
    for (unsigned K = 1; K <= 6; ++K) SetWord(0x099D + 2 * K, Last_[K - 1]);
    SetWord(0x09AB, Stored_);
    SetWord(0x09AD, Viewable < 0 ? Stored_ : uint16_t(Viewable));
  }

  void SetByte(uint32_t Off, uint8_t V) { Bytes_[Off] = V; }
  void SetWord(uint32_t Off, uint16_t V) {
    Bytes_[Off] = uint8_t(V);
    Bytes_[Off + 1] = uint8_t(V >> 8);
  }
  void SetString(uint32_t Off, std::string_view Text) {
    Bytes_[Off] = uint8_t(Text.size());
    std::copy(Text.begin(), Text.end(), Bytes_.begin() + Off + 1);
  }
  void SetPhrasesOn(bool On) { SetByte(0x8E08, On ? 1 : 0); }
  void SetPageBreakChar(uint8_t C) { SetByte(0x9059, C); }

  // Copies the image into simulated memory at Seg:0000.
  platform::FarPtr LoadInto(platform::Memory& Mem, uint16_t Seg = 0x1000) const {
    platform::FarPtr At(platform::Segment(Seg), platform::Offset(0));
    Mem.Write(At, Bytes_.data(), Bytes_.size());
    return At;
  }
  const std::vector<uint8_t>& Bytes() const { return Bytes_; }

 private:
  std::vector<uint8_t> Bytes_;
  std::array<uint16_t, 7> Last_{};
  uint16_t Stored_ = 0;
  unsigned Bank_ = 1;
  size_t Fill_ = 0;
};

// A phrase table whose slot k holds Phrases[k] (slots beyond the list are empty).
inline std::array<uint8_t, 128 * 7> PhraseTable(std::initializer_list<std::string_view> Phrases) {
  std::array<uint8_t, 128 * 7> T{};
  size_t K = 0;
  for (std::string_view P : Phrases) {
    T[K * 7] = uint8_t(P.size());
    std::copy(P.begin(), P.end(), T.begin() + K * 7 + 1);
    ++K;
  }
  return T;
}

}  // namespace storetest
