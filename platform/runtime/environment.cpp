// The environment and the parameters, read from the program segment prefix that the
// program block laid out in simulated memory.
#include "platform/dos/dos_names.h"
#include "platform/pc/pc.h"
#include "platform/runtime/program_prefix.h"
#include "platform/runtime/runtime.h"

namespace platform {
namespace {

// The command tail split as the run-time splits it: blanks and control characters part
// the parameters.
std::vector<std::string> Parameters(const std::string& Tail) {
  std::vector<std::string> Params;
  size_t I = 0;
  while (I < Tail.size()) {
    while (I < Tail.size() && uint8_t(Tail[I]) <= ' ') ++I;
    size_t Start = I;
    while (I < Tail.size() && uint8_t(Tail[I]) > ' ') ++I;
    if (I > Start) Params.push_back(Tail.substr(Start, I - Start));
  }
  return Params;
}

}  // namespace

uint16_t Runtime::ParamCount() {
  ProgramPrefix P(M_.Mem, M_.Program.PspSegment());
  return uint16_t(Parameters(P.CommandTail()).size());
}

std::string Runtime::ParamStr(uint16_t Index) {
  ProgramPrefix P(M_.Mem, M_.Program.PspSegment());
  if (Index == 0) return P.ProgramPath();
  std::vector<std::string> Params = Parameters(P.CommandTail());
  return Index <= Params.size() ? Params[Index - 1] : std::string();
}

std::string Runtime::GetEnv(std::string_view Name) {
  ProgramPrefix P(M_.Mem, M_.Program.PspSegment());
  // DOS names are upper case; a host environment may not be: the exact name first.
  std::string Found;
  bool FoundExact = false, FoundAny = false;
  for (const std::string& S : P.EnvironmentStrings()) {
    size_t Equals = S.find('=');
    if (Equals == std::string::npos) continue;
    std::string_view Key(S.data(), Equals);
    if (Key == Name && !FoundExact) {
      Found = S.substr(Equals + 1);
      FoundExact = FoundAny = true;
    } else if (!FoundAny && EqualIgnoringAsciiCase(Key, Name)) {
      Found = S.substr(Equals + 1);
      FoundAny = true;
    }
  }
  return Found;
}

}  // namespace platform
