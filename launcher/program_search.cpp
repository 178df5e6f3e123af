// Finding the program a directive names: as written, then along PATH, then with ".com"
// and ".exe". Only a PATH find is made a full path.
#include "launcher/dos_calls.h"
#include "launcher/program.h"
#include "launcher/run_program.h"

namespace launcher {
namespace {

constexpr size_t PathMax = 79;

}  // namespace

std::string FindProgram(launcher::Program& P, const std::string& Name, bool& Found) {
  uint32_t Unused = 0;
  Found = true;
  if (FindAnyEntry(P, Name, Unused)) return Name;
  platform::Runtime& Rt = P.Pc.Rt;
  const std::string Path = Rt.GetEnv("PATH");
  std::string Hit = Rt.FSearch(Name, Path);
  if (Hit.empty() && Name.find('.') == std::string::npos) {
    Hit = Rt.FSearch(Name + ".com", Path);
    if (Hit.empty()) Hit = Rt.FSearch(Name + ".exe", Path);
  }
  if (!Hit.empty()) return Rt.FExpand(Hit.substr(0, PathMax)).substr(0, PathMax);
  Found = false;
  return Name;
}

}  // namespace launcher
