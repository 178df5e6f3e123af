// quire-bind: the book writer's command line (see book/tools/bind_tool.h). The reader
// template lies at a fixed place relative to this executable, in the build tree as once
// installed, so the tool works from wherever it is run.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "book/tools/bind_tool.h"

namespace {

std::string ReaderTemplate(const char* Argv0) {
  const std::filesystem::path Relative = QUIRE_READER_TEMPLATE;
  if (Relative.is_absolute()) return Relative.string();
  std::string Self(4096, '\0');
  const ssize_t N = readlink("/proc/self/exe", Self.data(), Self.size());
  Self = N > 0 && size_t(N) < Self.size() ? Self.substr(0, size_t(N))
                                          : std::string(Argv0 != nullptr ? Argv0 : "");
  return (std::filesystem::path(Self).parent_path() / Relative).lexically_normal().string();
}

}  // namespace

int main(int Argc, char** Argv) {
  const std::vector<std::string> Args(Argv + 1, Argv + Argc);
  return book::RunBindTool(Args, ReaderTemplate(Argv[0]), std::cout, std::cerr);
}
