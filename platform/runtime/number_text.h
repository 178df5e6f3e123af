// Whole numbers to text and back as the run-time converts them. From text: blanks before
// the number are passed over, then an optional sign and decimal digits, or hexadecimal digits after
// "$". Code is the 1-based position of the first character that does not fit (one that is no digit,
// or the digit that takes the value out of range, or the end when a digit is missing); 0 when all
// fit. The result is 0 when Code is not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

int16_t ValInteger(std::string_view Text, uint16_t& Code);  // signed 16-bit
int32_t ValLongInt(std::string_view Text, uint16_t& Code);  // signed 32-bit

// The decimal digits of Value, padded on the left with blanks to Width characters; never
// cut.
std::string NumberToText(uint16_t Value, int16_t Width);

}  // namespace platform
