// ASCII upper-casing: only "a" to "z" change, whatever the byte's neighbours or the host's
// locale; a char and a byte of the same code agree.
#include <gtest/gtest.h>

#include "platform/text/ascii.h"

namespace {

static_assert(platform::UpperAscii(uint8_t('q')) == 'Q', "usable where a constant is needed");

TEST(UpperAscii, ChangesOnlyTheLettersAToZ) {
  for (int Code = 0; Code < 256; ++Code) {
    const bool Lower = Code >= 0x61 && Code <= 0x7A;
    const uint8_t Want = uint8_t(Lower ? Code - 0x20 : Code);
    EXPECT_EQ(platform::UpperAscii(uint8_t(Code)), Want) << Code;
    EXPECT_EQ(uint8_t(platform::UpperAscii(char(Code))), Want) << Code;
  }
}

TEST(UpperAscii, AStringKeepsItsLengthAndItsOtherBytes) {
  using namespace std::string_literals;
  EXPECT_EQ(platform::UpperAscii(""), "");
  EXPECT_EQ(platform::UpperAscii("a`z{A@Z["), "A`Z{A@Z[");
  EXPECT_EQ(platform::UpperAscii("caf\x82 \xE1\x00x"s), "CAF\x82 \xE1\x00X"s);
}

}  // namespace
