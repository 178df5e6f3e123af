// The plain text of a line, as search, sending, printing and the program list read it: code
// page 437 bytes, at most 255, phrases expanded, tabs as eight spaces, colour runs as their
// repeated characters, attribute codes only on request. No margin is added and nothing hidden.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/manuscript.h"

namespace store {

constexpr uint8_t MaxLineText = 255;

// S := the plain text of Line. Line 0 and lines above LineCount give the empty string and
// leave the line-kind flags as they were; any other line sets LineIsColour (with its two
// halves) and, unless it is a colour line, LineIsLiteral. S keeps a capacity of 255, so a
// caller that reuses it allocates only once.
void GetLineText(Manuscript& M, LineNumber Line, std::string& S, bool KeepCodes);

// S := the plain text of Line as GetLineText gives it without codes, with a to z
// upper-cased: what a search compares.
void GetUpperLineText(Manuscript& M, LineNumber Line, std::string& S);

// 0 unless S begins with "[X"; else the 1-based position of the first "]" at position 4 or
// later, or Length(S) + 1 when there is none (so up to 256).
uint16_t RunDirectiveLength(std::string_view S);

}  // namespace store
