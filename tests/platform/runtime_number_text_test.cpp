// Text to number with the position of the first character that does not fit, and numbers
// to text in a width.
#include <gtest/gtest.h>

#include "platform/runtime/number_text.h"

namespace platform {
namespace {

// Code is 0 when the whole text converts; otherwise it is the 1-based position of the failing
// character, and Value is then 0.
struct Case {
  const char* Text;
  int32_t Value;
  uint16_t Code;
};

// Decimal text is held to the signed range, while hexadecimal may fill all 16 bits, so $FFFF is
// -1. Overflow is reported at the digit that causes it: 9999 fits, so 99999 fails at 5. Text that
// ends too early fails one past its end, as "-" does at 2.
TEST(NumberText, SixteenBitConversionAndTheFailingPosition) {
  const Case Cases[] = {
      {"18", 18, 0},    {"05", 5, 0},         {"000000", 0, 0},    {"   7", 7, 0},
      {"+12", 12, 0},   {"-1", -1, 0},        {"274", 274, 0},     {"$1F", 31, 0},
      {"$ff", 255, 0},  {"-$10", -16, 0},     {"32767", 32767, 0}, {"-32768", -32768, 0},
      {"$FFFF", -1, 0}, {"$8000", -32768, 0}, {"32768", 0, 5},     {"-32769", 0, 6},
      {"99999", 0, 5},  {"$10000", 0, 6},     {"5x", 0, 2},        {"x", 0, 1},
      {"12a4", 0, 3},   {"", 0, 1},           {"   ", 0, 4},       {"-", 0, 2},
      {"$", 0, 2},      {"5 ", 0, 2},         {" - 5", 0, 3},      {"1$", 0, 2},
      {"$G", 0, 2},     {"\t5", 0, 1},        {"1.5", 0, 2},       {"--1", 0, 2},
  };
  for (const Case& C : Cases) {
    // Starts at a value no case expects, so a conversion that leaves Code unset on success is
    // caught.
    uint16_t Code = 99;
    int16_t Value = ValInteger(C.Text, Code);
    EXPECT_EQ(Code, C.Code) << '"' << C.Text << '"';
    EXPECT_EQ(Value, C.Value) << '"' << C.Text << '"';
  }
}

TEST(NumberText, ThirtyTwoBitConversion) {
  const Case Cases[] = {
      {"100000", 100000, 0},         {"2147483647", 2147483647, 0},
      {"-2147483648", INT32_MIN, 0}, {"2147483648", 0, 10},
      {"$7FFFFFFF", 2147483647, 0},  {"$FFFFFFFF", -1, 0},
      {"$100000000", 0, 10},         {"  -42z", 0, 6},
  };
  for (const Case& C : Cases) {
    uint16_t Code = 99;
    int32_t Value = ValLongInt(C.Text, Code);
    EXPECT_EQ(Code, C.Code) << '"' << C.Text << '"';
    EXPECT_EQ(Value, C.Value) << '"' << C.Text << '"';
  }
}

// The width is a minimum: 7 in width 3 gains two blanks, 12345 keeps its five digits, and a zero
// or negative width adds nothing.
TEST(NumberToText, PadsOnTheLeftAndNeverCuts) {
  EXPECT_EQ(NumberToText(7, 3), "  7");
  EXPECT_EQ(NumberToText(12345, 3), "12345");
  EXPECT_EQ(NumberToText(0, 1), "0");
  EXPECT_EQ(NumberToText(65535, 5), "65535");
  EXPECT_EQ(NumberToText(42, 0), "42");
  EXPECT_EQ(NumberToText(42, -4), "42");
}

}  // namespace
}  // namespace platform
