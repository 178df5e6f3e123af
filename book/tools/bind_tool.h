// The quire-bind command: binds a book source into a reader (--reader -o, written from a
// copy of the reader template), a raw image file (-o), a generated C++ source (--cpp), or
// prints what a book would be (--check) or a bound image or a source's binding back as text
// (--dump). Messages go to Err; on any refusal nothing is written and the result is non-zero.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace book {

// ReaderTemplate is the reader whose copy --reader writes the book into.
int RunBindTool(const std::vector<std::string>& Args, const std::string& ReaderTemplate,
                std::ostream& Out, std::ostream& Err);

}  // namespace book
