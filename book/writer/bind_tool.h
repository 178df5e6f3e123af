// The quire-bind command: binds a book source into a raw image file (-o), a generated C++
// source (--cpp), or prints a bound image or a source's binding back as text (--dump).
// Messages go to Err; on any refusal nothing is written and the result is non-zero.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace book {

int RunBindTool(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);

}  // namespace book
