// Host paths with POSIX calls: getcwd, readlink and stat, and a lexical normaliser that
// walks the path's names once.
#include "platform/settings/host_paths.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// A path being normalised: the root, the names, and whether it ends in a separator.
struct NormalPath {
  bool Root = false;
  std::vector<std::string_view> Names;
  bool Trailing = false;

  bool EndsInName() const { return !Names.empty() && !Trailing; }

  void DropLastName() {
    Names.pop_back();
    Trailing = !Names.empty();
  }

  void Add(std::string_view Name) {
    Names.push_back(Name);
    Trailing = false;
  }

  // "name/.." goes; ".." stays where nothing can be taken back, except at the root.
  void Up() {
    if (!Names.empty() && Names.back() != "..") {
      DropLastName();
    } else if (!Names.empty() || !Root) {
      Add("..");
    }
  }

  std::string Text() const {
    if (!Root && Names.empty()) return ".";
    std::string Out(Root ? 1 : 0, '/');
    for (size_t I = 0; I < Names.size(); ++I) {
      if (I > 0) Out += '/';
      Out += Names[I];
    }
    if (Trailing && Names.back() != "..") Out += '/';
    return Out;
  }
};

}  // namespace

std::string LexicallyNormal(std::string_view Path) {
  if (Path.empty()) return {};
  NormalPath Out;
  Out.Root = Path.front() == '/';
  size_t At = 0;
  while (At < Path.size()) {
    while (At < Path.size() && Path[At] == '/') ++At;
    if (At == Path.size()) {
      // A separator after the last name.
      if (Out.EndsInName()) Out.Trailing = true;
      break;
    }
    size_t End = Path.find('/', At);
    if (End == std::string_view::npos) End = Path.size();
    const std::string_view Name = Path.substr(At, End - At);
    if (Name == "..") {
      Out.Up();
    } else if (Name == ".") {
      if (Out.EndsInName()) Out.Trailing = true;
    } else {
      Out.Add(Name);
    }
    At = End;
  }
  return Out.Text();
}

std::string CurrentHostDirectory() {
  // Sized by the C library, so a directory deeper than PATH_MAX is still had.
  char* Buffer = getcwd(nullptr, 0);
  if (Buffer == nullptr) return {};
  std::string Out = Buffer;
  std::free(Buffer);
  return Out;
}

std::optional<std::string> AbsoluteHostPath(std::string_view Path) {
  if (Path.empty()) return std::nullopt;
  if (Path.front() == '/') return std::string(Path);
  std::string Out = CurrentHostDirectory();
  if (Out.empty()) return std::nullopt;
  if (Out.back() != '/') Out += '/';
  Out += Path;
  return Out;
}

bool IsHostDirectory(const std::string& Path) {
  struct stat Status;
  return stat(Path.c_str(), &Status) == 0 && S_ISDIR(Status.st_mode);
}

std::string ExecutableHostPath(const char* Argv0) {
  char Buffer[PATH_MAX];
  const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof Buffer);
  if (Length > 0 && size_t(Length) < sizeof Buffer)
    return LexicallyNormal(std::string_view(Buffer, size_t(Length)));
  const std::string_view Given = Argv0 != nullptr ? Argv0 : "";
  return LexicallyNormal(AbsoluteHostPath(Given).value_or(std::string(Given)));
}

}  // namespace platform
