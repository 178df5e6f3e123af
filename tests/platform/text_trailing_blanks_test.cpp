// Taking the blank padding off a field.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/trailing_blanks.h"

namespace {

// Only the space counts as a blank: "a \t  " loses its last two characters, and the tab then
// protects the space before it.
TEST(StripTrailingBlanks, RemovesOnlyBlanksAtTheEnd) {
  struct Case {
    std::string In, Out;
  };
  for (Case C : {Case{"name   ", "name"}, Case{"    ", ""}, Case{"", ""}, Case{"tab\t", "tab\t"},
                 Case{"a \t  ", "a \t"}, Case{"  lead", "  lead"}}) {
    std::string S = C.In;
    platform::StripTrailingBlanks(S);
    EXPECT_EQ(S, C.Out) << '"' << C.In << '"';
  }
}

}  // namespace
