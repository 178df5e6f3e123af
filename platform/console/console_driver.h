// The console text driver: text attribute, output window, cursor relative to the window,
// clear, insert and delete line, text mode selection, key test and read, delay, and text
// output written straight into video memory. Holds a back-reference to its Pc.
#pragma once

#include <cstdint>

namespace platform {

class Pc;

class ConsoleDriver {
 public:
  explicit ConsoleDriver(Pc& M) : M_(M) {}

 private:
  Pc& M_;
};

}  // namespace platform
