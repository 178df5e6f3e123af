// A hand-made image loaded into a fresh simulated memory and opened by the store. TopSegment
// puts the image's last bank flush against the end of the address space, so a read past a
// bank's end leaves host memory and the sanitizer reports it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "platform/core/memory.h"
#include "store/line_text.h"
#include "store/manuscript.h"
#include "tests/store/test_image.h"

namespace storetest {

constexpr uint16_t TopSegment = uint16_t((0x100000 - (HeaderSize + 7 * BankSize)) / 16);

struct OpenBook {
  explicit OpenBook(const TestImage& Image, std::array<uint8_t, 128 * 7> Table = {},
                    uint16_t Seg = 0x1000)
      : Mem(std::make_unique<platform::Memory>()), Phrases(Table) {
    HeaderPtr = Image.LoadInto(*Mem, Seg);
    Opened = store::OpenManuscript(M, *Mem, HeaderPtr, Phrases.data());
  }

  std::string Text(store::LineNumber Line, bool KeepCodes = false) {
    std::string S;
    store::GetLineText(M, Line, S, KeepCodes);
    return S;
  }

  std::unique_ptr<platform::Memory> Mem;
  std::array<uint8_t, 128 * 7> Phrases;
  platform::FarPtr HeaderPtr;
  store::Manuscript M;
  bool Opened = false;
};

}  // namespace storetest
