// Sending a range of lines to a plain text file: two empty lines, then each line behind
// the margin with its codes as "<" and ">", CR LF line ends and no end-of-file mark. The
// file is created, overwritten or appended to, through a 1,024-byte buffer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace output {
struct Program;
}

namespace output {

constexpr size_t SendBufferBytes = 1024;

struct SendState {
  uint16_t FirstLineNumber = 1;
  std::string SendFileName;  // the last name answered, offered again
  char AppendDefault = 'A';  // the last A or O pressed at the append question
  std::array<uint8_t, SendBufferBytes> SendBuffer{};
};

// T: the range, the file name, the append question for an existing file, then the send.
// Esc during the send deletes a file it created or overwrote and keeps an appended one.
void SendToFile(output::Program& P);

}  // namespace output
